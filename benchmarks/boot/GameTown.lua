-- Logs in, enters the yard and then the town, and stands the hero at its southern edge until the chunks and houses
-- around him are there. He then runs north through the town to its far side, as a tap on a place there would run
-- him, while its chunks load and unload and its houses and guard change their levels. The benchmark times each
-- frame of the run.

local hero, far = Scenario.Include("../../tests/sample/TownEdge.lua")

hero.path, hero.corner = {far}, 1
GameBench = {isReady = true}
Scenario.WaitUntil(function() return hero.path == nil end, 600)
GameBench.walked = true
Scenario.WaitSeconds(1e6)
