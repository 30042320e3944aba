-- The town with the engine's texture streaming on, when BRASK_TEXTURE_STREAMING is "on", or off: the hero stands at
-- its southern edge among the first houses until they are all there, and the screen is saved as "town_houses.png".
-- textures.sh plays it both ways and compares the near houses' walls, which streaming must leave as they are.

local Town = require("Logic.Town")
local World = require("Logic.World")

local Vector3 = Engine.Vector3

local streaming = os.getenv("BRASK_TEXTURE_STREAMING") == "on"
if streaming then
    BraskClient.GameManager.Instance:setTextureStreaming()
end

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(30)

local hero = World.hero
local entered = false
Town.enter(hero.object, function() entered = true end)
Scenario.WaitUntil(function() return entered end, 120)
local from, to = Vector3.New(0, 0, 215), Vector3.New(0, 0, 395)
hero.transform.position = from
hero.transform.rotation = Engine.Quaternion.LookRotation(to - from)
local houses = Scenario.WaitUntil(function() return Engine.GameObject.Find("TownArts/Houses") end, 60).transform
Scenario.WaitUntil(function() return houses.childCount > 20 end, 120)
-- Long enough for the finer levels that the near houses ask for to be read and shown.
Scenario.WaitSeconds(3)
Scenario.Screenshot("town_houses.png")
