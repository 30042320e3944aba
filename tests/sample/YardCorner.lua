-- The corner on the yard's east side, by keys, taps and drags only. The hero walks onto the teal mark, where the HUD
-- gives way to the layout controls; the chair's handle is dragged over the table, where its block is red, and dropped
-- there it goes back; dragged to a free cell its block is green, and dropped there it stands; the table moves to
-- another free cell. Back in play both stay where they were put. On the violet mark the relic view opens: taps break
-- the clay away, the vase moves to its stand, strokes clean it to 1, and the button leads back to play. Last he runs
-- from the floor into the table, and stops before it.
local Corner = require("Logic.Corner")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Phase = Engine.TouchPhase
local V3 = Engine.Vector3.New

local views = "BraskManager/UIManager/ViewNode/PnlView/"
local function tap(object)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

local runTo = Scenario.Include("RunTo.lua")

Scenario.Include("EnterYard.lua")
local hero = World.hero.transform
Scenario.WaitUntil(function() return Corner.pieces.chair and Corner.pieces.table end, 10)
local chair, table = Corner.pieces.chair, Corner.pieces.table

-- Onto the teal mark: the layout controls stand in for the HUD.
runTo(hero, Corner.LAYOUT_MARK, 0.3, function() return Corner.inLayout() end)
Scenario.WaitUntil(function() return Corner.inLayout() end, 5)
check(not find(views .. "PanelHud"), "the HUD shows over the layout controls")
local panel = find(views .. "PanelLayout")
local camera = find("Corner/Camera"):GetComponent(Engine.Camera)
check(camera.enabled, "the corner's camera does not look down on the floor")
Scenario.WaitFrames(5)
Scenario.Screenshot("corner-layout.png")

local floorOrigin = find("Corner/Floor").transform.position
--- The world point of a cell's middle, offset by (dx, dz) metres.
local function cellPoint(column, row, dx, dz)
    return V3(floorOrigin.x + column + 0.5 + (dx or 0), floorOrigin.y, floorOrigin.z + row + 0.5 + (dz or 0))
end

--- Drags the picked piece's handle to the screen point of a cell's middle, and holds it there.
local function dragTo(column, row)
    local handle = find(views .. "PanelRoomHandle/Handle")
    local fromX, fromY = Scenario.Centre(handle)
    local to = camera:WorldToScreenPoint(cellPoint(column, row))
    Scenario.Touch(0, Phase.Began, fromX, fromY)
    Scenario.WaitFrames(1)
    for step = 1, 8 do
        Scenario.Touch(0, Phase.Moved, fromX + (to.x - fromX) * step / 8, fromY + (to.y - fromY) * step / 8)
        Scenario.WaitFrames(1)
    end
    Scenario.WaitFrames(2)
    return to
end

local function release(at)
    Scenario.Touch(0, Phase.Ended, at.x, at.y)
    Scenario.WaitFrames(3)
end

--- The colour on screen of the block under a cell, beside the legs of what stands on it.
local function blockColour(column, row)
    local point = camera:WorldToScreenPoint(cellPoint(column, row, -0.42, 0.42))
    return Scenario.Pixel(point.x, point.y)
end

local function posOf(item)
    local position = item:GetPos()
    return ("(%d, %d)"):format(position.x, position.y)
end

-- The chair over the table's cell: red, and it goes back when dropped there.
local chairAt, tableAt = posOf(chair), posOf(table)
tap(find(views .. "PanelLayout/Buttons/Chair"))
check(select(2, Corner.inLayout()) == "chair", "the chair was not picked")
local at = dragTo(1, 2)
check(chair:HaveOverlaps(), "the chair over the table does not collide")
local red = blockColour(1, 2)
check(red.r > 0.7 and red.r - red.g > 0.4, "the chair's block over the table is not red: " .. tostring(red))
Scenario.Screenshot("corner-red.png")
release(at)
check(posOf(chair) == chairAt, "the refused chair stands at " .. posOf(chair) .. ", not back at " .. chairAt)

-- To a free cell: green, and it stands there.
tap(find(views .. "PanelLayout/Buttons/Chair"))
at = dragTo(2, 1)
check(not chair:HaveOverlaps(), "the chair collides on a free cell")
local green = blockColour(2, 1)
check(green.g > 0.7 and green.g - green.r > 0.4, "the chair's block on a free cell is not green: " .. tostring(green))
Scenario.Screenshot("corner-green.png")
release(at)
check(posOf(chair) == "(200, 100)", "the chair stands at " .. posOf(chair) .. ", not on the cell (2, 1)")

