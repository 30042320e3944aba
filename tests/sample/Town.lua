-- The streamed town: the chunks around the hero load and the far ones go, with their coarse terrain and proxy in
-- their place; ForbidUnload and a manual load hold chunks; houses are made near the camera and lose their roofs with
-- distance, carry their records' lightmap values, and go 2 s after the camera leaves, those still in view at most 3 a
-- frame; the guard shows the level of its distance, each loaded when first needed; the beacon effect's parts follow
-- distance, effect quality and its owner's cap, and its sparks the quality's particle limit; the mask darkens all but
-- the guard; an awning hides from a near camera, a fountain plays only in view, and the visible set shows each
-- lantern from its own tile; and once the town is left, the objects and bundles are as before it. A player of
-- separate parts bakes into one model that looks the same.
-- luacheck: read globals ChunkManager SceneLoadManager SceneMask Morwen

local Assets = require("Common.Assets")
local World = require("Logic.World")
local Town = require("Logic.Town")
local Townsfolk = require("Logic.Townsfolk")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Vector3 = Engine.Vector3

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(30)

local function objectCount()
    return #Engine.Object.FindObjectsOfType(Engine.GameObject)
end
-- The HUD loads its signal icons with its first ping, which a busy machine reaches later: wait for them, so that the
-- yard's own bundles are all in the list that the town's must leave as it was.
Scenario.WaitUntil(function() return BraskEngine.ResourcesManager.ShowAbInMemory():find("hudicons.ab", 1, true) end, 10)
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

