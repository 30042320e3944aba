-- One 240-second day on the day-night stage above the login screen, a quarter second a frame: the baked shadow of the
-- pillar moves slice by slice through all twelve, fades in at dawn and out at dusk, the sun's lens flare shows from 9
-- to 15 o'clock, the sky and the sun change colour through the day and the night, and once the night's unload delays
-- have passed no slice's bundle is loaded. While an extra sector keeps the count off its match across two slice
-- changes, both swaps wait and then apply in their order, and the slice on show is always one still held. The ground,
-- a terrain, takes its own lightmap, two baked lamps made at run time take theirs once the records arrive, and with
-- the manager off a standalone circle runs a day of its own.
-- luacheck: read globals LightRotator SceneLoadManager MWDayNightManager

local Assets = require("Common.Assets")
local DayNightLook = require("Logic.DayNightLook")

local check = Scenario.Check
local find = Engine.GameObject.Find
local Shader = Engine.Shader
local Vector3 = Engine.Vector3

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 60)
-- The login screen covers every camera; the stage is seen without it.
find("BraskManager/UIManager/ViewNode"):SetActive(false)

local stage
Assets.instantiate("DayNightStage", nil, function(made) stage = made end)
Scenario.WaitUntil(function() return stage end, 20)
local look = DayNightLook.attach(stage)
local camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
local sun = stage.transform:Find("SunPath/Sun"):GetComponent(Engine.Light)
local flare = stage.transform:Find("Flare").gameObject
local pillar = stage.transform:Find("Pillar")

