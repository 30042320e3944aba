-- Logs in through the login screen's buttons and enters the yard; returns when the hero stands there. The benchmarks'
-- scenarios begin with it: `Scenario.Include("EnterYard.lua")`.

local World = require("Logic.World")

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function tap(path)
    local object = Scenario.WaitUntil(function() return Engine.GameObject.Find(path) end, 60)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 60)
Scenario.WaitFrames(5)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return Engine.GameObject.Find(login .. "/Servers/Content/Item(Clone)") end, 60)
tap(login .. "/Enter")
Scenario.WaitUntil(function() return World.hero end, 120)
