-- Post effects in the yard: each of the six photo filters, alone and two at once, changes the picture as its shader
-- says, and the frame after it is gone is clean; the close-up's depth-of-field request on the camera blurs the distance
-- behind a sharp hero, reaches a volume that comes meanwhile, and its end restores the picture; a fog request fades the
-- fog in and out and never blurs, also when the close-up ends while it is on.
-- luacheck: read globals MWDepthForCamera PostProcessing

-- The yard's clock stands still, so that the sun stays where it was between the pictures compared.
require("Logic.YardDay").dayMinutes = math.huge
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(30)

-- Places over the yard, in a grid clear of the screen's panels and texts, which no filter touches.
local places = {}
for y = 130, 280, 30 do
    for x = 120, 480, 40 do
        places[#places + 1] = {x, y}
    end
end

local function picture()
    local colours = {}
    for i, place in ipairs(places) do
        colours[i] = Scenario.Pixel(place[1], place[2])
    end
    return colours
end

local function spread(colour)
    return math.max(colour.r, colour.g, colour.b) - math.min(colour.r, colour.g, colour.b)
end

local function luma(colour)
    return 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b
end

local plain = picture()
Scenario.Screenshot("post_plain.png")
local coloured = 0
for _, colour in ipairs(plain) do
    coloured = coloured + (spread(colour) > 0.05 and 1 or 0)
end
check(coloured > #plain / 2, "the yard has too little colour to show a grayscale: " .. coloured)

local filters = find("PhotoFilters").transform
local function volume(name)
    return filters:Find(name).gameObject
end

-- Each place must pass, but for a few where the walkers have moved meanwhile.
local function expect(name, each)
    local shown, failed, why = picture(), 0, ""
    for i, colour in ipairs(shown) do
        local ok, because = each(plain[i], colour)
        if not ok then
            failed = failed + 1
            why = why .. "\n  at " .. places[i][1] .. ", " .. places[i][2] .. ": " .. because
        end
    end
    check(failed <= #shown / 10, name .. " failed at " .. failed .. " of " .. #shown .. " places:" .. why)
end

local function describe(colour)
    return string.format("(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b)
end

local function near(a, b, tolerance)
    return math.abs(a - b) <= tolerance
end

-- The filters are judged against the picture just before them, so that walkers who crossed the grid since the first
-- one was taken do not count against them.
plain = picture()

-- The tone grayscale: the luminance, in equal channels.
volume("Tone"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("post_tone_grayscale.png")
expect("the tone grayscale", function(before, after)
    return spread(after) < 0.02 and near(after.r, luma(before), 0.03), describe(before) .. " became " .. describe(after)
end)

-- With the warm tone over it: more red and less blue than the grey.
volume("Warm"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("post_tone_and_warm.png")
local shown = picture()
local warmer = 0
for i, colour in ipairs(shown) do
    local grey = luma(plain[i])
    if grey > 0.15 and colour.r > colour.g and colour.b < colour.g then
        warmer = warmer + 1
    end
end
check(warmer > #shown / 2, "the warm tone did not tint the grey: " .. warmer .. " of " .. #shown)

volume("Tone"):SetActive(false)
volume("Warm"):SetActive(false)
Scenario.WaitFrames(1)
expect("the frame after the filters", function(before, after)
    return near(after.r, before.r, 0.03) and near(after.g, before.g, 0.03) and near(after.b, before.b, 0.03),
        describe(before) .. " became " .. describe(after)
end)

-- The pencil: grey strokes.
volume("Pencil"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("post_pencil.png")
expect("the pencil", function(_, after)
    return spread(after) < 0.02, describe(after)
end)
volume("Pencil"):SetActive(false)
Scenario.WaitFrames(1)

-- The filmic grayscale above ground: the luminance in equal channels, darkened by at most a fifth where its grain
-- passes the cut-off.
plain = picture()
volume("Filmic"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("post_filmic_grayscale.png")
expect("the filmic grayscale", function(before, after)
    local grey = luma(before)
    return spread(after) < 0.02 and after.r <= grey + 0.03 and after.r >= grey * 0.8 - 0.03,
        describe(before) .. " became " .. describe(after)
end)
volume("Filmic"):SetActive(false)
Scenario.WaitFrames(1)

-- The film look: each channel through its S-curve, times a vignette that is 1 within 0.4 of the half diagonal from
-- the middle and falls smoothly to 0.6 at the corners.
local function sCurve(c)
    return 0.5 * (c + c * c * (3 - 2 * c))
end
local function vignette(x, y, corner)
    local dx, dy = (x / 640 * 64 - 32) / 31.5, (y / 360 * 64 - 32) / 31.5
    local t = math.max(0, math.min(1, (math.sqrt(dx * dx + dy * dy) / math.sqrt(2) - 0.4) / 0.6))
    return 1 - (1 - corner) * t * t * (3 - 2 * t)
end
plain = picture()
volume("Film"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("post_film.png")
do
    local filmed, failed, why = picture(), 0, ""
    for i, after in ipairs(filmed) do
        local before, mask = plain[i], vignette(places[i][1], places[i][2], 0.6)
        local want = {r = sCurve(before.r) * mask, g = sCurve(before.g) * mask, b = sCurve(before.b) * mask}
        if not (near(after.r, want.r, 0.04) and near(after.g, want.g, 0.04) and near(after.b, want.b, 0.04)) then
            failed = failed + 1
            why = why .. "\n  " .. describe(before) .. " became " .. describe(after) .. ", not " .. describe(want)
        end
    end
    check(failed <= #filmed / 10, "the film look failed at " .. failed .. " of " .. #filmed .. " places:" .. why)
end
volume("Film"):SetActive(false)
Scenario.WaitFrames(1)

-- The cool tone: red at 0.85, blue at 1.1 and 0.02 more.
plain = picture()
volume("Cool"):SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("post_cool.png")
expect("the cool tone", function(before, after)
    return near(after.r, before.r * 0.85, 0.03) and near(after.g, before.g, 0.03)
        and near(after.b, math.min(1, before.b * 1.1 + 0.02), 0.03), describe(before) .. " became " .. describe(after)
end)
volume("Cool"):SetActive(false)
Scenario.WaitFrames(1)
expect("the frame after the cool tone", function(before, after)
    return near(after.r, before.r, 0.03) and near(after.g, before.g, 0.03) and near(after.b, before.b, 0.03),
        describe(before) .. " became " .. describe(after)
end)

-- How much neighbouring pixels differ along a row: a blur lowers it.
local function detail(y, from, to)
    local sum, last = 0, nil
    for x = from, to, 2 do
        local colour = Scenario.Pixel(x, y)
        if last then
            sum = sum + math.abs(luma(colour) - luma(last))
        end
        last = colour
    end
    return sum
end

local camera = find("Main Camera")
local cameraAt = camera.transform.position
local offset = World.hero.transform.position - cameraAt
local heroDistance = math.sqrt(Engine.Vector3.Dot(offset, offset))
local far = detail(300, 20, 620)
local function brightness(y, from, to)
    local sum, count = 0, 0
    for x = from, to, 8 do
        sum, count = sum + luma(Scenario.Pixel(x, y)), count + 1
    end
    return sum / count
end
--- The middle of the hero's cape, which the blur of the grass around it does not reach.
local function cape()
    local colours = {}
    for x = 316, 322, 2 do
        colours[#colours + 1] = Scenario.Pixel(x, 150)
    end
    return colours
end
local function sameCape(before, after)
    for i, colour in ipairs(before) do
        local now = after[i]
        if not (near(now.r, colour.r, 0.05) and near(now.g, colour.g, 0.05) and near(now.b, colour.b, 0.05)) then
            return false, describe(colour) .. " became " .. describe(now)
        end
    end
    return true
end
local hero, heroCape, distance = detail(150, 296, 344), cape(), brightness(270, 200, 440)

-- The close-up's request, on the camera as the close-up finds it, which switches it on when it has arrived.
local request = camera:AddComponent(MWDepthForCamera)
request.enabled = false
request.m_focusDistance = heroDistance
request.m_focusRange = 2
request.enabled = true
Scenario.WaitFrames(2)
Scenario.Screenshot("post_depth_request.png")
local blurred = detail(300, 20, 620)
check(blurred < far * 0.8, "the distance is not blurred: " .. blurred .. " against " .. far)
local sharpHero, why = sameCape(heroCape, cape())
check(sharpHero, "the request blurred the hero: " .. tostring(why))

-- A volume that comes meanwhile gets the request as it registers.
local function depthOf(profile)
    for _, settings in ipairs(profile.settings) do
        if settings.bokehRadius ~= nil then
            return settings
        end
    end
end
local meanwhile = Engine.GameObject.New("Meanwhile"):AddComponent(PostProcessing.PostProcessVolume)
meanwhile.isGlobal = true
Scenario.WaitFrames(1)
local given = depthOf(meanwhile.profile)
check(given and given.active and near(given.focusDistance.value, heroDistance, 1e-3) and given.focusRange.value == 2,
    "the volume that came meanwhile did not get the request")

-- A fog request, flagged before it wakes, enabled while the close-up's is on: it fades the fog toward its far end
-- over 1.5 s and never blurs, also when the close-up ends while it is on.
local holder = Engine.GameObject.New("FogRequest")
holder:SetActive(false)
local fogRequest = holder:AddComponent(MWDepthForCamera)
fogRequest.IsForFog = true
holder:SetActive(true)
fogRequest:FadeToFog(true)
Scenario.WaitSeconds(0.2)
request.enabled = false
Scenario.WaitFrames(2)
check(not given.active, "the end of the close-up left the volume that came meanwhile blurred")
local restored = detail(300, 20, 620)
Scenario.WaitSeconds(1.5)
Scenario.Screenshot("post_fog_request.png")
local fogged = brightness(270, 200, 440)
check(fogged > distance + 0.05, "the fog did not thicken: " .. fogged .. " against " .. distance)
local heroInFog = detail(150, 296, 344)
check(heroInFog > hero * 0.75, "the fog request blurred the hero: " .. heroInFog .. " against " .. hero)
check(restored > blurred, "the end of the close-up did not take the blur away: " .. restored .. " against " .. blurred)
fogRequest:FadeToFog(false)
Scenario.WaitSeconds(1.2)
Scenario.Screenshot("post_fog_gone.png")
local cleared = brightness(270, 200, 440)
check(near(cleared, distance, 0.03), "the fog did not fade out: " .. cleared .. " against " .. distance)
local sharp = detail(300, 20, 620)
check(near(sharp, far, far * 0.1), "the picture did not come back: " .. sharp .. " against " .. far)
Engine.Object.Destroy(meanwhile.gameObject)
