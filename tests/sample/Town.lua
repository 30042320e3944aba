-- The streamed town: the chunks around the hero load and the far ones go, with their coarse terrain and proxy in
-- their place; ForbidUnload and a manual load hold chunks; houses are made near the camera and lose their roofs with
-- distance; the guard shows the level of its distance, each loaded when first needed; and once the town is left, the
-- objects and bundles are as before it. A player of separate parts bakes into one model that looks the same.
-- luacheck: read globals ChunkManager SceneLoadManager Morwen Halvar

local Assets = require("Common.Assets")
local World = require("Logic.World")
local Town = require("Logic.Town")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Vector3 = Engine.Vector3

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return find(login) end, 20)
Scenario.WaitFrames(5)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10)
tap(login .. "/Enter")
Scenario.WaitUntil(function() return World.hero end, 30)
Scenario.WaitFrames(30)

local function objectCount()
    return #Engine.Object.FindObjectsOfType(Engine.GameObject)
end
local baseObjects = objectCount()
local baseBundles = BraskEngine.ResourcesManager.ShowAbInMemory()

local hero = World.hero.object
local function moveTo(x, z)
    hero.transform.position = Vector3.New(x, 0, z)
end

local entered = false
Town.enter(hero, function() entered = true end)
Scenario.WaitUntil(function() return entered end, 30)
local manager = ChunkManager.Instance

local function active(row, column)
    return manager:IsChunkActive("Chunk_" .. row .. "_" .. column)
end
local function all(rows, wanted)
    for _, row in ipairs(rows) do
        for column = 0, 2 do
            if active(row, column) ~= wanted then
                return false
            end
        end
    end
    return true
end
local function coarse(row, column)
    return find("Sector_" .. row .. "_" .. column .. "/LodTerrain") ~= nil
end

-- At the entrance, in the middle chunk, the loader's box reaches all nine.
Scenario.WaitUntil(function() return all({0, 1, 2}, true) end, 30)
check(not coarse(1, 1) and not find("Sector_1_1 Proxy"), "a loaded chunk still shows its coarse terrain or proxy")
local houses = find("TownArts/Houses").transform
Scenario.WaitUntil(function() return houses.childCount > 20 end, 20)
Scenario.WaitSeconds(1)
Scenario.Screenshot("town_centre.png")

-- The houses near the camera have roofs; those far away do not.
local camera = Engine.Camera.main.transform.position
local near, far = 0, 0
for i = 0, houses.childCount - 1 do
    local house = houses:GetChild(i)
    local roof = house:Find("Roof"):GetComponent(Engine.Renderer)
    local distance = Vector3.Distance(house.position, camera)
    if distance < 50 then
        check(roof.enabled, "a house " .. distance .. " m away has no roof")
        near = near + 1
    elseif distance > 70 then
        check(not roof.enabled, "a house " .. distance .. " m away keeps its roof")
        far = far + 1
    end
end
check(near > 0 and far > 0, "the town lacks near or far houses: " .. near .. ", " .. far)

-- The guard, 40 m ahead, shows its middle level; close by its best, which loads then.
local guard = find("TownGuard"):GetComponent(Morwen.LOD.MWLODGroup)
local Level = Morwen.LOD.MWLODGroup.eLODLevel
local function shows(level, part)
    return guard.curLODLevel == level and find("TownGuard/TownGuard_" .. part .. "(Clone)")
end
Scenario.WaitUntil(function() return shows(Level.LOD1, "lod1") end, 10)
check(not find("TownGuard/TownGuard_lod0(Clone)"), "the guard's best level loaded before it was needed")
moveTo(0, 328)
Scenario.WaitUntil(function() return shows(Level.LOD0, "lod0") end, 10)
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("town_guard_near.png")

-- Walking north: the southern row goes, and its coarse terrain and proxies come back.
moveTo(0, 385)
Scenario.WaitUntil(function() return all({0, 1}, false) and all({2}, true) end, 30)
check(coarse(0, 1) and find("Sector_0_1 Proxy"), "an unloaded chunk shows no coarse terrain or proxy")
check(not coarse(2, 1), "a loaded chunk shows its coarse terrain")
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("town_north.png")

