-- luacheck: read globals SceneLayout CollectionLightingSetup
-- The furnished corner on the yard's east side. On the teal mark before its floor the player moves the furniture:
-- the HUD gives way to the layout controls and a camera looks down on the floor's grid; a button picks the chair or
-- the table, whose yellow handle is dragged over the cells, green where the piece may stand and red where it
-- collides, and a drop on a free cell places it there, while a drop elsewhere puts it back. On the violet mark by the
-- relic table a boxed relic is broken out of its clay by taps, moves to its stand and is brushed clean by strokes.
-- Each view has a button back to play, where the furniture stands as it was left.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local Ui = require("Common.Ui")
local Hud = require("Logic.Hud")
local Room = require("Logic.Room")

local Corner = {}

local Vector2, Vector3 = Engine.Vector2, Engine.Vector3
local Trigger = Engine.EventTriggerType
local Collection = BraskClient.Collection
local Util = Collection.CollectionBreakUtil

--- Where the marks stand: before the floor's near edge, and before the relic table.
Corner.LAYOUT_MARK = Vector3.New(8.2, 0, -5.3)
Corner.RELIC_MARK = Vector3.New(10.9, 0, -6)

local FLOOR_SIZE, CELL = Vector2.New(400, 300), Vector2.New(100, 100)  -- Centimetres.
-- The furniture: its template, its kind, its size in centimetres, and the corner of the cells where it first stands.
local FURNITURE = {
    {name = "chair", template = "CornerChair", kind = Room.CHAIR, size = {100, 100, 100}, at = {300, 0}},
    {name = "table", template = "CornerTable", kind = Room.TABLE, size = {200, 75, 100}, at = {0, 200}},
}
local PICK = "Drag the %s's yellow handle onto a green cell."

-- The relic view draws under the UI's camera, so that its controls show over it.
local RELIC_DEPTH = 5
local RELIC = "RelicVase"
local RELIC_GRADE = 1  -- Chipped and cracked under its dirt.
local TAPS_TO_FREE = 4  -- Taps that find the clay; the last of them breaks what is left.
-- The share of the relic that the strokes clean before the next one takes the last of the dirt off: the underside
-- of a round relic never faces the camera on its stand, so strokes alone would not reach all of it.
local CLEAN_ENOUGH = 0.7

local hero       -- The hero's table (Logic.Hero).
local room       -- The corner's floor and its manager (Logic.Room).
local visit = 0  -- One more at each start and stop, so that late loads of an earlier visit are thrown away.
local pieces = {}
local layout     -- The layout mode while it lasts: {panel, handle, ready, current}.
local relic      -- The relic view while it is open: {stage, camera, breaker, box, panel, phase, taps, progress}.

--- The furniture as far as it stands: name -> SceneLayoutMove.
Corner.pieces = pieces

local function corner()
    return Engine.GameObject.Find("Corner")
end

--- Switches the camera that looks down on the floor on or off, while the yard stands.
local function lookDown(on)
    local object = corner()
    if object then
        object.transform:Find("Camera"):GetComponent(Engine.Camera).enabled = on
    end
end

local function toPlay()
    Hud.setShown(true)
    if hero then
        hero:hold(false)
    end
end

local function fromPlay()
    hero:hold(true)
    Hud.setShown(false)
end

-- The layout controls

local function say(text)
    Ui.setText(layout.panel, "Status", text)
end

local function hideHandle()
    room.manager:ClearCurSelected()
    if Engine.IsAlive(layout.handle) then
        layout.handle.transform.parent.gameObject:SetActive(false)
    end
end

-- Puts the picked piece down where it was dragged, when it may stand there.
local function drop()
    local current = layout.current
    if not current then
        return
    end
    layout.current = nil
    local placed = room:drop(pieces[current])
    room.floor:ShowGrid(true)
    hideHandle()
    local position = pieces[current]:GetPos()
    Log.info(("The %s %s at (%d, %d)"):format(current, placed and "stands" or "goes back", position.x, position.y))
    say(placed and ("The %s stands there."):format(current)
        or ("That cell is taken: the %s goes back."):format(current))
end

local function pick(name)
    if layout.current == name or not pieces[name] then
        return
    end
    drop()
    layout.current = name
    room:pick(pieces[name])
    say(PICK:format(name))
end

