-- Probe lighting and the environment components on the lighting stage above the login screen: a character walked from
-- the red probes to the blue ones turns from red to blue on its lit side and bakes at most once a second on the way;
-- props in the three packings are lit alike; the highest character quality alone gives the character the engine's own
-- probe constants; an instanced pair takes each its own probe, or is one combined mesh where the device has no
-- instancing; setup B over A and back gives A's pixels exactly, and so do two ambient lights on a character, whose
-- camera light lights it; a second light lights only what faces it; fog meshes hide below high scene quality; and a
-- day-night snapshot retints the dynamic sky.
-- luacheck: read globals ZeravSHL2 ZeravSHL2Character LightRotator
-- luacheck: globals Halvar

local Assets = require("Common.Assets")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Vector3 = Engine.Vector3

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
-- The login screen covers every camera; the stage is seen without it.
find("BraskManager/UIManager/ViewNode"):SetActive(false)

local stage
Assets.instantiate("LightingStage", nil, function(made) stage = made end)
Scenario.WaitUntil(function() return stage end, 20)
local camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)

local function child(name)
    return stage.transform:Find(name)
end

--- The colour on the side of a ball that faces the camera.
local function front(name, offset)
    local place = child(name).position + (offset or Vector3.New(0, 0.3, -0.9))
    local screen = camera:WorldToScreenPoint(place)
    return Scenario.Pixel(screen.x, screen.y)
end

local function near(a, b, tolerance)
    return math.abs(a.r - b.r) <= tolerance and math.abs(a.g - b.g) <= tolerance and math.abs(a.b - b.b) <= tolerance
end

