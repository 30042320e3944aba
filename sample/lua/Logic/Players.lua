-- The other players, as the server reports them five times a second, each with a name plate and a health bar, which
-- the GPU HUD draws. The hero's own place goes to the server at the same pace. Their copies come from an object cache,
-- which parks those who leave for those who come next, and goes with the hero. Each wears a low face, baked for him
-- while he is among the nearest (Logic.PlayerFaces).
local Assets = require("Common.Assets")
require("Logic.Network")
local PlayerFaces = require("Logic.PlayerFaces")

local Players = {}

local WELCOME, STAND, PLAYERS = 2000, 2003, 2101
local REPORT_EVERY = 0.2
local PLATE_HEIGHT = 1.95
local FOLLOW = 6  -- How fast a copy closes on its reported place, each second.

local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion

local plateKind  -- The GpuHudAsset of the plates, once loaded.
local copies  -- The LRUGoCache, while the hero stands in the yard.
local others = {}
local ownId
local hero
local sinceReport = 0

-- Each line is "ID NAME X Z YAW HEALTH", and a name may hold blanks.
local function parse(body)
    local found = {}
    for line in tostring(body):gmatch("[^\n]+") do
        local words = {}
        for word in line:gmatch("%S+") do
            words[#words + 1] = word
        end
        local count = #words
        if count >= 6 then
            found[words[1]] = {name = table.concat(words, " ", 2, count - 4), x = tonumber(words[count - 3]),
                               z = tonumber(words[count - 2]), yaw = tonumber(words[count - 1]),
                               health = tonumber(words[count])}
        end
    end
    return found
end

local function groundAt(x, z)
    local found, hit = Engine.Physics.Raycast(Vector3.New(x, 20, z), Vector3.New(0, -1, 0), nil, 40)
    return found and hit.point.y or 0
end

local function makePlate(report)
    local plate = GpuHudDataAccessor.New(plateKind, 0)
    plate:GetStyle("name").Text = report.name
    plate:GetStyle("shadow").Text = report.name
    plate:GetStyle("hp").Percent = report.health / 100
    plate:RebuildShaderData()
    return plate
end

local function spawn(id, report)
    local other = {report = report, pending = true}
    others[id] = other
    copies:GetGameObject("Other", function(object)
        if not object then
            return
        end
        if others[id] ~= other then
            copies:RecycleGameObject(object)
            return
        end
        -- The cache hands its copies out under its own root; each stands on his own, so that what a skill places at
        -- its caster's root, such as a ground ring, is placed at him.
        object.transform:SetParent(nil, true)
        other.object, other.transform, other.animator = object, object.transform, object:GetComponent(Engine.Animator)
        other.transform.position = Vector3.New(report.x, groundAt(report.x, report.z), report.z)
        PlayerFaces.enter(id, object)
    end, nil, false, false)
end

local function remove(id)
    local other = others[id]
    others[id] = nil
    PlayerFaces.leave(id, other.object)
    if Engine.IsAlive(other.object) then
        copies:RecycleGameObject(other.object)
    end
    if other.plate then
        other.plate:Dispose()
    end
end

local function onPlayers(body)
    if not hero then
        return
    end
    local reported = parse(body)
    for id, report in pairs(reported) do
        if id ~= ownId then
            if others[id] then
                others[id].report = report
            else
                spawn(id, report)
            end
        end
    end
    for id in pairs(others) do
        if not reported[id] then
            remove(id)
        end
    end
end

-- The plate floats over his head while he is ahead of the camera, which looks from `eye` along `forward`. The
-- health is written only when it changes.
local function placePlate(other, place, eye, forward)
    if not other.plate then
        other.plate, other.health, other.shown = makePlate(other.report), other.report.health, false
    end
    local plate = other.plate
    local headY = place.y + PLATE_HEIGHT
    local ahead = forward.x * (place.x - eye.x) + forward.y * (headY - eye.y) + forward.z * (place.z - eye.z) > 0
    if ahead ~= other.shown then
        other.shown = ahead
        if ahead then plate:SetOnScreen() else plate:SetOffScreen() end
    end
    if not ahead then
        return
    end
    if other.report.health ~= other.health then
        other.health = other.report.health
        plate:GetStyle("hp").Percent = other.health / 100
        plate:RebuildShaderData()
    end
    plate.Position = Vector3.New(place.x, headY, place.z)
    plate:RefreshPosition()
end

-- Closes on the reported place and heading, and returns where he now stands. With a crowd about, all that is done
-- here is paid for each of them in every frame: each value is read from the engine once, and no more tables are made
-- than the engine is given.
local function follow(other, deltaTime, closing)
    local transform = other.transform
    local report = other.report
    -- The ground under a reported place, and the heading, are found once, not in every frame until the next report.
    if not report.place then
        report.place = Vector3.New(report.x, groundAt(report.x, report.z), report.z)
        report.heading = Quaternion.Euler(0, report.yaw, 0)
    end
    local before = transform.position
    local place = Vector3.Lerp(before, report.place, closing)
    transform:SetPositionAndRotation(place, Quaternion.Slerp(transform.rotation, report.heading, closing))
    if other.animator and deltaTime > 0 then
        local x, z = place.x - before.x, place.z - before.z
        other.animator:SetFloat("Speed", math.sqrt(x * x + z * z) / deltaTime)
    end
    return place
end

function Players.update(deltaTime)
    local camera = Engine.Camera.main
    local view = camera and plateKind and camera.transform
    local eye, forward = view and view.position, view and view.forward
    local closing = math.min(1, deltaTime * FOLLOW)
    for _, other in pairs(others) do
        if Engine.IsAlive(other.object) then
            local place = follow(other, deltaTime, closing)
            if view then
                placePlate(other, place, eye, forward)
            end
        end
    end
    sinceReport = sinceReport + deltaTime
    if hero and sinceReport >= REPORT_EVERY then
        sinceReport = 0
        local place = hero.transform.position
        Network.send(STAND, ("%.2f %.2f %.0f"):format(place.x, place.z, hero.transform.eulerAngles.y))
    end
end

--- Starts showing the others, and reporting where `ownHero` (a transform) stands.
function Players.start(ownHero)
    hero = ownHero
    copies = LRUGoCache.New("OtherPlayers", 1, false, true)
    UpdateBeat:Add(Players.update)
    PlayerFaces.start(ownId, ownHero)
    Assets.load("NamePlate", function(asset) plateKind = asset end)
end

-- The server welcomes a player as soon as he connects, long before he stands in the yard.
Network.listen(WELCOME, function(body) ownId = tostring(body) end)
Network.listen(PLAYERS, onPlayers)

function Players.stop()
    UpdateBeat:Remove(Players.update)
    for id in pairs(others) do
        remove(id)
    end
    PlayerFaces.stop()
    if copies then
        copies:Destroy()
    end
    hero, plateKind, copies = nil, nil, nil
    Assets.release("NamePlate")
end

--- The copy that stands for the player or wanderer `id`, once it is there.
function Players.object(id)
    local other = others[id]
    return other and other.object
end

--- The copies of the others that stand in the yard now.
function Players.objects()
    local found = {}
    for _, other in pairs(others) do
        if other.object then
            found[#found + 1] = other.object
        end
    end
    return found
end

function Players.count()
    local count = 0
    for _, other in pairs(others) do
        if other.object then
            count = count + 1
        end
    end
    return count
end

return Players