-- While unloading is forbidden, chunks that the box leaves stay; once it is allowed again, they go.
manager:SetForbidUnload(true)
moveTo(0, 215)
Scenario.WaitUntil(function() return all({0}, true) end, 30)
Scenario.WaitUntil(function() return guard.curLODLevel == Level.LOD2 end, 10)
Scenario.WaitSeconds(1)
check(all({2}, true), "a chunk went while unloading was forbidden")
manager:SetForbidUnload(false)
Scenario.WaitUntil(function() return all({1, 2}, false) end, 30)
Scenario.Screenshot("town_south.png")

-- A manual load holds a chunk far from the hero.
manager:LoadManually("Chunk_2_2")
Scenario.WaitUntil(function() return active(2, 2) end, 30)
Scenario.WaitSeconds(1)
check(active(2, 2), "a manually loaded chunk went before the box had reached it")

-- A player of two parts bakes into one model of three levels that looks as it did, with its parts put away.
moveTo(0, 300)
local tailor
Assets.instantiate("TownTailor", nil, function(object) tailor = object end)
Scenario.WaitUntil(function() return tailor end, 20)
tailor.transform.position = Vector3.New(0, 0, 304)
tailor.transform.rotation = Engine.Quaternion.Euler(0, 180, 0)
Scenario.WaitSeconds(0.5)
local chest = Engine.Camera.main:WorldToScreenPoint(Vector3.New(0, 1.2, 304))
local before = Scenario.Pixel(chest.x, chest.y)
Scenario.Screenshot("town_tailor_parts.png")
local helper = tailor:GetComponent(Halvar.LOD.PlayerLODHelper)
helper:BakeLOD()
Scenario.WaitUntil(function()
    return helper:IsBaked() and not tailor.transform:Find("Tailor_top").gameObject.activeSelf
end, 5)
Scenario.WaitSeconds(0.5)
local baked = tailor:GetComponent(Morwen.LOD.MWLODGroup)
check(#baked.LOD0Renderers == 6 and #baked.LOD1Renderers == 3 and #baked.LOD2Renderers == 1,
    "the baked levels have other renderer counts")
check(baked.enabled, "the baked model's level group is off")
local after = Scenario.Pixel(chest.x, chest.y)
Scenario.Screenshot("town_tailor_baked.png")
-- The baked model's vertices carry slices in place of the parts' own vertex colours, so it is a little lighter.
local function close(a, b)
    local alike = math.abs(a.r - b.r) < 0.2 and math.abs(a.g - b.g) < 0.2 and math.abs(a.b - b.b) < 0.2
    return alike and a.b > a.g and a.g > a.r and b.b > b.g and b.g > b.r
end
check(close(before, after), ("the baked coat is (%.2f %.2f %.2f), the parts were (%.2f %.2f %.2f)"):format(
    after.r, after.g, after.b, before.r, before.g, before.b))
Engine.Object.Destroy(tailor)
Assets.release("TownTailor")

-- Leaving the town leaves the objects and bundles as they were before it.
Town.leave()
moveTo(0, 0)
Scenario.WaitSeconds(3)
check(find("Chunk_2_2_Root") == nil and find("TownGuard") == nil, "the town's content outlived it")
check(objectCount() == baseObjects, "objects before the town: " .. baseObjects .. ", after: " .. objectCount())
-- The released templates and materials would wait out their delay; they go at once here.
BraskEngine.ResourcesManager.SetReleaseWaitUnload(true)
-- Bundles that the yard's start had released go too, so what is left must be what was there, without the town's.
local function townBundles()
    local left = {}
    for name in BraskEngine.ResourcesManager.ShowAbInMemory():gmatch("%S+") do
        if name:find("town") or name:find("chunk") then
            left[#left + 1] = name
        elseif name:find("%.ab$") then
            check(baseBundles:find(" " .. name, 1, true), "a bundle came with the town and stayed: " .. name)
        end
    end
    return left
end
local settled = pcall(Scenario.WaitUntil, function() return #townBundles() == 0 end, 10)
check(settled, "the town's bundles stayed in memory: " .. table.concat(townBundles(), " "))