-- The table to the back row.
tap(find(views .. "PanelLayout/Buttons/Table"))
release(dragTo(0, 0))
check(posOf(table) == "(0, 0)", "the table stands at " .. posOf(table) .. ", not at " .. tableAt .. "'s back row")
check(chair:GetParent() == table:GetParent(), "the chair and the table are not on one floor")

-- Back to play: the HUD shows, the camera follows the hero again, and the furniture stays.
tap(panel.transform:Find("Buttons/Done").gameObject)
check(not Corner.inLayout() and find(views .. "PanelHud"), "the HUD did not come back")
check(not camera.enabled, "the corner's camera still looks down")
check(posOf(chair) == "(200, 100)" and posOf(table) == "(0, 0)", "the furniture moved on leaving")
-- The camera turns round to the furniture behind the hero.
Scenario.Key("E", true)
Scenario.WaitSeconds(1.4)
Scenario.Key("E", false)
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("corner-placed.png")

-- Onto the violet mark: the relic view.
runTo(hero, Corner.RELIC_MARK, 0.3, function() return Corner.relicView() end)
local view = Scenario.WaitUntil(function()
    local opened = Corner.relicView()
    return opened and opened.phase == "box" and opened
end, 10)
check(not find(views .. "PanelHud"), "the HUD shows over the relic view")
Scenario.WaitFrames(5)
Scenario.Screenshot("corner-relic.png")

-- Taps on the clay, each on a piece that is still there, break it away.
local function clayPiece()
    for index = 0, view.box.transform.childCount - 1 do
        local child = view.box.transform:GetChild(index)
        if child.name:find("^mesh_item_cangpincho") then
            return child
        end
    end
end
for _ = 1, 8 do
    if view.phase ~= "box" then
        break
    end
    local point = view.camera:WorldToScreenPoint(clayPiece().position)
    Scenario.Tap(point.x, point.y)
    Scenario.WaitFrames(10)
end
check(view.taps == 4, "the clay broke away after " .. view.taps .. " taps")
Scenario.WaitUntil(function() return view.phase == "cleaning" end, 10)
check(view.box.transform.childCount == 1, "clay is left in the box")
Scenario.WaitFrames(5)
Scenario.Screenshot("corner-stand.png")

-- Strokes to and fro over the vase as it turns clean it.
local vase = view.breaker.collectionParentPoint:GetChild(0)
local centre = view.camera:WorldToScreenPoint(vase.position)
Scenario.Touch(0, Phase.Began, centre.x, centre.y)
for frame = 1, 600 do
    Scenario.Touch(0, Phase.Moved, centre.x + (frame % 9 - 4) * 10, centre.y + (frame % 5 - 2) * 12)
    Scenario.WaitFrames(1)
    if view.phase == "clean" then
        break
    end
end
Scenario.Touch(0, Phase.Ended, centre.x, centre.y)
check(view.phase == "clean" and view.progress == 1, "the strokes cleaned the vase to " .. view.progress)
Scenario.WaitFrames(5)
Scenario.Screenshot("corner-clean.png")

-- Back to play, where he walks again.
tap(find(views .. "PanelRelic/Back"))
check(not Corner.relicView() and find(views .. "PanelHud"), "the relic view did not close")
local before = hero.position
Scenario.Key("A", true)
Scenario.WaitSeconds(0.5)
Scenario.Key("A", false)
check((hero.position - before).magnitude > 0.3, "the hero does not walk after the relic view")

-- From the floor's free front row into the table at its back row, as high as the highest step he may not climb: he
-- stops before its edge, still on the floor.
runTo(hero, cellPoint(3, 2), 0.3)
runTo(hero, cellPoint(1, 2, -0.5), 0.3)
local last, still = hero.position, 0
runTo(hero, cellPoint(1, 0, -0.5), 0.1, function()
    still = (hero.position - last).magnitude < 0.001 and still + 1 or 0
    last = hero.position
    return still >= 30
end)
local edge = cellPoint(0, 0).z + 0.5
check(hero.position.z > edge and hero.position.y < floorOrigin.y + 0.1,
    ("the hero walked into the table, to %s, past its edge at z %.2f"):format(tostring(hero.position), edge))
Scenario.Screenshot("corner-table.png")
