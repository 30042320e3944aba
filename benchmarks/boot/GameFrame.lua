-- Logs in, enters the yard, and waits there until the crowd that the benchmark's server walks about has come.
-- The benchmark then times the frames while this waits.

local PLAYERS = tonumber(os.getenv("BRASK_BENCH_PLAYERS") or "") or 3
local Players = require("Logic.Players")

Scenario.Include("EnterYard.lua")
Scenario.WaitUntil(function() return Players.count() >= PLAYERS end, 300)
GameBench = {isReady = true}
Scenario.WaitSeconds(1e6)
