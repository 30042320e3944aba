-- Logs in, enters the yard and then the town, and stands the hero at its southern edge until the chunks and houses
-- around him are there. He then runs north through the town to its far side, as a tap on a place there would run
-- him, while its chunks load and unload and its houses and guard change their levels. The benchmark times each
-- frame of the run.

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

hero.path, hero.corner = {TO}, 1
GameBench = {isReady = true}
Scenario.WaitUntil(function() return hero.path == nil end, 600)
GameBench.walked = true
Scenario.WaitSeconds(1e6)
