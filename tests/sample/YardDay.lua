-- A day in the yard, its clock sped up, seen at the pond: the sun turns and the shadow of a lamp post moves with it;
-- the hero, lit from the probes, is darker at night than at noon; the lamps are out by day and light the shore at
-- night; the pond mirrors a lamp post on its shore, while it is in sight; the barrel rides the pond's waves up and
-- down; and the reeds on the shore bend away from the hero.
-- luacheck: read globals MWPlaneReflection MWWaterVolume ZeravSHL2Character

local World = require("Logic.World")
local YardDay = require("Logic.YardDay")

local check = Scenario.Check
local find = Engine.GameObject.Find
local V3 = Engine.Vector3.New

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(10)

-- The hero stands on the pond's shore, and the camera looks past him at the pond, a lamp post beside it.
local hero = World.hero.transform
hero.position = V3(-6.8, 0.1, -7.2)
local camera = find("Main Camera")
camera.transform:SetParent(nil)
camera.transform.position = V3(-2.5, 3.2, -12.5)
camera.transform:LookAt(V3(-10, -0.3, -6))
Scenario.WaitFrames(5)

local function brightness(c)
    return c.r + c.g + c.b
end
local function text(c)
    return string.format("(%.3f, %.3f, %.3f)", c.r, c.g, c.b)
end
local function pixelAt(place)
    local point = Engine.Camera.main:WorldToScreenPoint(place)
    return Scenario.Pixel(point.x, point.y), point
end
--- Jumps the clock to `hour` and lets a few frames run on the sped-up clock.
local function at(hour)
    YardDay.hour = hour
    Scenario.WaitFrames(20)
end
YardDay.dayMinutes = 2

local sun = Engine.RenderSettings.active.sun
local pole = find("Day/Lamps/LampNorth/Pole").transform
local base = pole.position - V3(0, 1.3, 0)
-- Where the pole's shadow lies 1 m from its foot.
local function shadowSpot()
    local forward = sun.transform.forward
    local flat = V3(forward.x, 0, forward.z).normalized
    return base + flat * 1.0 + V3(0, 0.02, 0)
end

-- Morning: the sun is low, the lamps are out and the pole's shadow falls away from the sun.
at(8.5)
local morningSun = sun.transform.forward
local morningSpot = shadowSpot()
Scenario.Screenshot("yardday-morning.png")
local morningShade = pixelAt(morningSpot)
check(not YardDay.lampsLit() and not find("Day/Lamps/LampNorth/Glow"), "the lamps are lit in the morning")
check(morningSun.y < -0.3, "the morning sun does not shine down: " .. tostring(morningSun))

-- Noon: the sun has turned, and where the morning's shadow lay the ground is lit.
at(13)
local noonSun = sun.transform.forward
local noonGround = pixelAt(morningSpot)
local heroNoon = pixelAt(hero.position + V3(0, 1.1, 0))
local probes = find("Day"):GetComponentInChildren(Engine.LightProbeGroup, true)
local function probeLight()
    local average = probes.bakedProbes[1].coefficients[1]
    return average.r + average.g + average.b
end
local noonProbe = probeLight()
Scenario.Screenshot("yardday-noon.png")
check(Engine.Vector3.Angle(morningSun, noonSun) > 30, "the sun did not turn: " .. tostring(noonSun))
check(brightness(noonGround) > 1.2 * brightness(morningShade),
      "the pole's shadow of the morning is still there at noon: " .. text(morningShade) .. " then " .. text(noonGround))

-- The hero is lit from the probes where he stands: his colour at noon keeps near the ambient light's share of blue,
-- and with the probes' light taken down to a fifth while the sun stays, he darkens.
local settings = Engine.RenderSettings.active
local function blueShare(c)
    return c.b / math.max(brightness(c), 1e-4)
end
local skyShare = (blueShare(settings.ambientSkyColor) + blueShare(settings.ambientEquatorColor)
                  + blueShare(settings.ambientGroundColor)) / 3
print("the hero at noon " .. text(heroNoon) .. string.format(", the ambient's blue share %.2f", skyShare))
check(World.hero.object:GetComponent(ZeravSHL2Character).enabled, "the hero's probe lighting is switched off")
check(blueShare(heroNoon) < skyShare + 0.1,
      string.format("the hero is tinted blue at noon: %s, the ambient's blue share %.2f", text(heroNoon), skyShare))
local dimmed = {}
for index, probe in ipairs(probes.bakedProbes) do
    local coefficients = {}
    for k, c in ipairs(probe.coefficients) do
        coefficients[k] = Engine.Color.New(c.r * 0.2, c.g * 0.2, c.b * 0.2, c.a)
    end
    dimmed[index] = Engine.SphericalHarmonics.New()
    dimmed[index].coefficients = coefficients
