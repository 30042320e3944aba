-- luacheck: read globals SceneLayout RecastNavWrapper
-- The room editor: a room's floors, the furniture that Lua places on them, and the move manager that drags it. Sizes
-- and places are in centimetres. Which kinds may stand on which is the scripts' rule (`canPut`); the manager asks once
-- for each pair of kinds.
local Assets = require("Common.Assets")
local Log = require("Common.Log")

local Room = {}

local L = SceneLayout
local V2 = Engine.Vector2.New
local V3 = Engine.Vector3.New

local ROOM_UUID = 1
local CELL = 100

-- Kinds of furniture. Lamps stand on tables; nothing stands on a lamp or a chair.
Room.TABLE, Room.LAMP, Room.RUG, Room.CHAIR = 1, 2, 3, 4
local MAY_STAND_ON = {[Room.LAMP] = {[Room.TABLE] = true}}

--- Lua's verdict for the manager: items of a kind on a floor, or on an item of another kind.
function Room:canPut(child, parent, kind)
    self.asked = self.asked + 1
    if kind == "SceneLayoutFloor" then
        return true
    end
    local allowed = MAY_STAND_ON[child.m_type]
    return allowed ~= nil and allowed[parent.m_type] == true
end

function Room:parentChanged(item, _, kind)
    Log.info(("%s left its %s"):format(item.gameObject.name, kind))
    self.changes = self.changes + 1
end

function Room:currentChanged(_, item)
    self.current = item
end

local function instantiate(name, parent, done)
    Assets.instantiate(name, parent, done)
end

--- Places a copy of the template as an item of the kind, on a parent, turned and anchored as given, and keeps it.
function Room:place(template, kind, parent, size, turns, anchor, done)
    instantiate(template, nil, function(object)
        local item = object:GetComponent(L.SceneLayoutMove)
        item:SetType(kind, 0)
        item.m_recastMapId = self.mapId
        item:SetParent(parent)
        item:SetRotate(turns)
        item:SetSize(V3(size[1], size[2], size[3]))
        item:SetPos(V2(anchor[1], anchor[2]))
        item:SetUsedCells()
        item:InitBlocks()
        item:Save()
        done(item)
    end)
end

--- A room to furnish on `floor` (a SceneLayoutFloor of type 0), which `manager` (the SceneLayoutMoveMgr) drags
--- items on: the manager asks the room's `canPut` and tells it of changes. Saved items cut their boxes out of the
--- navigation map `mapId`, when one is given.
function Room.new(manager, floor, mapId)
    local room = setmetatable({asked = 0, changes = 0, mapId = mapId or 0, manager = manager, floor = floor},
                              {__index = Room})
    manager.m_LuaTable = room
    manager.m_canPutParentCallBack = Room.canPut
    manager.m_parentChangedCallBack = Room.parentChanged
    manager.m_setCurMoveCallBack = Room.currentChanged
    manager:SetCurRoomUUID(ROOM_UUID)
    floor.m_roomUUID = ROOM_UUID
    floor:SetType(0, 0)
    return room
end

--- Gives the manager its red and green blocks, and calls `done()`.
function Room:loadBlocks(done)
    instantiate("RedBlock", nil, function(red)
        self.manager:SetRedBlockObj(red)
        instantiate("GreenBlock", nil, function(green)
            self.manager:SetGreenBlockObj(green)
            done()
        end)
    end)
end

--- Makes the stage and the handle, sets the floors up, and calls `done(room)` once a table, a lamp and a rug stand.
function Room.open(handleParent, done)
    instantiate("RoomStage", nil, function(stage)
        local manager = stage:GetComponent(L.SceneLayoutMoveMgr)
        local room = Room.new(manager, stage.transform:Find("Floor"):GetComponent(L.SceneLayoutFloor), 31)
        room.stage = stage
        room.camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
        room.floor:SetSize(V2(600, 600), V2(CELL, CELL))
        room.wall = stage.transform:Find("BackWall"):GetComponent(L.SceneLayoutFloor)
        room.wall.m_roomUUID = ROOM_UUID
        room.wall:SetType(1, 0)
        room.wall:SetSize(V2(600, 300), V2(CELL, CELL))

        room:loadBlocks(function()
            RecastNavWrapper.RNWAPI.LoadObstaclesMapByAssetBundle(room.mapId, "RoomMap", function(loaded)
                room.hasMap = loaded
                room:furnish(handleParent, done)
            end)
        end)
    end)
end

function Room:furnish(handleParent, done)
    -- A table on the left, its far right cell blocked for lamps by what stands there; a rug and a lamp in front.
    self:place("Table", Room.TABLE, self.floor, {200, 80, 100}, 0, {100, 300}, function(table)
        self.table = table
        table:SetPlacement({{1, 0}})
        self:place("Rug", Room.RUG, self.floor, {200, 1, 200}, 0, {300, 100}, function(rug)
            self.rug = rug
            self:place("Lamp", Room.LAMP, self.floor, {100, 120, 100}, 0, {400, 100}, function(lamp)
                self.lamp = lamp
                instantiate("PanelRoomHandle", handleParent, function(panel)
                    self.handle = panel.transform:Find("Handle"):GetComponent(Engine.Image)
                    self.manager:SetMoveObjUIHandle(self.handle)
                    done(self)
                end)
            end)
        end)
    end)
end

--- Picks an item up for dragging: its cells are freed and its blocks show.
function Room:pick(item)
    self.floor:ShowGrid(true)
    self.manager:SetCurMove(item)
    item:ClearUsedCells()
    item:InitBlocks()
    item:GetOverlaps()
    item:ShowBlocks()
    item:SetBlockActive(true)
end

--- Puts the current item down: saved where it stands when nothing collides there, else back where it was. Answers
--- whether it was saved.
function Room:drop(item)
    local free = not item:HaveOverlaps()
    if free then
        item:Save()
    else
        item:ResetToOrigin()
    end
    item:RecycleBlock()
    self.floor:ShowGrid(false)
    return free
end

function Room:close()
    RecastNavWrapper.RNWAPI.FreeMap(self.mapId)
    Engine.Object.Destroy(self.stage)
end

return Room
