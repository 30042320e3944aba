-- The townsfolk: a few players about the town's streets, some standing, some walking up and down a street. They are
-- copies of three templates that differ only in the coat, so they share the meshes and materials; each carries a
-- level group at another player's distances, so that those far from the camera switch to a lower level as the hero
-- walks.
local Assets = require("Common.Assets")

local Townsfolk = {}

local KINDS = {"Townsfolk", "TownsfolkGreen", "TownsfolkBlue"}
local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion

-- Where each of a kind stands, facing `yaw`; a walker goes `walk` metres along his heading and back, at `speed` m/s.
local FOLK = {
    {name = "Ilse", kind = "TownsfolkGreen", x = 1, z = 309, yaw = 200},
    {name = "Bram", kind = "Townsfolk", x = -4, z = 320, yaw = 90, walk = 8, speed = 1.4},
    {name = "Oda", kind = "TownsfolkBlue", x = 5, z = 312, yaw = 0, walk = 14, speed = 1.2},
    {name = "Teun", kind = "TownsfolkBlue", x = 0.8, z = 352, yaw = 180},
    {name = "Wil", kind = "TownsfolkGreen", x = -0.8, z = 376, yaw = 180, walk = 10, speed = 1.3},
    {name = "Mara", kind = "Townsfolk", x = 0.6, z = 392, yaw = 160},
}

local folk = {}
local clock = 0
local loading = 0  -- The templates still to come.
local round = 0  -- Counts the starts, so that a template that comes after a stop places nobody.

local function place(person, object)
    local heading = Quaternion.Euler(0, person.yaw, 0)
    local start = Vector3.New(person.x, 0, person.z)
    object.name = person.kind .. "_" .. person.name
    object.transform:SetPositionAndRotation(start, heading)
    folk[#folk + 1] = {person = person, object = object, transform = object.transform, start = start,
                       forward = heading * Vector3.New(0, 0, 1), heading = heading,
                       back = Quaternion.Euler(0, person.yaw + 180, 0),
                       animator = object:GetComponent(Engine.Animator)}
end

-- A walker goes out along his heading and back again, turning at each end.
local function update(deltaTime)
    clock = clock + deltaTime
    for _, one in ipairs(folk) do
        local person = one.person
        if person.walk and Engine.IsAlive(one.object) then
            local lap = 2 * person.walk / person.speed
            local at = (clock % lap) / lap * 2
            local out = at <= 1
            local along = person.walk * (out and at or 2 - at)
            one.transform:SetPositionAndRotation(one.start + one.forward * along, out and one.heading or one.back)
            if one.animator then
                one.animator:SetFloat("Speed", person.speed)
            end
        end
    end
end

--- Puts the townsfolk in the town's streets; they walk until `stop()`.
function Townsfolk.start()
    if loading > 0 or #folk > 0 then
        return
    end
    loading, clock, round = #KINDS, 0, round + 1
    local thisRound = round
    UpdateBeat:Add(update)
    for _, kind in ipairs(KINDS) do
        Assets.load(kind, function(template)
            if thisRound ~= round or loading == 0 then
                return
            end
            loading = loading - 1
            if not template then
                require("Common.Log").error("There is no resource " .. kind)
                return
            end
            for _, person in ipairs(FOLK) do
                if person.kind == kind then
                    place(person, Engine.Object.Instantiate(template))
                end
            end
        end)
    end
end

--- Takes the townsfolk away, and lets their templates go.
function Townsfolk.stop()
    UpdateBeat:Remove(update)
    for _, one in ipairs(folk) do
        if Engine.IsAlive(one.object) then
            Engine.Object.Destroy(one.object)
        end
    end
    folk, loading = {}, 0
    for _, kind in ipairs(KINDS) do
        Assets.release(kind)
    end
end

--- The townsfolk's copies, in the order of their places.
function Townsfolk.objects()
    local found = {}
    for _, one in ipairs(folk) do
        found[#found + 1] = one.object
    end
    return found
end

return Townsfolk