local function text(colour)
    return string.format("(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b)
end

local walker = child("Walker")
local character = walker:GetComponent(ZeravSHL2Character)
local head = walker:Find("Head"):GetComponent(Engine.MeshRenderer)
character:UpdateLightProbeScale(0.8, true, false, false)
Scenario.WaitFrames(3)

-- The character among the red probes.
local red = front("Walker")
Scenario.Screenshot("lighting_red.png")
check(red.r > 0.3 and red.r > 2 * red.b, "the character is not lit red: " .. text(red))

-- Props in the three packings are lit alike.
local simple, compact, fast = front("Simple"), front("Compact"), front("Fast")
check(simple.r > 0.3, "the simple prop is not lit by the probes: " .. text(simple))
check(near(simple, compact, 0.03) and near(simple, fast, 0.03),
      "the packings differ: " .. text(simple) .. text(compact) .. text(fast))

-- The walk: a bake leaves the sampled renderer's own probe lighting off, and the mark is set again after each.
local bakes = {}
head.lightProbeUsage = Engine.LightProbeUsage.BlendProbes
for frame = 1, 240 do
    if frame <= 200 then
        walker.position = walker.position + Vector3.New(0.06, 0, 0)
    end
    Scenario.WaitFrames(1)
    if head.lightProbeUsage == Engine.LightProbeUsage.Off then
        bakes[#bakes + 1] = frame
        head.lightProbeUsage = Engine.LightProbeUsage.BlendProbes
    end
end
check(#bakes >= 3, "the walking character baked only " .. #bakes .. " times")
for i = 2, #bakes do
    check(bakes[i] - bakes[i - 1] >= 50, "two bakes within a second, at frames " .. bakes[i - 1] .. " and " .. bakes[i])
end
local blue = front("Walker")
Scenario.Screenshot("lighting_blue.png")
check(blue.b > 0.3 and blue.b > 2 * blue.r, "the character is not lit blue: " .. text(blue))

-- The engine's own constants only at the highest character quality, from a block that holds none yet.
local Settings = Halvar.SRP.CustomGraphicsSettings
local quality = Settings.characterQuality
local block = Engine.MaterialPropertyBlock.New()
Settings.characterQuality = 3
head:ClearPropertyBlock()
character:ForceUpdateSHParam()
head:GetPropertyBlock(block)
check(block:GetVector("_SHC").w == 0, "the built-in constants are written at High")
Settings.characterQuality = 4
character:ForceUpdateSHParam()
head:GetPropertyBlock(block)
check(block:GetVector("_SHC").w == 1, "the built-in constants are missing at Supreme")
Settings.characterQuality = quality

local instanced = child("Instanced")
if Engine.SystemInfo.supportsInstancing then
    -- Each of the instanced pair takes its own probe.
    local left, right = front("Instanced/Left"), front("Instanced/Right")
    check(left.r > 2 * left.b and right.b > 2 * right.r, "the instanced pair: " .. text(left) .. text(right))
else
    -- Without instancing the pair is drawn as one combined mesh, and the two keep their own probe usage.
    local combined = instanced:Find("Combined Mesh (root: Instanced)")
    check(combined and combined:GetComponent(Engine.MeshRenderer).enabled, "the instanced pair is not combined")
    for _, name in ipairs({"Left", "Right"}) do
        local renderer = instanced:Find(name):GetComponent(Engine.MeshRenderer)
        check(not renderer.enabled and renderer.lightProbeUsage == Engine.LightProbeUsage.BlendProbes,
              renderer.name .. " is still drawn alone, or lost its probe usage")
    end
    local left, right = front("Instanced/Left"), front("Instanced/Right")
    Scenario.Screenshot("lighting_combined.png")
    check(left.r + left.b > 0.3 and right.r + right.b > 0.3,
          "the combined pair is not lit by the probes: " .. text(left) .. text(right))
end

-- Environment setups: B over A, and back to A.
local function show(name, active)
    child(name).gameObject:SetActive(active)
    Scenario.WaitFrames(2)
end
show("EnvA", true)
local withA = front("EnvBall")
check(withA.g > withA.r + 0.1, "setup A does not tint the ball green: " .. text(withA))
show("EnvB", true)
local withB = front("EnvBall")
Scenario.Screenshot("lighting_environment.png")
check(withB.r > withA.r + 0.1, "setup B does not show over A: " .. text(withB))
show("EnvB", false)
check(near(front("EnvBall"), withA, 0), "A's pixels do not come back: " .. text(front("EnvBall")))
show("EnvA", false)

-- Ambient lights and the camera light on a character.
show("AmbientA", true)
local purple = front("Statue")
check(purple.r > purple.g + 0.1 and purple.b > purple.g + 0.1, "ambient light A: " .. text(purple))
show("AmbientB", true)
check(front("Statue").g > purple.g + 0.1, "ambient light B does not show: " .. text(front("Statue")))
show("AmbientB", false)
check(near(front("Statue"), purple, 0), "ambient light A's pixels do not come back: " .. text(front("Statue")))
show("CameraLight", true)
local lamp = front("Statue")
check(lamp.g > purple.g + 0.2, "the camera light does not light the character: " .. text(lamp))
check(near(front("EnvBall"), withA, 1) and front("EnvBall").g < withA.g + 0.05, "the camera light lights a prop")
show("CameraLight", false)

-- The second light, green and from the left, adds its colour only where surfaces face it, and takes it away again.
local leftSide, rightSide = Vector3.New(-0.7, 0, -0.7), Vector3.New(0.7, 0, -0.7)
local unlitLeft, unlitRight = front("EnvBall", leftSide), front("EnvBall", rightSide)
show("SecondLight", true)
local litLeft, litRight = front("EnvBall", leftSide), front("EnvBall", rightSide)
Scenario.Screenshot("lighting_second_light.png")
check(litLeft.g > unlitLeft.g + 0.2 and litLeft.r < unlitLeft.r + 0.05,
      "the second light does not light the side facing it green: " .. text(litLeft) .. " after " .. text(unlitLeft))
check(near(litRight, unlitRight, 0.02), "the second light lights the side away from it: " .. text(litRight))
show("SecondLight", false)
check(near(front("EnvBall", leftSide), unlitLeft, 0), "the second light stays: " .. text(front("EnvBall", leftSide)))
show("AmbientA", false)

-- The one light rotator, and its hour.
local rotator = child("Rotator"):GetComponent(LightRotator)
check(LightRotator.instance == rotator, "the stage's rotator is not the instance")
check(rotator.dayTimeHour == 6, "rotationX 90 is not 6 o'clock: " .. rotator.dayTimeHour)

-- Fog meshes are hidden below high scene quality, and shown a frame after it comes back.
local fogVolume = child("FogVolume"):GetComponent(Engine.MeshRenderer)
local fakeFog = child("FakeFog"):GetComponent(Engine.MeshRenderer)
local sceneQuality = Settings.sceneQuality
Settings.sceneQuality = 2
Scenario.WaitFrames(2)
check(not fogVolume.enabled and not fakeFog.enabled, "fog meshes show at Medium")
Settings.sceneQuality = 3
Scenario.WaitFrames(2)
check(fogVolume.enabled and fakeFog.enabled, "fog meshes do not show at High")
local fog = front("FogVolume", Vector3.New(0, 0, 0))
check(fog.r > 0.3 and fog.b > 0.3, "the fog volume draws nothing: " .. text(fog))
Scenario.Screenshot("lighting_fog.png")
Settings.sceneQuality = sceneQuality

-- A snapshot retints the dynamic sky.
local settings = Engine.RenderSettings.active
local oldSky, oldClear = settings.skybox, camera.clearFlags
settings.skybox = child("SkyHolder"):GetComponent(Engine.MeshRenderer).sharedMaterial
camera.clearFlags = Engine.CameraClearFlags.Skybox
Scenario.WaitFrames(2)
local day = Scenario.Pixel(320, 350)
check(day.b > day.r, "the dynamic sky is not blue: " .. text(day))
show("Snapshot", true)
local dusk = Scenario.Pixel(320, 350)
Scenario.Screenshot("lighting_sky.png")
check(dusk.r > dusk.b + 0.2, "the snapshot does not retint the sky: " .. text(dusk))
settings.skybox, camera.clearFlags = oldSky, oldClear
