-- The look of the day on the day-night stage: each frame the sun's angle on its path picks the two key lights of the
-- stage's light rotator around it, and their blend colours the sun, sets its strength and tints the sky and its
-- clouds, whose sun disc follows the sun. The day-night manager turns the sun; this only colours what it turns.
-- luacheck: read globals LightRotator

local DayNightLook = {}

--- The colour `share` of the way from `a` to `b`.
local function mix(a, b, share)
    return Engine.Color.New(a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share, 1)
end
DayNightLook.mix = mix

--- The sun's angle, in degrees from 0 to 360, as the manager set it: -90 at midnight, 0 at six, 90 at noon.
local function sunAngle(sun)
    local forward = sun.parent:InverseTransformDirection(sun.forward)
    return math.deg(math.atan2(-forward.y, forward.z)) % 360
end

--- The keys before and after an angle, sorted by angle, and how far the angle lies from the first to the second.
local function around(keys, angle)
    local count = #keys
    for i = 1, count do
        local after = keys[i % count + 1]
        local from, to = keys[i].angle, after.angle
        local span = (to - from) % 360
        local gone = (angle - from) % 360
        if span == 0 or gone <= span then
            return keys[i], after, span == 0 and 0 or gone / span
        end
    end
    return keys[1], keys[1], 0
end
DayNightLook.around = around

function DayNightLook.update(look)
    local rotator, sky = look.rotator, look.sky
    if not Engine.IsAlive(rotator) or not Engine.IsAlive(rotator.mainLight) then
        DayNightLook.detach(look)
        return
    end
    local light = rotator.mainLight
    local before, after, share = around(rotator.circleLight, sunAngle(light.transform))
    light.color = mix(before.lightColor, after.lightColor, share)
    light.intensity = before.lightIntensity + (after.lightIntensity - before.lightIntensity) * share
    rotator.skyTopColor = mix(before.skyTopColor, after.skyTopColor, share)
    rotator.skyBottomColor = mix(before.skyBottomColor, after.skyBottomColor, share)
    if Engine.IsAlive(sky) then
        sky:SetColor("_SkyTopColor", rotator.skyTopColor)
        sky:SetColor("_SkyBottomColor", rotator.skyBottomColor)
        sky:SetColor("_CloudInsideCol", mix(before.cloudInsideColor, after.cloudInsideColor, share))
        sky:SetColor("_CloudEdgeCol", mix(before.cloudEdgeColor, after.cloudEdgeColor, share))
        local day = before.dayContribution + (after.dayContribution - before.dayContribution) * share
        sky:SetFloat("_DayContribution", day)
        local toSun = light.transform.forward
        sky:SetVector("_CustomLightDir", Engine.Vector4.New(-toSun.x, -toSun.y, -toSun.z, 0))
    end
end

--- Starts colouring a stage that carries a light rotator. Gives the handle that `detach` takes.
function DayNightLook.attach(stage)
    local look = {rotator = stage:GetComponent(LightRotator), sky = Engine.RenderSettings.active.skybox}
    UpdateBeat:Add(DayNightLook.update, look)
    DayNightLook.update(look)
    return look
end

function DayNightLook.detach(look)
    UpdateBeat:Remove(DayNightLook.update, look)
end

return DayNightLook