-- The townsfolk stand and walk about the streets; one far from the camera shows a lower level than one near it,
-- which draws his face too.
Scenario.WaitUntil(function() return #Townsfolk.objects() == 6 end, 10)
local function byDistance()
    local eye = Engine.Camera.main.transform.position
    local list = Townsfolk.objects()
    table.sort(list, function(a, b)
        return Vector3.Distance(a.transform.position, eye) < Vector3.Distance(b.transform.position, eye)
    end)
    return list[1], list[#list]
end
local function levelOf(object)
    return object:GetComponent(Morwen.LOD.MWLODGroup).curLODLevel
end
local function faceShown(object)
    return object.transform:Find("Face"):GetComponent(Engine.Renderer).enabled
end
local folkLevel = Morwen.LOD.MWLODGroup.eLODLevel
local nearest, farthest = byDistance()
Scenario.WaitUntil(function() return levelOf(farthest) == folkLevel.LOD2 end, 5)
check(levelOf(nearest) == folkLevel.LOD0 or levelOf(nearest) == folkLevel.LOD1,
    "the nearest of the townsfolk shows level " .. tostring(levelOf(nearest)))
check(faceShown(nearest) and not faceShown(farthest), "the townsfolk's faces do not follow their levels")
Scenario.Screenshot("town_centre.png")

-- The awning, far from the camera, is shown; the fountain ahead plays.
local canopy = find("TownAwning").transform:GetChild(0).gameObject
local spray = find("TownFountain"):GetComponent(Engine.ParticleSystem)
check(canopy.activeSelf, "the awning is hidden from a camera far away")
Scenario.WaitUntil(function() return spray.isPlaying end, 5)

-- The visible set shows the entrance's lantern from the entrance's tile, and the northern one only from the north.
local function lit(name)
    return find("TownLanterns/TownLantern_" .. name .. "/Light"):GetComponent(Engine.Renderer).enabled
end
Scenario.WaitUntil(function() return lit("Entrance") and not lit("North") end, 5)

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
    -- The record gives the body and the roof a lightmap index and scale offset; the offset names the house's place.
    for part, scale in pairs({Body = 1, Roof = 0.5}) do
        local renderer = house:Find(part):GetComponent(Engine.Renderer)
        local offset = renderer.lightmapScaleOffset
        check(renderer.lightmapIndex == 9 and offset.x == scale and offset.y == scale, "a house lacks its lightmap")
        check(math.abs(offset.z - house.position.x) < 1e-3 and math.abs(offset.w - house.position.z) < 1e-3,
            ("the house at %.1f, %.1f has the lightmap offset of %.1f, %.1f"):format(house.position.x,
                house.position.z, offset.z, offset.w))
    end
end
check(near > 0 and far > 0, "the town lacks near or far houses: " .. near .. ", " .. far)

-- The camera backs off south of the town, which stays ahead of it: nothing goes for 2 s; then the houses go, at most
-- three a frame of those still in view.
local function inView(house)
    local lens = Engine.Camera.main
    local point = lens:WorldToViewportPoint(house.position)
    local inside = point.x > 0.05 and point.x < 0.95 and point.y > 0.05 and point.y < 0.95
    return inside and point.z > 0 and point.z < lens.farClipPlane - 5
end
local function listHouses()
    local list = {}
    for i = 0, houses.childCount - 1 do
        local house = houses:GetChild(i)
        list[house] = inView(house)
    end
    return list
end
local housesBefore = houses.childCount
moveTo(0, 60)
local start = Engine.Time.time
local seen = listHouses()
local mostInView, gone = 0, 0
while houses.childCount > 0 and Engine.Time.time - start < 30 do
    Scenario.WaitFrames(1)
    local now = listHouses()
    local goneInView = 0
    for house, wasInView in pairs(seen) do
        if now[house] == nil then
            gone = gone + 1
            goneInView = goneInView + (wasInView and 1 or 0)
        end
    end
    if gone > 0 and Engine.Time.time - start < 1.9 then
        check(false, gone .. " houses went " .. (Engine.Time.time - start) .. " s after the camera left")
    end
    mostInView = math.max(mostInView, goneInView)
    seen = now
end
check(houses.childCount == 0, houses.childCount .. " of " .. housesBefore .. " houses stayed after the camera left")
check(mostInView == 3, "in one frame " .. mostInView .. " houses in view went")
moveTo(Town.ENTRANCE.x, Town.ENTRANCE.z)
Scenario.WaitUntil(function() return houses.childCount > 20 end, 20)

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
Scenario.WaitUntil(function() return not canopy.activeSelf end, 2)
Scenario.Screenshot("town_guard_near.png")

-- The beacon, a few metres from the camera, shows all its parts at the best effect quality, its sparks limited to 30;
-- capped by an owner at the middle level or at a lower quality, it loses its sparks; and far away it shows nothing.
local graphics = Halvar.SRP.CustomGraphicsSettings
local beacon = find("TownBeacon"):GetComponent(Halvar.LOD.FXLODGroup)
local FxLevel = Halvar.LOD.eFXLODLevel
local function parts()
    local shown = {}
    for _, part in ipairs({"Post", "Lamp", "Sparks"}) do
        shown[#shown + 1] = find("TownBeacon/" .. part):GetComponent(Engine.Renderer).enabled and part or nil
    end
    return table.concat(shown, " ")
end
local sparks = find("TownBeacon/Sparks"):GetComponent(Engine.ParticleSystem)
local function showsAt(quality, level, shown, limit)
    graphics.fxQuality = quality
    beacon:SetEnable()
    Scenario.WaitUntil(function() return beacon._curLODLevel == level end, 5)
    check(parts() == shown, ("at %.1f m and effect quality %d the beacon shows '%s'"):format(beacon.distance,
        quality, parts()))
    check(Halvar.LOD.FXLODGroup.GetMaxParticleLimit() == limit and sparks.settings.maxParticles == limit,
        "the sparks may have " .. sparks.settings.maxParticles .. " particles at quality " .. quality)
end
local quality = graphics.fxQuality
check(beacon.distance < 14, "the beacon is " .. beacon.distance .. " m away")
showsAt(2, FxLevel.LOD0, "Post Lamp Sparks", 30)
Scenario.WaitSeconds(1)
check(sparks.particleCount > 0 and sparks.particleCount <= 30, sparks.particleCount .. " sparks")
Scenario.Screenshot("town_beacon_near.png")
showsAt(1, FxLevel.LOD1, "Post Lamp", 15)
showsAt(0, FxLevel.LOD2, "Post", 5)
beacon:SetOwnerMaxLODLevel(Level.LOD1)
showsAt(2, FxLevel.LOD1, "Post Lamp", 30)
beacon:SetOwnerMaxLODLevel(Level.None)
showsAt(2, FxLevel.LOD0, "Post Lamp Sparks", 30)
graphics.fxQuality = quality

-- The mask, held before the camera, darkens the houses for 2 s; the whitelisted guard stays drawn over it.
local mask = find("TownMask")
mask.transform:SetParent(Engine.Camera.main.transform, false)
mask.transform.localPosition = Vector3.New(0, 0, 1)
mask.transform.localScale = Vector3.New(10, 10, 1)
local guardAt = Engine.Camera.main:WorldToScreenPoint(Vector3.New(0, 1.5, 340))
local roofAt = {x = 60, y = 200}
local function brightness(pixel)
    return pixel.r + pixel.g + pixel.b
end
local guardBefore, roofBefore = Scenario.Pixel(guardAt.x, guardAt.y), Scenario.Pixel(roofAt.x, roofAt.y)
mask:GetComponent(SceneMask):StartToBlack(2)
Scenario.WaitSeconds(1)
local guardMasked, roofMasked = Scenario.Pixel(guardAt.x, guardAt.y), Scenario.Pixel(roofAt.x, roofAt.y)
Scenario.Screenshot("town_mask.png")
check(brightness(roofMasked) < 0.3 * brightness(roofBefore), ("the mask leaves a roof at %.2f of %.2f"):format(
    brightness(roofMasked), brightness(roofBefore)))
local function red(pixel)
    return pixel.r > 0.8 and pixel.r > 4 * math.max(pixel.g, pixel.b)
end
check(red(guardBefore) and red(guardMasked),
    ("the whitelisted guard is %.2f %.2f %.2f under the mask"):format(guardMasked.r, guardMasked.g, guardMasked.b))
Scenario.WaitSeconds(1.5)
check(not mask:GetComponent(Engine.Renderer).enabled, "the mask stayed up")
check(math.abs(brightness(Scenario.Pixel(roofAt.x, roofAt.y)) - brightness(roofBefore)) < 0.1,
    "the roof stayed dark after the mask")

-- Walking north: the southern row goes, and its coarse terrain and proxies come back.
moveTo(0, 385)
Scenario.WaitUntil(function() return all({0, 1}, false) and all({2}, true) end, 30)
check(coarse(0, 1) and find("Sector_0_1 Proxy"), "an unloaded chunk shows no coarse terrain or proxy")
check(not coarse(2, 1), "a loaded chunk shows its coarse terrain")
Scenario.WaitUntil(function() return levelOf(farthest) ~= folkLevel.LOD2 and faceShown(farthest) end, 5)
Scenario.WaitSeconds(0.5)
Scenario.WaitUntil(function() return lit("North") and not lit("Entrance") end, 5)
-- The fountain, behind the camera now, pauses; the awning, far again, is shown.
Scenario.WaitUntil(function() return spray.isPaused end, 5)
check(canopy.activeSelf, "the awning stays hidden from a camera far away")
Scenario.Screenshot("town_north.png")

-- While unloading is forbidden, chunks that the box leaves stay; once it is allowed again, they go.
manager:SetForbidUnload(true)
moveTo(0, 215)
Scenario.WaitUntil(function() return all({0}, true) end, 30)
Scenario.WaitUntil(function() return guard.curLODLevel == Level.LOD2 end, 10)
check(beacon._curLODLevel == FxLevel.None and parts() == "", "the beacon " .. beacon.distance .. " m away shows '"
    .. parts() .. "'")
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

-- The guard, close again, shows its best level; forced to its separate level it leaves the manager, so that only the
-- requests below reach it.
moveTo(0, 328)
Scenario.WaitUntil(function() return shows(Level.LOD0, "lod0") end, 10)
local bestShownAt = Engine.Time.realtimeSinceStartup
guard:ForceSetToLods()
Scenario.WaitUntil(function() return shows(Level.LODS, "lods") end, 10)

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

-- A second player of the same parts shares every combined mesh and texture array of the first. Two of a coat and hair,
-- alike but for the hair's colour, share all but the mesh of the farthest level, which carries the hair's tint.
local function bake(name, x)
    local object
    Assets.instantiate(name, nil, function(made) object = made end)
    Scenario.WaitUntil(function() return object end, 20)
    object.transform.position = Vector3.New(x, 0, 304)
    object.transform.rotation = Engine.Quaternion.Euler(0, 180, 0)
    local bakes = object:GetComponent(Halvar.LOD.PlayerLODHelper)
    bakes:BakeLOD()
    Scenario.WaitUntil(function()
        return bakes:IsBaked() and not object.transform:Find("Tailor_top").gameObject.activeSelf
    end, 5)
    return object
end
local bakedParts = {"baked_lod0/top_bottom_weapon", "baked_lod0/skin", "baked_lod0/hair", "baked_lod0/face",
    "baked_lod0/eye", "baked_lod0/eyelash", "baked_lod1/top_bottom_weapon", "baked_lod1/skin", "baked_lod1/hair",
    "baked_lod2/full"}
local function renderer(object, path)
    return object.transform:Find(path):GetComponent(Engine.SkinnedMeshRenderer)
end
-- The distinct combined meshes, and albedo arrays, that the players draw.
local function distinct(players)
    local meshes, arrays = {}, {}
    local meshCount, arrayCount = 0, 0
    for _, player in ipairs(players) do
        for _, path in ipairs(bakedParts) do
            local mesh = renderer(player, path).sharedMesh
            if mesh and not meshes[mesh] then
                meshes[mesh] = true
                meshCount = meshCount + 1
            end
        end
        local array = renderer(player, "baked_lod2/full").sharedMaterial.mainTexture
        check(array, "a baked player draws no texture array")
        if not arrays[array] then
            arrays[array] = true
            arrayCount = arrayCount + 1
        end
    end
    return meshCount, arrayCount
end
local twin = bake("TownTailor", 1.5)
local tailorMeshes = distinct({tailor})
check(tailorMeshes > 0, "the baked tailor draws no combined mesh")
check(select(2, distinct({tailor, twin})) == 1 and distinct({tailor, twin}) == tailorMeshes,
    "two players of the same parts draw " .. distinct({tailor, twin}) .. " combined meshes, one of them " ..
    tailorMeshes)
local gold = bake("TownStylistGold", -1.5)
local ruddy = bake("TownStylistRed", 3)
for _, path in ipairs(bakedParts) do
    local same = renderer(gold, path).sharedMesh == renderer(ruddy, path).sharedMesh
    check(same == (path ~= "baked_lod2/full"), path .. (same and " is" or " is not") .. " shared by two hair colours")
end
local stylistMeshes = distinct({gold, ruddy})
check(stylistMeshes == distinct({gold}) + 1, "two hair colours draw " .. stylistMeshes .. " combined meshes")
local _, everyArray = distinct({tailor, twin, gold, ruddy})
check(everyArray == 2, "players of two outfits and two hair colours draw " .. everyArray .. " texture arrays")
-- At the farthest level each shows its own hair colour.
for _, player in ipairs({tailor, twin, gold, ruddy}) do
    player:GetComponent(Morwen.LOD.MWLODGroup):SetHighLOD(Level.LOD2)
end
Scenario.WaitUntil(function() return ruddy:GetComponent(Morwen.LOD.MWLODGroup).curLODLevel == Level.LOD2 end, 5)
Scenario.WaitFrames(2)
Scenario.Screenshot("town_tailors_far.png")
for _, player in ipairs({twin, gold, ruddy}) do
    Engine.Object.Destroy(player)
end
Assets.release("TownStylistGold")
Assets.release("TownStylistRed")
Engine.Object.Destroy(tailor)
Assets.release("TownTailor")

-- The guard's best level, loaded on demand and unused for 60 s, stays until a request for another level comes, and
-- goes with the first; its name is then to load again, and a request for it loads it anew.
local function bestLoaded()
    return find("TownGuard/TownGuard_lod0(Clone)") ~= nil and #guard.LOD0Renderers > 0
end
local function unusedFor()
    return Engine.Time.realtimeSinceStartup - bestShownAt
end
check(unusedFor() < 59, "the tailors took " .. unusedFor() .. " s")
-- Nothing is looked at while the minute passes, so the camera rests and the wait costs little.
local lens = Engine.Camera.main
lens.enabled = false
Scenario.WaitSeconds(59.5 - unusedFor())
lens.enabled = true
guard:SetLod2()
Scenario.WaitUntil(function() return shows(Level.LOD2, "lod2") end, 10)
check(bestLoaded(), "the guard's best level went after " .. unusedFor() .. " s")
Scenario.WaitSeconds(1)
check(bestLoaded(), "the guard's best level went without a request")
guard:SetLod1()
local toLoad = guard.LOD0sToLoad
check(not bestLoaded() and toLoad and #toLoad == 1 and toLoad[1] == "TownGuard_lod0",
    "the guard's best level stayed after " .. unusedFor() .. " s unused")
Scenario.WaitUntil(function() return shows(Level.LOD1, "lod1") end, 10)
guard:SetLod0()
Scenario.WaitUntil(function() return shows(Level.LOD0, "lod0") and bestLoaded() end, 10)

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
