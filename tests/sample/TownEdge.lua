-- Enters the yard through the scenario's own EnterYard.lua, then the town, and stands the hero at its southern edge
-- facing north along its street until the chunks and houses around him are there and their finer texture levels have
-- had time to be read and shown. `local hero, far = Scenario.Include("TownEdge.lua")` returns the hero and the far end
-- of the street.

local Town = require("Logic.Town")
local World = require("Logic.World")

local Vector3 = Engine.Vector3
local FROM = Vector3.New(0, 0, 215)
local TO = Vector3.New(0, 0, 395)

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(30)

local hero = World.hero
local entered = false
Town.enter(hero.object, function() entered = true end)
Scenario.WaitUntil(function() return entered end, 120)
hero.transform.position = FROM
hero.transform.rotation = Engine.Quaternion.LookRotation(TO - FROM)
local houses = Scenario.WaitUntil(function() return Engine.GameObject.Find("TownArts/Houses") end, 60).transform
Scenario.WaitUntil(function() return houses.childCount > 20 end, 120)
Scenario.WaitSeconds(3)
return hero, TO
