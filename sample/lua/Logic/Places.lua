-- The yard's marked places: rings on the ground that do something when the hero steps on one. The blue gate at the
-- yard's back leads into the streamed town, and the one behind the town's entrance back to the yard; on the gold mark
-- by the path the yard's cut-scene plays, while the hero takes no orders and the HUD is hidden, and once it is over
-- he is back in play where he stood. The teal and violet marks by the corner on the yard's east side open its layout
-- and its relic table (Logic/Corner). A place does its work once for each time he steps on it.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local Corner = require("Logic.Corner")
local Hud = require("Logic.Hud")
local Town = require("Logic.Town")

local Places = {}

local Vector3 = Engine.Vector3
local REACH = 1.2         -- How near its middle the hero must stand to be on a place.
-- How far from its middle he must go to be off it again: a hero who stopped on its rim and sways there has not left.
local LEAVE = REACH + 0.3
local CUT = "CutsceneYard"
local CUT_AHEAD = Vector3.New(-0.8, 0, 2.5)  -- Where the cut-scene stands from the mark, as it was made.
-- On a crossing behind the entrance and off the main street, where a walk through the town does not pass.
local TOWN_GATE = Town.ENTRANCE + Vector3.New(-5, 0, -10)

-- Each place: its template, where it stands, and what stepping on it does.
local PLACES = {
    {name = "Gate", at = Vector3.New(0, 0, -20), step = "toTown"},
    {name = "CutsceneMark", at = Vector3.New(-4, 0, -1), step = "cutscene"},
    {name = "Gate", at = TOWN_GATE, step = "toYard"},
    {name = "LayoutMark", at = Corner.LAYOUT_MARK, step = "layout"},
    {name = "RelicMark", at = Corner.RELIC_MARK, step = "relic"},
}

local hero      -- The hero's table (Logic.Hero).
local spawn     -- Where he stands again when he comes back from the town.
local marks = {}
local visit = 0
local role      -- The holder of his cut-scene model, made once he first needs it.
local playing   -- The cut-scene's object and director while it plays.

--- Where the places stand, and which is which, for scripts that walk there.
Places.list = PLACES

--- Whether the hero is in the town.
Places.inTown = false

local function groundAt(at)
    local found, hit = Engine.Physics.Raycast(at + Vector3.New(0, 30, 0), Vector3.New(0, -1, 0), nil, 60)
    return found and hit.point.y or at.y
end

local function over()
    local object = playing.object
    playing = nil
    if Engine.IsAlive(object) then
        Engine.Object.Destroy(object)
    end
    Assets.release(CUT)
    Hud.setShown(true)
    if hero then
        hero:hold(false)
    end
    Log.info("The cut-scene is over")
end

-- The cut-scene casts the player's own model in his role: a holder whose first child is the model, given to the
-- camera rig, which shows it while it plays.
local function withRole(done)
    if Engine.IsAlive(role) then
        done()
        return
    end
    local made = visit
    local holder = Engine.GameObject.New("HeroView")
    Assets.instantiate("HeroCut", holder.transform, function(model)
        if made ~= visit then
            Engine.Object.Destroy(holder)
            return
        end
        model.name = "HeroMale"
        holder:SetActive(false)
        Engine.GameObject.Find("CameraRig"):GetComponent(BraskEngine.PlayerCameraController):AddTimelineRoleObj(holder)
        role = holder
        done()
    end)
end

local steps = {}

function steps.cutscene(place)
    if playing then
        return
    end
    playing = {}
    hero:hold(true)
    Hud.setShown(false)
    local made = visit
    withRole(function()
        CutsceneManager.play(CUT, place.at + CUT_AHEAD, function(object, director)
            if made ~= visit then
                Engine.Object.Destroy(object)
                return
            end
            playing = {object = object, director = director}
            Log.info("The cut-scene plays")
        end)
    end)
end

steps.layout = Corner.openLayout
steps.relic = Corner.openRelic

function steps.toTown()
    Town.enter(hero.object, function()
        Places.inTown = true
        Hud.setPlace("town")
    end)
end

function steps.toYard()
    Town.leave()
    Places.inTown = false
    Hud.setPlace("yard")
    hero.transform.position = spawn
end

function Places.update()
    if playing and playing.director and playing.director.state ~= Engine.PlayState.Playing then
        over()
    end
    if not hero or not Engine.IsAlive(hero.object) then
        return
    end
    local position = hero.transform.position
    for _, mark in ipairs(marks) do
        local distance = Vector3.New(position.x - mark.at.x, 0, position.z - mark.at.z).magnitude
        if distance <= REACH and not mark.on and not playing then
            Log.info("The hero steps on the " .. mark.place.name .. " for " .. mark.place.step)
            steps[mark.place.step](mark.place)
        end
        mark.on = distance <= REACH or (mark.on and distance <= LEAVE)
    end
end

--- Marks the places for `heroTable` (Logic.Hero), who comes back from the town to `spawnPosition`.
function Places.start(heroTable, spawnPosition)
    visit = visit + 1
    hero, spawn = heroTable, spawnPosition
    local made = visit
    for _, place in ipairs(PLACES) do
        Assets.instantiate(place.name, nil, function(object)
            if made ~= visit then
                Engine.Object.Destroy(object)
                return
            end
            local at = Vector3.New(place.at.x, groundAt(place.at), place.at.z)
            object.transform.position = at
            -- The hero may already stand on it, as he does when he comes back: that is no step on it.
            local position = hero.transform.position
            local on = Vector3.New(position.x - at.x, 0, position.z - at.z).magnitude <= REACH
            marks[#marks + 1] = {place = place, object = object, at = at, on = on}
        end)
    end
    UpdateBeat:Add(Places.update)
end

function Places.stop()
    visit = visit + 1
    UpdateBeat:Remove(Places.update)
    if playing then
        if Engine.IsAlive(playing.object) then
            Engine.Object.Destroy(playing.object)
        end
        Assets.release(CUT)
        Hud.setShown(true)
    end
    for _, mark in ipairs(marks) do
        if Engine.IsAlive(mark.object) then
            Engine.Object.Destroy(mark.object)
        end
    end
    if Engine.IsAlive(role) then
        Engine.Object.Destroy(role)
    end
    if Places.inTown then
        Town.leave()
        Hud.setPlace("yard")
    end
    hero, spawn, role, playing, marks, Places.inTown = nil, nil, nil, nil, {}, false
    for _, name in ipairs({"Gate", "CutsceneMark", "LayoutMark", "RelicMark", "HeroCut"}) do
        Assets.release(name)
    end
end

return Places
