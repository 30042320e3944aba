-- The day in the yard. A clock of `dayMinutes` minutes of play a day turns the sun on its path; the light rotator's
-- key lights, by the sun's angle, colour the sun, the sky, the fog and the water's reflection, and say how much of the
-- day's light the ambient light and the probes keep. Below the horizon the same light is the moon, dim and blue. The
-- lamps round the pond light at dusk and go out at dawn, the reeds on the shore bend away from the hero, and the
-- barrel on the pond is kept from drifting ashore. The hero and the others are lit from the yard's probes, which stay
-- off but for the moment in which the characters sample them: a renderer drawn with probe constants of its own is
-- batched with no other. The pond mirrors the yard while it is in sight.
-- luacheck: read globals LightRotator MWPlaneReflection MWPlaneReflectionVolume ZeravSHL2Character

local DayNightLook = require("Logic.DayNightLook")
local Players = require("Logic.Players")

local YardDay = {
    dayMinutes = 8,  -- minutes of play in a day
    hour = 10.28,  -- the clock, from 0 to 24
}

local Color, Vector3, Quaternion = Engine.Color, Engine.Vector3, Engine.Quaternion
local mix, around = DayNightLook.mix, DayNightLook.around

local LAMPS_ON = 0.5  -- the lamps light when the day's share of light falls below this
local MOON = {color = Color.New(0.55, 0.65, 0.95, 1), intensity = 0.35, rise = 12}  -- rise: degrees to full light
local NIGHT_AMBIENT = {sky = Color.New(0.11, 0.14, 0.24, 1), equator = Color.New(0.08, 0.1, 0.16, 1),
                       ground = Color.New(0.05, 0.05, 0.07, 1)}
local NIGHT_PROBES = {0.28, 0.32, 0.5}  -- what the probes keep of their noon at night, by channel
local FOG_OPACITY, FOG_STEP = 0.45, 0.01  -- the height fog's thickest, and the change of colour worth passing on
local PROBE_STEP = 0.02  -- the probes are re-blended once the day's share has moved this far
local RELIGHT_EVERY = 0.5  -- seconds between two samples of the probes for the characters
-- Metres that the barrel may drift from its mooring, and the speed at which it is drawn back.
local BARREL_REACH, BARREL_PULL = 3, 0.6

local day  -- while the hero stands in the yard: the scene's objects and the last values applied

local function find(path)
    local object = Engine.GameObject.Find(path)
    return object and object.transform
end

local function scaled(color, by)
    return Color.New(color.r * by[1], color.g * by[2], color.b * by[3], 1)
end

