-- The relic game through CollectionBreakUtil, on the relic stage above the login screen: a touch knocks a piece of the
-- clay box off and the lid that rested on it alone falls too; the spade dips to the break; a break-all touch empties
-- the box; the vase moves to the stand, where the showcase lights light it, two at most; strokes clean it as it turns,
-- to progress 1; a second relic in a fresh box reaches 1 too; the mask brush lightens what it strokes on a cup; and a
-- bake of a fresh box writes the touch graph that the box carries.
-- luacheck: read globals CollectionLightingSetup

local Assets = require("Common.Assets")

local check = Scenario.Check
local find = Engine.GameObject.Find
local C = BraskClient.Collection
local Util = C.CollectionBreakUtil

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
-- The login screen covers every camera; the stage is seen without it.
find("BraskManager/UIManager/ViewNode"):SetActive(false)

local function instantiate(name, parent)
    local object
    Assets.instantiate(name, parent, function(made) object = made end)
    return Scenario.WaitUntil(function() return object end, 20)
end

local function load(name)
    local asset
    Assets.load(name, function(loaded) asset = loaded end)
    return Scenario.WaitUntil(function() return asset end, 20)
end

local stage = instantiate("RelicStage")
local breaker = stage:GetComponent(C.CollectionBoxBreaker)
local camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
local lighting = stage:GetComponent(CollectionLightingSetup)
check(C.CollectionBoxBreaker.instance == breaker, "the stage is not the live one")

--- A fresh box of clay on the turntable, which the next game breaks.
local function freshBox()
    local box = instantiate("RelicBox", stage.transform:Find("BoxAnchor"))
    breaker.brokenBox = box.transform
    breaker.connectionDetecter = box:GetComponent(C.CollectionConnectionDetect)
    return box
end

local function screenOf(position)
    return camera:WorldToScreenPoint(position)
end

local function piece(box, id)
    return box.transform:Find(string.format("mesh_item_cangpincho_%02d", id))
end

local function relic()
    return breaker.collectionParentPoint:GetChild(0)
end

local function brightness(colour)
    return colour.r + colour.g + colour.b
end

--- The relic's colour where it faces the camera, seen from the front.
local function relicPixel(offsetX, offsetY)
    local centre = screenOf(relic().position)
    return Scenario.Pixel(centre.x + (offsetX or 0), centre.y + (offsetY or 0))
end

-- A vase in a box, with its defect look.
local box = freshBox()
Util.SetCollection(load("RelicVase"), 1, camera)
Scenario.WaitFrames(2)
check(relic().name == "RelicVase(Clone)", "the vase is not in the box: " .. tostring(relic().name))
Scenario.Screenshot("relic_box.png")

-- A touch on the top middle piece, beside the lid that rests on it alone.
local top, lid = piece(box, 21), piece(box, 26)
local topFace = top:TransformPoint(Engine.Vector3.New(0, 0.5, -0.4))
check(not Util.TryBreakCollection(camera, screenOf(topFace), 0), "a plain touch asked to break everything")
local broken = Util.GetBreakWorldPos()
check(Util.IsValidPos(broken), "the touch missed the box")
check(Engine.Vector3.Distance(broken, top.position) < 0.01,
    "the break is at " .. tostring(broken) .. ", not at the touched piece's centre " .. tostring(top.position))
Util.ShowColliderAnimation(0)
local spadeTime = Util.ShowSpadeAnimation(true)
check(spadeTime > 0, "the spade does not move")
local spade = breaker.tranSpade
local startY = spade.position.y
local lowest = startY
for _ = 1, math.ceil(spadeTime / 0.02) + 20 do
    Scenario.WaitFrames(1)
    lowest = math.min(lowest, spade.position.y)
end
check(lowest < broken.y + 0.05, "the spade did not reach the break: " .. lowest)
check(math.abs(spade.position.y - startY) < 0.01, "the spade did not rise again")
-- Both fly off the turntable, and fall.
for _, flying in ipairs({top, lid}) do
    check(not Engine.IsAlive(flying) or (flying.parent ~= box.transform and flying.position.y < broken.y),
        flying.name .. " did not fall off the box")
end
local lidFell = lid
check(Engine.IsAlive(piece(box, 18)), "a piece that the touch did not reach fell")
Scenario.Screenshot("relic_touched.png")

-- A break-all touch empties the box.
check(Util.TryBreakCollection(camera, screenOf(piece(box, 13).position), 1), "a break-all touch is not reported")
check(breaker.detectedRadial == 10, "the break-all radius is " .. breaker.detectedRadial)
Util.ShowColliderAnimation(0.1)
Scenario.WaitFrames(15)
Scenario.Screenshot("relic_breaking.png")
Scenario.WaitUntil(function() return box.transform.childCount == 1 end, 5)
Scenario.WaitUntil(function() return not Engine.IsAlive(lidFell) end, 3)

