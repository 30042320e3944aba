-- The room editor above the login screen: a lamp is dragged by its handle onto a table, where its blocks are green,
-- then over the table's blocked cell, where they are red; a drop there puts it back where it stood; a drop on a free
-- cell of the floor saves it, and the navigation map's path goes round it. The scripts are asked once for each pair
-- of kinds.
-- luacheck: read globals SceneLayout RecastNavWrapper

local Room = require("Logic.Room")
local Ui = require("Common.Ui")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Phase = Engine.TouchPhase
local V3 = Engine.Vector3.New

Scenario.WaitUntil(function() return find("BraskManager/UIManager/ViewNode/PnlView/PanelLogin") end, 30)
find("BraskManager/UIManager/ViewNode/PnlView/PanelLogin"):SetActive(false)

local room
Room.open(Ui.layer(), function(opened) room = opened end)
Scenario.WaitUntil(function() return room end, 30)
check(room.hasMap, "the room's navigation map did not load")
Scenario.WaitFrames(3)
Scenario.Screenshot("room_start.png")

local function screenOf(position)
    local point = room.camera:WorldToScreenPoint(position)
    return point
end

local function colourAt(position)
    local point = screenOf(position)
    return Scenario.Pixel(point.x, point.y)
end

local function isGreen(colour)
    return colour.g > 0.8 and colour.r < 0.3 and colour.b < 0.3
end

local function isRed(colour)
    return colour.r > 0.8 and colour.g < 0.3 and colour.b < 0.3
end

--- Drags the handle from where it stands to the screen point of a place on the floor, and holds it there.
local function dragHandleTo(floorPoint)
    -- The handle is over the item again once a frame has placed it.
    Scenario.WaitFrames(2)
    local fromX, fromY = Scenario.Centre(room.handle)
    local to = screenOf(floorPoint)
    Scenario.Touch(0, Phase.Began, fromX, fromY)
    Scenario.WaitFrames(1)
    for step = 1, 8 do
        local share = step / 8
        Scenario.Touch(0, Phase.Moved, fromX + (to.x - fromX) * share, fromY + (to.y - fromY) * share)
        Scenario.WaitFrames(1)
    end
end

local function release(floorPoint)
    local at = screenOf(floorPoint)
    Scenario.Touch(0, Phase.Ended, at.x, at.y)
    Scenario.WaitFrames(2)
end

local lamp, table = room.lamp, room.table
room:pick(lamp)
Scenario.WaitFrames(2)
check(room.current == lamp, "the lamp did not become the current item")
-- The lamp is on the rug: carpets and other items do not collide.
check(not lamp:HaveOverlaps(), "the lamp collides with the rug")
local askedBefore = room.asked

-- Onto the table's free cell (world x -2..-1, z 0..1), seen straight through from the floor below it.
dragHandleTo(V3(-1.5, 0, 0.5))
check(lamp:GetParent() == table, "the lamp is not on the table but on " .. tostring(lamp:GetParent()))
check(math.abs(lamp.transform.position.y - 0.8) < 0.01, "the lamp does not stand on the table's top")
check(not lamp:HaveOverlaps(), "the lamp collides on the table's free cell")
Scenario.WaitFrames(2)
local green = colourAt(V3(-1.2, 0.81, 0.5))
check(isGreen(green), "the lamp's block on the table is not green: " .. tostring(green))
Scenario.Screenshot("room_green.png")

-- Over the cell that the table's placement blocks.
dragHandleTo(V3(-0.5, 0, 0.5))
check(lamp:GetParent() == table, "the lamp left the table")
check(lamp:HaveOverlaps(), "the blocked cell does not collide")
Scenario.WaitFrames(2)
local red = colourAt(V3(-0.2, 0.81, 0.5))
check(isRed(red), "the lamp's block over the blocked cell is not red: " .. tostring(red))
Scenario.Screenshot("room_red.png")
check(room.asked - askedBefore == 1,
    "the scripts were asked " .. (room.asked - askedBefore) .. " times for lamps on tables")

-- Dropped there, it goes back to where it stood.
release(V3(-0.5, 0, 0.5))
room:drop(lamp)
local pos = lamp:GetPos()
check(lamp:GetParent() == room.floor and math.abs(pos.x - 400) < 0.01 and math.abs(pos.y - 100) < 0.01,
    "the refused move was not undone: " .. tostring(pos))

-- A path across the floor's second row, then the lamp is saved on it and the path goes round.
local Nav = RecastNavWrapper.RNWAPI
local from, to = {-2.6, 0, -1.5}, {-0.4, 0, -1.5}
local function widest()
    local path = Nav.GetRecastList(room.mapId, {from[1], from[2], from[3]}, {to[1], to[2], to[3]}, 0.2)
    check(path ~= nil, "no path across the room")
    local most = 0
    for _, point in ipairs(path) do most = math.max(most, math.abs(point[3] + 1.5)) end
    return most
end
check(widest() < 0.1, "the path is not straight while the cell is free")
room:pick(lamp)
dragHandleTo(V3(-1.5, 0, -1.5))
release(V3(-1.5, 0, -1.5))
check(lamp:GetParent() == room.floor, "the lamp is not on the floor")
check(room:drop(lamp), "the free cell was refused")
pos = lamp:GetPos()
check(math.abs(pos.x - 100) < 0.01 and math.abs(pos.y - 100) < 0.01,
    "the lamp was not saved at (100, 100): " .. tostring(pos))
-- Round its edge, half a cell from the straight line.
check(widest() > 0.45, "the path does not go round the saved lamp")
Scenario.WaitFrames(2)
Scenario.Screenshot("room_saved.png")
room:close()
