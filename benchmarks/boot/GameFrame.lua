-- Logs in, enters the yard, and waits there until the crowd that the benchmark's server walks about has come.
-- The benchmark then times the frames while this waits.

local PLAYERS = tonumber(os.getenv("BRASK_BENCH_PLAYERS") or "") or 3
local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function tap(path)
    local object = Scenario.WaitUntil(function() return Engine.GameObject.Find(path) end, 60)
    local rect = object:GetComponent(Engine.RectTransform).rect
    local middle = object.transform:TransformPoint(Engine.Vector3.New(rect.x + rect.width / 2,
                                                                      rect.y + rect.height / 2, 0))
    Scenario.Tap(middle.x, middle.y)
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 60)
Scenario.WaitFrames(5)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return Engine.GameObject.Find(login .. "/Servers/Content/Item(Clone)") end, 60)
tap(login .. "/Enter")
local World = require("Logic.World")
local Players = require("Logic.Players")
Scenario.WaitUntil(function() return World.hero end, 120)
Scenario.WaitUntil(function() return Players.count() >= PLAYERS end, 300)
GameBench = {isReady = true}
Scenario.WaitSeconds(1e6)