function Corner.closeLayout()
    if not layout then
        return
    end
    drop()
    room.floor:ShowGrid(false)
    room.manager:SetMoveObjUIHandle(nil)
    lookDown(false)
    for _, object in ipairs({layout.panel, layout.handle and layout.handle.transform.parent.gameObject}) do
        if Engine.IsAlive(object) then
            Engine.Object.Destroy(object)
        end
    end
    layout = nil
    toPlay()
    Log.info("The corner's layout closes")
end

local function withHandle(panel)
    Assets.instantiate("PanelRoomHandle", Ui.layer(), function(holder)
        if layout == nil or layout.panel ~= panel then
            Engine.Object.Destroy(holder)
            return
        end
        local handle = holder.transform:Find("Handle"):GetComponent(Engine.Image)
        layout.handle = handle
        room.manager:SetMoveObjUIHandle(handle)
        -- The manager moves the piece while the handle is dragged; where the drag ends, the piece is put down.
        handle.gameObject:GetComponent(Engine.EventTrigger):AddListener(Trigger.EndDrag, drop)
        holder:SetActive(false)
        Ui.onClick(panel, "Buttons/Chair", function() pick("chair") end)
        Ui.onClick(panel, "Buttons/Table", function() pick("table") end)
        Ui.onClick(panel, "Buttons/Done", Corner.closeLayout)
        panel:SetActive(true)
        layout.ready = true
        say("Pick the chair or the table to move it.")
        Log.info("The corner's layout opens")
    end)
end

--- Enters the layout mode, on the teal mark.
function Corner.openLayout()
    if layout or relic or not room then
        return
    end
    fromPlay()
    layout = {}
    lookDown(true)
    room.floor:ShowGrid(true)
    local made = visit
    Assets.instantiate("PanelLayout", Ui.layer(), function(panel)
        if made ~= visit or not layout then
            Engine.Object.Destroy(panel)
            return
        end
        layout.panel = panel
        -- Its buttons wait for the handle that they pick for.
        panel:SetActive(false)
        withHandle(panel)
    end)
end

-- The relic view

local function tell(text)
    Ui.setText(relic.panel, "Status", text)
end

local function relicObject()
    local point = relic.breaker.collectionParentPoint
    return point.childCount > 0 and point:GetChild(0) or nil
end

local function breakAt(position)
    local progress = (relic.taps + 1) / TAPS_TO_FREE
    Util.TryBreakCollection(relic.camera, position, progress)
    if not Util.IsValidPos(Util.GetBreakWorldPos()) then
        return
    end
    relic.taps = relic.taps + 1
    Util.ShowColliderAnimation(0)
    Util.ShowSpadeAnimation(true)
    if progress >= 1 then
        -- The vase rises to its stand while the last of the clay flies off.
        Util.ShowScaleAnimation(0)
        relic.phase = "moving"
        tell("The clay falls away.")
        Log.info("The clay falls away")
    else
        tell(("Tap the clay: %d more."):format(TAPS_TO_FREE - relic.taps))
    end
end

local function brushAt(position)
    local finish = relic.progress >= CLEAN_ENOUGH and 1 or 0
    relic.progress = Util.TryEraseDirty(relic.camera, position, finish)
    if relic.progress >= 1 then
        relic.phase = "clean"
        Util.ToggleEraseMode(false)
        tell("Clean! The vase shines on its stand.")
        Log.info("The relic is clean")
    else
        tell(("Brush the vase clean: %d%%"):format(math.floor(relic.progress * 100)))
    end
end

local function touched(event)
    if not relic then
        return
    end
    local at = Vector3.New(event.position.x, event.position.y, 0)
    if relic.phase == "box" then
        breakAt(at)
    elseif relic.phase == "cleaning" then
        brushAt(at)
    end
end

-- Lights the relic on its stand with the stand's showcase lights, and lets the strokes clean it.
local function toCleaning(object)
    local lighting = relic.stage:GetComponent(CollectionLightingSetup)
    local entry = lighting.Collections[1]
    entry.CollectionRenderer = object:GetComponent(Engine.MeshRenderer)
    lighting:ResetLight()
    Util.ToggleEraseMode(true)
    relic.phase = "cleaning"
    tell("Brush the vase clean: 0%")
    Log.info("The relic stands on its stand")
end