-- To the stand, lit by its showcase.
Util.ShowScaleAnimation(0)
local standTop = stage.transform:Find("Stand/Top").position
Scenario.WaitUntil(function() return Engine.Vector3.Distance(relic().position, standTop) < 1 end, 5)
Scenario.WaitFrames(20)
local entry = lighting.Collections[1]
entry.CollectionRenderer = relic():GetComponent(Engine.MeshRenderer)
entry.IsEnabled = false
lighting:ResetLight()
Scenario.WaitFrames(2)
local unlit = relicPixel(0, 0)
entry.IsEnabled = true
lighting:ResetLight()
Scenario.WaitFrames(2)
local lit = relicPixel(0, 0)
Scenario.Screenshot("relic_showcase.png")
check(brightness(lit) > brightness(unlit) + 0.1, "the showcase lights do not light the relic")
check(#entry.Collectionlights == 1, "the table keeps " .. #entry.Collectionlights .. " lights, not its one spot")

-- Cleaning by strokes while the relic turns.
Util.ToggleEraseMode(true)
local dirty = relicPixel(0, 0)
local progress = 0
for frame = 1, 150 do
    local centre = screenOf(relic().position)
    local offset = (frame % 5 - 2) * 12
    progress = Util.TryEraseDirty(camera, Engine.Vector3.New(centre.x + offset, centre.y + (frame % 3 - 1) * 14, 0), 0)
    Scenario.WaitFrames(1)
end
check(progress > 0.5 and progress < 1, "strokes cleaned " .. progress .. " of the vase")
check(Util.IsValidPos(Util.GetEraseWorldPos()) or progress > 0, "no stroke touched the vase")
local clean = relicPixel(0, 0)
Scenario.Screenshot("relic_cleaned.png")
check(clean.b > dirty.b + 0.1, "the strokes left the dirt")
check(Util.TryEraseDirty(camera, Engine.Vector3.New(0, 0, 0), 1) == 1, "a finish does not complete the vase")

-- A second relic in a fresh box: its own vertices count, not the vase's. The break-all radius stays until the scripts
-- set it again.
local secondBox = freshBox()
check(breaker.detectedRadial == 10, "the break-all radius did not last")
breaker.detectedRadial = 0.2
Util.SetCollection(load("RelicBowl"), 0, camera)
Scenario.WaitFrames(2)
check(relic().name == "RelicBowl(Clone)", "the jar is not in the box")
check(Util.TryBreakCollection(camera, screenOf(piece(secondBox, 13).position), 1), "the second box was not broken")
check(Util.IsValidPos(Util.GetBreakWorldPos()), "the touch missed the second box")
Util.ShowColliderAnimation(0)
Util.ShowScaleAnimation(0)
Scenario.WaitFrames(100)
Util.ToggleEraseMode(true)
local centre = screenOf(relic().position)
local first = Util.TryEraseDirty(camera, Engine.Vector3.New(centre.x, centre.y, 0), 0)
check(first > 0 and first < 1, "one stroke cleaned " .. first .. " of the jar")
check(Util.TryEraseDirty(camera, centre, 1) == 1, "the jar does not reach 1")
Scenario.WaitFrames(2)
Scenario.Screenshot("relic_second.png")

-- The mask brush on a cup: what it strokes turns clean on screen, and completion is the scripts' to judge.
breaker.maskPainter = stage:GetComponent(C.CollectionMaskGenerator)
Util.SetCollection(load("RelicCup"), 0, camera)
Util.ShowScaleAnimation(0)
Scenario.WaitFrames(100)
Util.ToggleEraseMode(true)
breaker.isNeedRotate = false
Scenario.WaitFrames(2)
local before = relicPixel(0, 0)
centre = screenOf(relic().position)
for _ = 1, 3 do
    check(Util.TryEraseDirty(camera, Engine.Vector3.New(centre.x, centre.y, 0), 0) == 0, "the mask brush measured")
    Scenario.WaitFrames(1)
end
Scenario.WaitFrames(2)
local after = relicPixel(0, 0)
local aside = relicPixel(0, 40)
Scenario.Screenshot("relic_mask.png")
check(after.g > before.g + 0.1, "the mask stroke did not clean the cup")
check(aside.g < after.g - 0.1, "the mask cleaned beyond its stroke")
Util.Clear()
Scenario.WaitFrames(2)

-- A bake of a fresh box, far from the stage, finds the graph that the box carries.
local baked = instantiate("RelicBox")
baked.transform.position = Engine.Vector3.New(0, 900, 0)
local detector = baked:GetComponent(C.CollectionConnectionDetect)
local function joined(ids)
    local parts = {}
    for _, id in ipairs(ids) do
        parts[#parts + 1] = tostring(id)
    end
    return table.concat(parts, ",")
end
local authored = {}
for i = 1, #detector.debrisInfo.infos do
    local info = detector.debrisInfo.infos[i]
    authored[i] = {joined(info.connectNodeIds), info.isConnect2Floor}
end
local path = Engine.Application.persistentDataPath .. "/relic_bake.json"
C.CollectionConnectionDetect.savePath = path
detector:DoEditorInit(false)
Scenario.WaitFrames(3 * #authored + 10)
check(#detector.debrisInfo.infos == 27, "the bake found " .. #detector.debrisInfo.infos .. " pieces")
for i = 1, #authored do
    local info = detector.debrisInfo.infos[i]
    local found = joined(info.connectNodeIds)
    check(found == authored[i][1], "piece " .. (i - 1) .. " touches " .. found .. ", not " .. authored[i][1])
    check(info.isConnect2Floor == authored[i][2], "piece " .. (i - 1) .. " is wrong about the floor")
end
local file = assert(io.open(path, "r"))
local text = file:read("a")
file:close()
check(text:sub(1, 11) == '{"Count":27', "the bake file begins " .. text:sub(1, 20))
