-- Into the yard as a player: the login screen's buttons log in and enter the listed server. Returns once the hero
-- stands in the yard: `Scenario.Include("EnterYard.lua")`.

local World = require("Logic.World")

local find = Engine.GameObject.Find
local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return find(login) end, 30)
Scenario.WaitFrames(5)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10)
tap(login .. "/Enter")
Scenario.WaitUntil(function() return World.hero end, 30)
