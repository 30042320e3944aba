-- Post effects in the yard: each photo filter, alone and two at once, changes the picture as its shader says, and the
-- frame after it is gone is clean; the camera's depth-of-field request blurs the distance behind a sharp hero and its
-- end restores the picture; a fog request fades the fog in and out and never blurs.
-- luacheck: read globals MWDepthForCamera

local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return find(login) end, 20)
Scenario.WaitFrames(5)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10)
tap(login .. "/Enter")
Scenario.WaitUntil(function() return World.hero end, 30)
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
local request = camera:AddComponent(MWDepthForCamera)
request.m_focusDistance = heroDistance
request.m_focusRange = 2
-- Read after the values are set: the values in force are the ones of the enable, so enable again.
request.enabled = false
request.enabled = true
Scenario.WaitFrames(2)
Scenario.Screenshot("post_depth_request.png")
local blurred = detail(300, 20, 620)
check(blurred < far * 0.8, "the distance is not blurred: " .. blurred .. " against " .. far)

request.enabled = false
Scenario.WaitFrames(2)
local restored = detail(300, 20, 620)
check(near(restored, far, far * 0.1), "the picture did not come back: " .. restored .. " against " .. far)

-- A fog request, flagged before it wakes, fades the fog toward its far end and back, and never blurs: the hero stays as
-- sharp as he was.
local function brightness(y, from, to)
    local sum, count = 0, 0
    for x = from, to, 8 do
        sum, count = sum + luma(Scenario.Pixel(x, y)), count + 1
    end
    return sum / count
end
local hero, distance = detail(150, 296, 344), brightness(270, 200, 440)
local holder = Engine.GameObject.New("FogRequest")
holder:SetActive(false)
local fogRequest = holder:AddComponent(MWDepthForCamera)
fogRequest.IsForFog = true
holder:SetActive(true)
fogRequest:FadeToFog(true)
Scenario.WaitSeconds(1.7)
Scenario.Screenshot("post_fog_request.png")
local fogged = brightness(270, 200, 440)
check(fogged > distance + 0.05, "the fog did not thicken: " .. fogged .. " against " .. distance)
local heroInFog = detail(150, 296, 344)
check(heroInFog > hero * 0.75, "the fog request blurred the hero: " .. heroInFog .. " against " .. hero)
fogRequest:FadeToFog(false)
Scenario.WaitSeconds(1.2)
Scenario.Screenshot("post_fog_gone.png")
local cleared = brightness(270, 200, 440)
check(near(cleared, distance, 0.03), "the fog did not fade out: " .. cleared .. " against " .. distance)
