-- From an empty persistent folder, the client has come through every step of its start to the game's scripts, and
-- those came from the update server.

local function logLines()
    local file = assert(io.open(Engine.Application.persistentDataPath .. "/TRLog.txt", "r"))
    local text = file:read("*a")
    file:close()
    return text
end

-- Each marker must follow the one before it in the log.
local steps = {
    {"the logo", "----AwakeScene Start-------"},
    {"the start routine", "GameManager Start:"},
    {"the SDK", "IsInited:True"},
    {"the manifest", "LoadABMainfest path is"},
    {"the check screen", "LoadCheckUI CallBack:"},
    {"the hot update", "StartUpdateGame Start:"},
    {"a downloaded script", "Luas/Logic/Release.lua Download Over"},
    {"the end of the update", "下载更新完成!!!"},
    {"the start-up script object", "StartScriptPrefab CallBack:"},
    {"the shaders", "------ShaderManager.Load Finish ----"},
    {"the Lua host", "LuaScriptMgr started"},
    {"BraskManager.start", "BraskManager.start: the scripts came from the update server"},
}

assert(BraskManager.started, "BraskManager.start was not called")
local text = Scenario.WaitUntil(function()
    local lines = logLines()
    return lines:find(steps[#steps][2], 1, true) and lines
end, 5)
local from = 1
for _, step in ipairs(steps) do
    local at = text:find(step[2], from, true)
    if not at then
        local anywhere = text:find(step[2], 1, true)
        error(("%s (\"%s\") is %s"):format(step[1], step[2], anywhere and "out of order" or "missing from the log"))
    end
    from = at + #step[2]
end

-- Lua references that components keep for an object are let go once it dies, by the updater placed with the managers.
local managers = Engine.GameObject.Find("BraskManager")
assert(managers:GetComponent(BraskClient.LuaRefUpdater), "no LuaRefUpdater is placed with the managers")
-- So are the holder of the scripts' answers on screen notches and the vibration that scripts ask for.
assert(managers:GetComponent(BraskClient.GlobalLua), "no GlobalLua is placed with the managers")
BraskClient.BKUtil.Vibrate(0.5)

-- The game manager shows the scripts its Lua host, as one value however often it is read.
local host = BraskClient.GameManager.Instance.m_ScriptMgr
assert(host and rawequal(host, BraskClient.GameManager.Instance.m_ScriptMgr), "the game manager hides its Lua host")

local update = BraskClient.UpdateManager.Instance
assert(update:GetCurVersion() == update:GetRecentVer(), "the resources are not at the server's version")
assert(update:GetCurVersion() ~= "1.0.0.0", "the update brought no new version")
Scenario.Screenshot("boot.png")
