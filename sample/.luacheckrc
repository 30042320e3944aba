-- luacheck --config sample/.luacheckrc sample/lua tests/sample
std = "luajit"
max_line_length = 120

-- What the client gives every script.
read_globals = {"Engine", "BraskClient", "BraskEngine", "Debugger", "UpdateBeat", "LateUpdateBeat", "Scenario"}

-- The tables that the client calls by name, which the game's scripts define.
globals = {"BraskManager", "ClientLog", "Network", "NexoraManager", "ReconnectManager", "onLoadAssetsFinish"}