end
probes.bakedProbes = dimmed
probes:MarkChanged()
Scenario.WaitSeconds(1.2)
local heroDim = pixelAt(hero.position + V3(0, 1.1, 0))
Scenario.Screenshot("yardday-dim-probes.png")
check(brightness(heroDim) < 0.85 * brightness(heroNoon),
      "the probes' light does not reach the hero: " .. text(heroDim) .. " against " .. text(heroNoon))

-- The pond mirrors the lamp post on its far shore: where the lamp's head shows upside down in the water, the water
-- is darker than the sky's reflection once the lamp is taken away.
local lamp = find("Day/Lamps/LampWest")
local head = lamp.transform:Find("Head").position
local surface = find("Water").transform.position.y
local mirroredHead = V3(head.x, 2 * surface - head.y, head.z)
local withLamp, point = pixelAt(mirroredHead)
Scenario.Screenshot("yardday-reflection.png")
lamp:SetActive(false)
Scenario.WaitFrames(3)
local withoutLamp = pixelAt(mirroredHead)
lamp:SetActive(true)
print(string.format("the pond at (%.0f, %.0f) under the lamp's head: %s, without it %s", point.x, point.y,
                    text(withLamp), text(withoutLamp)))
check(brightness(withLamp) < brightness(withoutLamp) - 0.1,
      "the pond does not mirror the lamp: " .. text(withLamp) .. " against " .. text(withoutLamp))
-- Out of sight, the pond's reflection draws nothing.
local reflection = find("Water/Reflection"):GetComponent(MWPlaneReflection)
camera.transform:LookAt(V3(10, 2, -6))
Scenario.WaitFrames(3)
check(not reflection.enabled, "the pond's reflection draws while the pond is out of sight")
camera.transform:LookAt(V3(-10, -0.3, -6))
Scenario.WaitFrames(3)
check(reflection.enabled, "the pond's reflection does not draw again once the pond is in sight")

-- The barrel rides the waves, within a hand of the surface.
local water = find("Day/Pond"):GetComponent(MWWaterVolume)
local barrel = find("Day/Barrel").transform
local lowest, highest, worst = math.huge, -math.huge, 0
for _ = 1, 150 do
    Scenario.WaitFrames(1)
    local y = barrel.position.y
    lowest, highest = math.min(lowest, y), math.max(highest, y)
    worst = math.max(worst, math.abs(y - water:GetWaterLevel(barrel.position)))
end
print(string.format("the barrel moves %.3f m up and down, at most %.3f m from the surface", highest - lowest, worst))
check(highest - lowest > 0.05, string.format("the barrel moved only %.3f m with the waves", highest - lowest))
check(worst < 0.25, string.format("the barrel strays %.3f m from the surface", worst))

-- The reeds bend away from the hero.
local bend = Engine.Shader.GetGlobalVector("_GrassCollPosition")
check(math.abs(bend.x - hero.position.x) < 0.05 and math.abs(bend.z - hero.position.z) < 0.05,
      string.format("the reeds bend round (%.2f, %.2f), not the hero", bend.x, bend.z))

-- Dusk: the sky reddens, and the lamps light.
at(18.6)
Scenario.Screenshot("yardday-dusk.png")
check(YardDay.lampsLit(), "the lamps are out at dusk")

-- Night: the moon's light is dim, the hero darker than at noon, and the lamps light the shore round the post.
at(23)
local heroNight = pixelAt(hero.position + V3(0, 1.1, 0))
local lampGround = base + V3(0.8, 0.02, 0.8)
local litGround = pixelAt(lampGround)
Scenario.Screenshot("yardday-night.png")
check(World.hero.object:GetComponent(ZeravSHL2Character), "the hero is not lit from the probes")
check(probeLight() < 0.5 * noonProbe,
      string.format("the probes keep %.2f of their noon's light at night", probeLight() / noonProbe))
check(brightness(heroNight) < 0.7 * brightness(heroNoon),
      "the hero is as bright at night as at noon: " .. text(heroNight) .. " against " .. text(heroNoon))
check(brightness(heroNight) > 0.03, "the hero is black at night: " .. text(heroNight))
local glow = find("Day/Lamps/LampNorth/Glow")
check(glow and glow:GetComponent(Engine.Light).enabled, "the lamp is out at night")
glow:SetActive(false)
Scenario.WaitFrames(2)
local darkGround = pixelAt(lampGround)
glow:SetActive(true)
check(brightness(litGround) > 1.3 * brightness(darkGround),
      "the lamp does not light the shore: " .. text(litGround) .. " against " .. text(darkGround))

-- Morning again: the lamps go out.
at(7.5)
check(not YardDay.lampsLit() and not find("Day/Lamps/LampNorth/Glow"), "the lamps stay lit in the morning")