-- The noon probes, copied once, and the lamps' glows.
local function collect()
    local found = {lamps = {}, noon = {}}
    local root = find("Day")
    if not root then
        return found
    end
    found.rotator = root:GetComponent(LightRotator)
    found.probes = root.gameObject:GetComponentInChildren(Engine.LightProbeGroup, true)
    if found.probes then
        for index, probe in ipairs(found.probes.bakedProbes) do
            local copy = {}
            for k, c in ipairs(probe.coefficients) do
                copy[k] = Color.New(c.r, c.g, c.b, c.a)
            end
            found.noon[index] = copy
        end
    end
    local lamps = find("Day/Lamps")
    if lamps then
        for index = 0, lamps.childCount - 1 do
            found.lamps[#found.lamps + 1] = lamps:GetChild(index):Find("Glow").gameObject
        end
    end
    found.bender = find("Day/PondGrass/Bender")
    local barrel = find("Day/Barrel")
    if barrel then
        found.barrel, found.body, found.mooring = barrel, barrel:GetComponent(Engine.Rigidbody), barrel.position
    end
    local water = find("Water")
    found.surface = water and water:GetComponent(Engine.Renderer)
    found.water = found.surface and found.surface.material
    local reflection = find("Water/Reflection")
    found.reflection = found.water and reflection and reflection:GetComponent(MWPlaneReflection)
    if found.reflection then
        -- The reflection's picture goes to the surface's own material, which the day colours.
        water:GetComponent(MWPlaneReflectionVolume).RenderMat = found.water
    end
    return found
end

local function blendProbes(share)
    if not day.probes or (day.probeShare and math.abs(share - day.probeShare) < PROBE_STEP) then
        return
    end
    day.probeShare = share
    local night = {NIGHT_PROBES[1] + (1 - NIGHT_PROBES[1]) * share, NIGHT_PROBES[2] + (1 - NIGHT_PROBES[2]) * share,
                   NIGHT_PROBES[3] + (1 - NIGHT_PROBES[3]) * share}
    local blended = {}
    for index, noon in ipairs(day.noon) do
        local probe = Engine.SphericalHarmonics.New()
        local coefficients = {}
        for k, c in ipairs(noon) do
            coefficients[k] = scaled(c, night)
        end
        probe.coefficients = coefficients
        blended[index] = probe
    end
    day.probes.bakedProbes = blended
    day.probes:MarkChanged()
    day.sinceRelight = RELIGHT_EVERY
end

-- The character's probe component, once it has started: it gathers the character's renderers at its start, and
-- asked to sample before that it finds none and switches itself off.
local function probeLit(object)
    local probed = object:GetComponent(ZeravSHL2Character)
    if not probed then
        probed = object:AddComponent(ZeravSHL2Character)
        -- Sampled here alone, while the probes are on.
        probed.updateThresh = math.huge
        return nil
    end
    return probed
end

-- The characters take the probes' light where they stand.
local function relight(deltaTime)
    day.sinceRelight = day.sinceRelight + deltaTime
    if not day.probes or day.sinceRelight < RELIGHT_EVERY then
        return
    end
    day.sinceRelight = 0
    local characters = Players.objects()
    if Engine.IsAlive(day.hero) then
        characters[#characters + 1] = day.hero
    end
    local holder = day.probes.gameObject
    holder:SetActive(true)
    for _, object in ipairs(characters) do
        local probed = Engine.IsAlive(object) and probeLit(object)
        if probed then
            probed:ForceUpdateSHParam()
        end
    end
    holder:SetActive(false)
end

-- The pond mirrors the sky's colour, and so does its reflection's picture wherever nothing stands in it. The
-- reflection draws only while the pond is in sight; its camera and picture are made on the first frame that it draws,
-- and until then the surface shows the sky's colour alone.
local function reflectSky(color)
    if day.water and Engine.IsAlive(day.water) then
        day.water:SetColor("_ReflectionColor", color)
    end
    if not (day.reflection and Engine.IsAlive(day.reflection)) then
        return
    end
    local seen = day.surface.isVisible
    if day.reflection.enabled ~= seen then
        day.reflection.enabled = seen
    end
    if not (day.mirror and Engine.IsAlive(day.mirror)) then
        local holder = day.reflection.transform
        day.mirror = seen and holder.childCount > 0 and holder:GetChild(0):GetComponent(Engine.Camera)
    end
    local mirrored = day.mirror and 1 or 0
    if day.mirror then
        day.mirror.backgroundColor = color
    end
    if day.mirrored ~= mirrored then
        day.mirrored = mirrored
        day.water:SetFloat("_PlanarReflection", mirrored)
    end
end

local function light(sunAngle)
    local rotator = day.rotator
    local sun = rotator.mainLight
    local before, after, share = around(rotator.circleLight, sunAngle)
    local lit = before.dayContribution + (after.dayContribution - before.dayContribution) * share
    if sunAngle < 180 then
        sun.transform.localRotation = Quaternion.Euler(sunAngle, 0, 0)
        sun.color = mix(before.lightColor, after.lightColor, share)
        sun.intensity = before.lightIntensity + (after.lightIntensity - before.lightIntensity) * share
    else
        -- The moon stands opposite the sun.
        local height = math.min(sunAngle - 180, 360 - sunAngle)
        sun.transform.localRotation = Quaternion.Euler(sunAngle - 180, 0, 0)
        sun.color = MOON.color
        sun.intensity = MOON.intensity * math.min(1, height / MOON.rise)
    end
    local top = mix(before.skyTopColor, after.skyTopColor, share)
    local bottom = mix(before.skyBottomColor, after.skyBottomColor, share)
    rotator.skyTopColor, rotator.skyBottomColor = top, bottom
    local settings = Engine.RenderSettings.active
    local sky = settings.skybox
    if Engine.IsAlive(sky) then
        sky:SetColor("_ZenithColor", top)
        sky:SetColor("_HorizonColor", bottom)
        sky:SetColor("_CloudColor", mix(before.cloudInsideColor, after.cloudEdgeColor, 0.5 + 0.5 * share))
    end
    settings.fogColor = bottom
    -- The height fog takes its colour in gamma space; it is touched only as the colour changes.
    local fog = day.fog
    if not fog or math.abs(fog.r - bottom.r) + math.abs(fog.g - bottom.g) + math.abs(fog.b - bottom.b) > FOG_STEP then
        day.fog = bottom
        rotator:SetHeightFog(bottom.gamma, FOG_OPACITY, sun.color, sunAngle)
    end
    settings.ambientSkyColor = mix(NIGHT_AMBIENT.sky, day.ambient.sky, lit)
    settings.ambientEquatorColor = mix(NIGHT_AMBIENT.equator, day.ambient.equator, lit)
    settings.ambientGroundColor = mix(NIGHT_AMBIENT.ground, day.ambient.ground, lit)
    reflectSky(mix(bottom, top, 0.35))
    blendProbes(lit)
    return lit
end

local function setLamps(on)
    if day.lampsOn == on then
        return
    end
    day.lampsOn = on
    for _, glow in ipairs(day.lamps) do
        if Engine.IsAlive(glow) then
            glow:SetActive(on)
        end
    end
end

-- The barrel drifts with the waves; past its reach it is drawn back towards its mooring.
local function moor()
    if not (day.barrel and Engine.IsAlive(day.body)) then
        return
    end
    local offset = day.mooring - day.barrel.position
    offset.y = 0
    if offset.magnitude > BARREL_REACH then
        local pull = offset.normalized * BARREL_PULL
        local velocity = day.body.velocity
        day.body.velocity = Vector3.New(pull.x, velocity.y, pull.z)
    end
end

function YardDay.update(deltaTime)
    if not Engine.IsAlive(day.rotator) or not Engine.IsAlive(day.rotator.mainLight) then
        return
    end
    YardDay.hour = (YardDay.hour + deltaTime * 24 / (YardDay.dayMinutes * 60)) % 24
    -- The rotator's angle is the hour's, 90 at six; the sun's is 0 at six and 90 at noon.
    day.rotator.rotationX = YardDay.hour * 15
    local lit = light((YardDay.hour * 15 - 90) % 360)
    setLamps(lit < LAMPS_ON)
    relight(deltaTime)
    if day.bender and Engine.IsAlive(day.hero) then
        day.bender.position = day.hero.transform.position
    end
    moor()
end

--- Starts the day once the yard has loaded, with `hero` (an object) bending the reeds.
function YardDay.start(hero)
    day = collect()
    if not day.rotator then
        day = nil
        return
    end
    local settings = Engine.RenderSettings.active
    day.ambient = {sky = settings.ambientSkyColor, equator = settings.ambientEquatorColor,
                   ground = settings.ambientGroundColor}
    day.hero, day.sinceRelight = hero, RELIGHT_EVERY
    -- The rotator's first call only finds the fog.
    day.rotator:SetHeightFog(settings.fogColor, FOG_OPACITY, day.rotator.mainLight.color, 0)
    UpdateBeat:Add(YardDay.update)
    YardDay.update(0)
end

function YardDay.stop()
    UpdateBeat:Remove(YardDay.update)
    day = nil
end

--- Whether the lamps are lit.
function YardDay.lampsLit()
    return day ~= nil and day.lampsOn == true
end

return YardDay