local function text(colour)
    return string.format("(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b)
end

local function hour()
    return Shader.GetGlobalFloat("_ShadowLerpParam") * 24
end

--- Waits for an hour of the stage's day, which starts at half past five; `nextDay` waits past midnight first.
local function waitFor(h, nextDay)
    if nextDay then
        Scenario.WaitUntil(function() return hour() < 5 end, 300)
    end
    Scenario.WaitUntil(function() return hour() >= h end, 300)
end

local function shadowMask()
    local mask = Engine.RenderSettings.active.lightmaps[1].shadowMask
    return mask and Engine.IsAlive(mask) and mask.name or "none"
end

-- Each frame: the slices shown in their order, and the hours at which the flare first and last showed.
local slicesShown, flareHours = {}, {}
local function observe()
    local name = shadowMask()
    if name ~= "none" and name ~= slicesShown[#slicesShown] then
        slicesShown[#slicesShown + 1] = name
    end
    if flare.activeSelf then
        flareHours.first = flareHours.first or hour()
        flareHours.last = hour()
    end
end
UpdateBeat:Add(observe)

local function held(name)
    return BraskEngine.ResourcesManager.ShowAbInMemory():lower():find(name:lower(), 1, true) ~= nil
end

local function states()
    local v = Shader.GetGlobalVector("_ShadowStates")
    return string.format("%g %g %g %g", v.x, v.y, v.z, v.w)
end

--- The ground 2 m from the pillar's foot, away from the sun or towards it.
local function ground(awayFromSun)
    local toSun = -sun.transform.forward
    local flat = Vector3.New(toSun.x, 0, toSun.z).normalized * (awayFromSun and -2 or 2)
    return pillar.position + Vector3.New(0, -2, 0) + flat
end

local function pixelAt(place)
    local screen = camera:WorldToScreenPoint(place)
    return Scenario.Pixel(screen.x, screen.y)
end

local function brightness(colour)
    return colour.r + colour.g + colour.b
end

local function skyPixel()
    return Scenario.Pixel(40, 340)
end

-- Dawn: the first slice fades in.
waitFor(6)
check(states() == "1 0 0 0", "6 o'clock is not the dawn: " .. states())
local dawnWeight = Shader.GetGlobalFloat("_ShadowLerpValue")
Scenario.Screenshot("daynight_06.png")
waitFor(8)
check(shadowMask() == "DayYard_0", "the dawn shows " .. shadowMask())
local laterWeight = Shader.GetGlobalFloat("_ShadowLerpValue")
check(dawnWeight > 0.2 and dawnWeight < 0.3 and laterWeight > 0.7 and laterWeight < 0.8,
      "the dawn does not fade in: " .. dawnWeight .. " at 6, " .. laterWeight .. " at 8")
check(not flare.activeSelf, "the flare shows before 9")

-- Ten o'clock: slice 2, the shadow on the far side of the sun, and the flare in the sky.
waitFor(10.2)
check(shadowMask() == "DayYard_2", "10 o'clock shows " .. shadowMask())
check(states() == "0 1 0 0", "10 o'clock is not the day: " .. states())
check(flare.activeSelf, "the flare does not show at 10")
local morningShadow = ground(true)
local shade, lit = pixelAt(morningShadow), pixelAt(ground(false))
Scenario.Screenshot("daynight_10.png")
check(brightness(shade) < 0.75 * brightness(lit), "no baked shadow at 10: " .. text(shade) .. " against " .. text(lit))
local flareOnScreen = camera:WorldToScreenPoint(flare.transform.position)
check(flareOnScreen.z > 0 and flareOnScreen.x > 0 and flareOnScreen.x < 640 and flareOnScreen.y < 360,
      "the flare is out of the view at 10")
local glow = Scenario.Pixel(flareOnScreen.x, flareOnScreen.y)
local morningSky = skyPixel()
check(glow.r > 0.9 and glow.g > 0.8, "the flare does not glow: " .. text(glow))
check(morningSky.b > morningSky.r, "the morning sky is not blue: " .. text(morningSky))

-- An extra sector holds the swaps of 11:30 and 12:00; once it goes, both apply in their order.
waitFor(11.2)
check(shadowMask() == "DayYard_4", "11 o'clock shows " .. shadowMask())
stage.transform:Find("ExtraSector").gameObject:SetActive(true)
waitFor(12.1)
check(shadowMask() == "DayYard_4", "a swap went ahead while the sectors did not match: " .. shadowMask())
stage.transform:Find("ExtraSector").gameObject:SetActive(false)
local shown = {shadowMask()}
for _ = 1, 30 do
    if shown[#shown] == "DayYard_6" then
        break
    end
    Scenario.WaitFrames(1)
    local name = shadowMask()
    if name ~= shown[#shown] then
        shown[#shown + 1] = name
    end
    check(held(name), "the slice on show, " .. name .. ", is not held")
end
check(table.concat(shown, " ") == "DayYard_4 DayYard_5 DayYard_6", "the swaps applied as " .. table.concat(shown, " "))

-- One o'clock: the shadow has moved round, and where it lay at ten the ground is lit.
waitFor(13)
local noonSky = skyPixel()
local moved, now = pixelAt(morningShadow), pixelAt(ground(true))
Scenario.Screenshot("daynight_13.png")
check(brightness(moved) > 1.25 * brightness(shade), "the shadow of 10 is still there at 13: " .. text(moved))
check(brightness(now) < 0.75 * brightness(moved), "no baked shadow at 13: " .. text(now))
check(flare.activeSelf, "the flare does not show at 13")

-- A template instance made at run time shows no lightmap of its own until the stage's streaming configuration brings
-- the records of its two baked lamps.
local template
Assets.load("DayLamps", function(loaded) template = loaded end)
Scenario.WaitUntil(function() return template end, 10)
local lamps = Engine.Object.Instantiate(template, stage.transform)
lamps.transform.localPosition = Vector3.New(3, 0, -4)
Scenario.WaitFrames(2)
local left = lamps.transform:Find("LampLeft"):GetComponent(Engine.MeshRenderer)
local right = lamps.transform:Find("LampRight"):GetComponent(Engine.MeshRenderer)
check(lamps.name == "DayLamps", "the instance keeps its (Clone): " .. lamps.name)
check(left.lightmapIndex == 0 and right.lightmapIndex == 0 and left.lightmapScaleOffset.x == 0,
      "the lamps show a lightmap before their records: " .. left.lightmapIndex .. ", " .. right.lightmapIndex)
local function front(lamp)
    return pixelAt(lamp.transform.position + Vector3.New(0, 0.2, -0.5))
end
local unbakedLeft, unbakedRight = front(left), front(right)
check(math.abs(brightness(unbakedLeft) - brightness(unbakedRight)) < 0.05,
      "the unbaked lamps differ: " .. text(unbakedLeft) .. " and " .. text(unbakedRight))
SceneLoadManager.Instance:LoadSceneConfig("DayYard")
Scenario.WaitUntil(function() return left.lightmapIndex == 1 end, 10)
check(right.lightmapIndex == 0 and right.lightmapScaleOffset.z == 0.5, "the right lamp's record is not applied")
Scenario.WaitFrames(1)
local bakedLeft, bakedRight = front(left), front(right)
Scenario.Screenshot("daynight_lamps.png")
check(bakedLeft.r > bakedRight.r + 0.05 and bakedLeft.r > bakedLeft.b + 0.05,
      "the left lamp does not take the bench's warm lightmap: " .. text(bakedLeft) .. " beside " .. text(bakedRight))
SceneLoadManager.Instance:ClearAllScene("DayYard")

-- Evening: the last slice fades out, and the sun and sky redden.
waitFor(17)
check(shadowMask() == "DayYard_11", "the evening shows " .. shadowMask())
check(states() == "0 0 1 0", "17 o'clock is not the evening: " .. states())
local eveningWeight = Shader.GetGlobalFloat("_ShadowLerpValue")
check(math.abs(eveningWeight - 0.5) < 0.05, "the evening's fade is at " .. eveningWeight .. " at 17")
check(not flare.activeSelf, "the flare shows at 17")
check(sun.color.g < 0.8 * sun.color.r, "the evening sun is not red: " .. text(sun.color))
local eveningSky = skyPixel()
Scenario.Screenshot("daynight_17.png")
check(eveningSky.r > eveningSky.b and eveningSky.r - eveningSky.b > morningSky.r - morningSky.b + 0.3,
      "the evening sky does not redden: " .. text(eveningSky) .. " after " .. text(morningSky))

-- Night: no shadow state but the night's, a dark sky, and at three o'clock, over a minute after the release at 19, no
-- slice left in memory.
waitFor(22)
check(states() == "0 0 0 1", "22 o'clock is not the night: " .. states())
local nightSky = skyPixel()
Scenario.Screenshot("daynight_22.png")
check(brightness(nightSky) < 0.3 * brightness(noonSky), "the night sky is not dark: " .. text(nightSky))
check(sun.intensity < 0.3, "the sun still shines at night: " .. sun.intensity)
UpdateBeat:Remove(observe)
local expected = {}
for slice = 0, 11 do
    expected[#expected + 1] = "DayYard_" .. slice
end
local shownText = table.concat(slicesShown, " ")
check(shownText == table.concat(expected, " "), "the day showed " .. shownText)
check(flareHours.first >= 9 and flareHours.first < 9.1 and flareHours.last > 15.9 and flareHours.last < 16,
      string.format("the flare showed from %.2f to %.2f o'clock", flareHours.first, flareHours.last))
waitFor(3, true)
local loaded = BraskEngine.ResourcesManager.ShowAbInMemory():lower()
check(not loaded:find("dayyard_", 1, true), "slices are still loaded at night: " .. loaded)

-- With the manager off, a standalone circle runs a day of its own, of 24 seconds at full speed, and puts the dawn's
-- slice into every lightmap of the scene.
stage:GetComponent(MWDayNightManager).enabled = false
stage.transform:Find("SoloCircle").gameObject:SetActive(true)
Scenario.WaitUntil(function()
    local records = Engine.RenderSettings.active.lightmaps
    return records[1].shadowMask and records[2].shadowMask and records[2].shadowMask.name == "DayYard_0"
end, 10)
check(states() == "1 0 0 0", "the standalone circle's dawn: " .. states())
check(shadowMask() == "DayYard_0", "the standalone circle's dawn shows " .. shadowMask())

local terrain = stage.transform:Find("Ground"):GetComponent(Engine.Terrain)
check(terrain.detailObjectDistance == 70 and terrain.basemapDistance == 800, "the terrain's distances are not held")
check(terrain.lightmapIndex == 0 and terrain.lightmapScaleOffset.x == 1, "the terrain has not its own lightmap")

DayNightLook.detach(look)
Engine.Object.Destroy(stage)
