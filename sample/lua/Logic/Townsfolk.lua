-- The townsfolk: a few players about the town's streets, some standing, some walking up and down a street. All are
-- copies of one template, so they share its meshes and materials; each carries a level group at another player's
-- distances, so that those far from the camera switch to a lower level as the hero walks.
local Assets = require("Common.Assets")

local Townsfolk = {}

local TEMPLATE = "Townsfolk"
local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion

-- Where each stands, facing `yaw`; a walker goes `walk` metres along his heading and back, at `speed` m/s.
local FOLK = {
    {name = "Ilse", x = 1, z = 309, yaw = 200},
    {name = "Bram", x = -1, z = 318, yaw = 90, walk = 8, speed = 1.4},
    {name = "Oda", x = 5, z = 312, yaw = 0, walk = 14, speed = 1.2},
    {name = "Teun", x = 0.8, z = 352, yaw = 180},
    {name = "Wil", x = -0.8, z = 376, yaw = 180, walk = 10, speed = 1.3},
    {name = "Mara", x = 0.6, z = 392, yaw = 160},
}

local folk = {}
local clock = 0
local loading = false

local function place(person, object)
    local heading = Quaternion.Euler(0, person.yaw, 0)
    local start = Vector3.New(person.x, 0, person.z)
    object.name = TEMPLATE .. "_" .. person.name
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
    if loading or #folk > 0 then
        return
    end
    loading = true
    clock = 0
    Assets.load(TEMPLATE, function(template)
        if not loading then
            return
        end
        loading = false
        if not template then
            require("Common.Log").error("There is no resource " .. TEMPLATE)
            return
        end
        for _, person in ipairs(FOLK) do
            place(person, Engine.Object.Instantiate(template))
        end
        UpdateBeat:Add(update)
    end)
end

--- Takes the townsfolk away, and lets their template go.
function Townsfolk.stop()
    UpdateBeat:Remove(update)
    for _, one in ipairs(folk) do
        if Engine.IsAlive(one.object) then
            Engine.Object.Destroy(one.object)
        end
    end
    folk, loading = {}, false
    Assets.release(TEMPLATE)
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