local function showRelic(made)
    Assets.load(RELIC, function(template)
        if made ~= visit or not relic then
            return
        end
        Util.SetCollection(template, RELIC_GRADE, relic.camera)
        Assets.instantiate("PanelRelic", Ui.layer(), function(panel)
            if made ~= visit or not relic then
                Engine.Object.Destroy(panel)
                return
            end
            relic.panel = panel
            local board = Ui.find(panel, "Board"):GetComponent(Engine.EventTrigger)
            board:AddListener(Trigger.PointerDown, touched)
            board:AddListener(Trigger.Drag, touched)
            Ui.onClick(panel, "Back", Corner.closeRelic)
            relic.phase = "box"
            tell(("Tap the clay to break the relic out: %d taps."):format(TAPS_TO_FREE))
            Log.info("The relic view opens")
        end)
    end)
end

function Corner.updateRelic()
    if not relic then
        return
    end
    local breaker = relic.breaker
    if relic.phase == "starting" and Engine.Time.frameCount > relic.madeIn then
        -- The stage's search of the clay's touch graph reads marks that the box makes as it starts.
        breaker.brokenBox = relic.box.transform
        breaker.connectionDetecter = relic.box:GetComponent(Collection.CollectionConnectionDetect)
        relic.phase = "loading"
        showRelic(visit)
    elseif relic.phase == "moving" and breaker.isNeedRotate then
        -- The relic turns again once it stands on its stand.
        toCleaning(relicObject())
    end
end

function Corner.closeRelic()
    if not relic then
        return
    end
    UpdateBeat:Remove(Corner.updateRelic)
    Util.Clear()
    for _, object in ipairs({relic.stage, relic.panel}) do
        if Engine.IsAlive(object) then
            Engine.Object.Destroy(object)
        end
    end
    relic = nil
    for _, name in ipairs({"RelicStage", "RelicBox", RELIC, "PanelRelic"}) do
        Assets.release(name)
    end
    toPlay()
    Log.info("The relic view closes")
end

--- Opens the relic view, on the violet mark: a fresh box of clay with a vase in it.
function Corner.openRelic()
    if layout or relic then
        return
    end
    fromPlay()
    relic = {phase = "loading", taps = 0, progress = 0}
    local made = visit
    Assets.instantiate("RelicStage", nil, function(stage)
        if made ~= visit or not relic then
            Engine.Object.Destroy(stage)
            return
        end
        relic.stage = stage
        relic.breaker = stage:GetComponent(Collection.CollectionBoxBreaker)
        relic.camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
        relic.camera.depth = RELIC_DEPTH
        Assets.instantiate("RelicBox", stage.transform:Find("BoxAnchor"), function(box)
            if made ~= visit or not relic then
                return
            end
            relic.box, relic.madeIn, relic.phase = box, Engine.Time.frameCount, "starting"
        end)
    end)
    UpdateBeat:Add(Corner.updateRelic)
end

--- The relic view's state, for scripts that play it: nil when closed, else its phase ("loading", "starting", "box",
--- "moving", "cleaning", "clean"), its stage camera, box and the cleaning progress.
function Corner.relicView()
    return relic
end

--- Whether the layout controls show, and which piece is picked.
function Corner.inLayout()
    return layout ~= nil and layout.ready == true, layout and layout.current
end

-- The floor and its furniture

local function furnish(made)
    for _, piece in ipairs(FURNITURE) do
        room:place(piece.template, piece.kind, room.floor, piece.size, 0, piece.at, function(item)
            if made ~= visit then
                Engine.Object.Destroy(item.gameObject)
                return
            end
            pieces[piece.name] = item
        end)
    end
end

--- Sets the corner's floor up and places its furniture, for `heroTable` (Logic.Hero).
function Corner.start(heroTable)
    visit = visit + 1
    hero = heroTable
    local object = corner()
    if not object then
        Log.error("The yard has no corner to furnish")
        return
    end
    local floor = object.transform:Find("Floor"):GetComponent(SceneLayout.SceneLayoutFloor)
    room = Room.new(object:GetComponent(SceneLayout.SceneLayoutMoveMgr), floor)
    floor:SetSize(FLOOR_SIZE, CELL)
    local made = visit
    room:loadBlocks(function()
        if made == visit then
            furnish(made)
        end
    end)
end

function Corner.stop()
    Corner.closeLayout()
    Corner.closeRelic()
    visit = visit + 1
    for name, item in pairs(pieces) do
        if Engine.IsAlive(item) then
            Engine.Object.Destroy(item.gameObject)
        end
        pieces[name] = nil
    end
    hero, room = nil, nil
    for _, piece in ipairs(FURNITURE) do
        Assets.release(piece.template)
    end
    for _, name in ipairs({"RedBlock", "GreenBlock", "PanelLayout", "PanelRoomHandle"}) do
        Assets.release(name)
    end
end

return Corner
