-- Two lanterns that drift round a point of the yard. The gameplay facade keeps them on the ground as they go, one
-- of them a frame; a lantern that the screen's centre aims at glows, and goes dark two seconds later.
local Assets = require("Common.Assets")

local Lanterns = {radius = 2}  -- metres from the point they drift round

local SPEED = 0.5  -- radians a second
local AIM_EVERY, GLOW_FOR = 0.25, 2
local AIM_SIZE, AIM_REACH, AIM_SHOW = 160, 40, 20
local PROP = Engine.Layers.NameToLayer("Prop")

local centre
local lanterns = {}
local sinceAim = 0

local function dim(lantern)
    lantern.lit = false
    if Engine.IsAlive(lantern.glow) then
        lantern.glow:SetActive(false)
    end
end

local function light(lantern)
    if lantern.lit then
        return
    end
    lantern.lit = true
    lantern.glow:SetActive(true)
    PerfTuner.DelayInvoke(GLOW_FOR, PerfTuner_DelayInvokeCb(dim, lantern))
end

-- What the screen's centre aims at, seen from the camera.
local function aim()
    local camera = Engine.Camera.main
    if not camera then
        return
    end
    local hits = PerfTuner.RaycastBySpecialPoint(camera.transform.position, AIM_SIZE, AIM_SIZE, AIM_REACH, AIM_SHOW,
                                                 PROP, Engine.Layers.GetMask({"Prop", "Terrain", "Floor"}))
    for _, hit in ipairs(hits or {}) do
        if hit:IsTargetObj() then
            for _, lantern in ipairs(lanterns) do
                if hit.m_go == lantern.object then
                    light(lantern)
                end
            end
        end
    end
end

function Lanterns.update(deltaTime)
    for index, lantern in ipairs(lanterns) do
        if Engine.IsAlive(lantern.object) then
            local angle = Engine.Time.time * SPEED + index * math.pi
            PerfTuner.TranslateGameObjectXZ(lantern.object, centre.x + Lanterns.radius * math.cos(angle),
                                            centre.z + Lanterns.radius * math.sin(angle))
        end
    end
    sinceAim = sinceAim + deltaTime
    if sinceAim >= AIM_EVERY then
        sinceAim = 0
        aim()
    end
end

--- Sets the lanterns drifting round `around` (a vector).
function Lanterns.start(around)
    centre = around
    PerfTuner.InitPhysicsInfo("Water", "Terrain|Floor", 0.15, "Terrain|Floor")
    for index = 1, 2 do
        Assets.instantiate("YardLantern", nil, function(object)
            object.transform.position = Engine.Vector3.New(around.x + Lanterns.radius, around.y + 3, around.z)
            lanterns[index] = {object = object, glow = object.transform:Find("Glow").gameObject, lit = false}
            PerfTuner.AddRaycastGameObject(object)
        end)
    end
    UpdateBeat:Add(Lanterns.update)
end

--- Moves the point that they drift round.
function Lanterns.moveTo(around)
    centre = around
end

function Lanterns.stop()
    UpdateBeat:Remove(Lanterns.update)
    for _, lantern in ipairs(lanterns) do
        PerfTuner.RemoveRaycastGameObject(lantern.object)
        if Engine.IsAlive(lantern.object) then
            Engine.Object.Destroy(lantern.object)
        end
    end
    lanterns = {}
    Assets.release("YardLantern")
end

--- The lanterns, each {object, glow, lit}, as far as they have been made.
function Lanterns.list()
    return lanterns
end

return Lanterns
