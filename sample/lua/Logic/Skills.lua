-- The hero's skills: the client's skill cache is filled from the table "skillPlayDataTable" when the scripts start, and
-- each character that casts gets a skill host whose events come here as (event id, data, skill guid).
require("Common.TableManager")
local Log = require("Common.Log")

local Skills = {}

Skills.STRIKE = 1001
Skills.CHARGE = 1002
Skills.SPARK = 1003
Skills.SPARK_EFFECT = "Art/Fx/Resources/Strike_fx.prefab"
-- A skill of moves and flights: its groups dash, fly a bolt straight, on an arc and through way points, throw a rock,
-- close in, leap and sweep an effect past the caster.
Skills.VOLLEY = 1010
Skills.VOLLEY_GROUPS = {dash = 1, bolt = 2, arc = 3, throw = 4, weave = 5, astray = 6, close = 7, leap = 8, sweep = 9}
-- Ground indicators (groups 1 circle, 2 line, 3 sector); a bullet; rays (1) and a sweeping blade (2); an effect burst;
-- a hit flash and a death (1 dissolve and sink, 2 swapped dissolve material) for the character that is hit.
Skills.MARK = 1101
Skills.SHOT = 1102
Skills.SWEEP = 1103
Skills.BURST = 1104
Skills.FLASH = 1105
Skills.DEATH = 1106
-- Sounds and a timeline: a clip played at a point (group 1), an Orvane event on the caster stopped at its track's end
-- (2), a timeline scrubbed with its track (3), and a run of six hits (4). Each group marks its timed moments with an
-- attack event.
Skills.RESOUND = 1201
Skills.RESOUND_GROUPS = {ping = 1, swing = 2, mover = 3, clash = 4}
-- The camera's skills: a shake, a virtual camera's span, a field of view with a zoom, a barrier that clears walls from
-- the view, a narrowed camera turn and an effect magnified by the server's percent.
Skills.LENS = 1301
Skills.LENS_GROUPS = {shake = 1, span = 2, distance = 3, barrier = 4, scope = 5, magnify = 6}

local listeners = {}

local Event = SkillsEditor.SkillConstEvent
local Vector3 = Engine.Vector3
local SOLID = bit.bnot(bit.lshift(1, 8))  -- All layers but the player's.
local REACH = 0.35  -- How close a wall may come.

-- What each caster's skills told the game last: where its animation would put it (201), where its flights arrived
-- (401, 803) and their direction there (400). Vectors and quaternions come as tables.
Skills.reports = setmetatable({}, {__mode = "k"})

local function report(object, key, value)
    local reports = Skills.reports[object]
    if not reports then
        reports = {attacks = 0}
        Skills.reports[object] = reports
    end
    reports[key] = value
    return reports
end

-- The game's rule for a skill's move (202): the caster goes toward the position the skill asks for, as far as no wall
-- stops it. A refused share is not made up later; the skill asks from wherever the caster stands.
local function moveCaster(object, wanted)
    local transform = object.transform
    local from = transform.position
    local way = Vector3.New(wanted.x - from.x, wanted.y - from.y, wanted.z - from.z)
    local distance = way.magnitude
    if distance < 1e-6 then
        return
    end
    local direction = way / distance
    local chest = from + Vector3.New(0, 1.0, 0)
    local blocked, hit = Engine.Physics.Raycast(chest, direction, nil, distance + REACH, SOLID)
    if blocked then
        distance = math.max(0, hit.distance - REACH)
    end
    transform.position = from + direction * distance
end

-- The game's answer to a skill's camera distance (1000): the zoom goes to the distance asked for, and after the reset
-- delay the zoom and the field of view go back to what they were when it was asked.
local resetting
local function resetCamera(deltaTime)
    resetting.left = resetting.left - deltaTime
    if resetting.left > 0 then
        return
    end
    UpdateBeat:Remove(resetCamera)
    local back = resetting
    resetting = nil
    if Engine.IsAlive(back.camera) then
        back.camera.fieldOfView = back.fov
    end
    if Engine.IsAlive(back.zoom) then
        back.zoom:SetToTargetDist(back.distance, nil)
    end
end

local function cameraDistance(_, values)
    local distance, resetDelay = values[1], values[3]
    local camera = Engine.Camera.main
    local zoomObject = Engine.GameObject.Find("Img_ZoomScene")
    local zoom = zoomObject and zoomObject:GetComponent(BraskEngine.BaseCameraZoom)
    if not Engine.IsAlive(camera) or not Engine.IsAlive(zoom) then
        return
    end
    if not resetting then
        resetting = {camera = camera, zoom = zoom, fov = camera.fieldOfView, distance = zoom.Distance}
        UpdateBeat:Add(resetCamera)
    end
    resetting.left = resetDelay
    if distance ~= 0 then
        zoom:SetToTargetDist(distance, nil)
    end
end

local rules = {
    [Event.SET_CAMERA_DISTANCE] = cameraDistance,
    [Event.ANIMATOR_MOVE_EVENT] = function(object, position) report(object, "root", position) end,
    [Event.LERP_MOVE_EVENT] = moveCaster,
    [Event.ATTACK_EVENT] = function(object)
        local reports = report(object, "attacked", true)
        reports.attacks = reports.attacks + 1
    end,
    [Event.TRAJECTORY_DIRECTION_EVENT] = function(object, rotation) report(object, "direction", rotation) end,
    [Event.TRAJECTORY_OVER_EVENT] = function(object, point)
        report(object, "arrived", point)
        Log.info(("A flight arrived at (%.2f, %.2f, %.2f)"):format(point.x, point.y, point.z))
    end,
    [Event.THROWN_ARRIVE] = function(object, point)
        report(object, "landed", point)
        Log.info(("A throw landed at (%.2f, %.2f, %.2f)"):format(point.x, point.y, point.z))
    end,
}

--- Fills the skill cache; the client logs how much memory the parsed skills took.
function Skills.load()
    SkillsEditor.Framework.SkillPlayConfigLoader.New():Load()
end

--- Gives the character's object a skill host, and returns it.
function Skills.host(object)
    local host = object:GetComponent(SkillsEditor.SkillSystem)
    if not Engine.IsAlive(host) then
        host = object:AddComponent(SkillsEditor.SkillSystem)
        host.OnEvents = function(id, data, guid)
            local rule = rules[id]
            if rule then
                rule(object, data)
            end
            for _, listener in ipairs(listeners) do
                listener(id, data, guid)
            end
        end
    end
    return host
end

--- `listener(id, data, guid)` hears every skill event of the hosts made here.
function Skills.listen(listener)
    listeners[#listeners + 1] = listener
end

function Skills.unlisten(listener)
    for i, known in ipairs(listeners) do
        if known == listener then
            table.remove(listeners, i)
            return
        end
    end
end

Skills.listen(function(id, _, guid)
    if id == SkillsEditor.SkillConstEvent.TIME_GROUP_NOT then
        Log.info("Skill " .. tostring(guid) .. " has no such action group")
    end
end)

return Skills
