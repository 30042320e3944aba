-- Effects in the yard: a cut-scene's post track cross-fades a black look into a clear one (halfway at the midpoint)
-- and focuses the first on the hero while its bullet-time clips set the time scale; then, before the hero, one crate
-- of three is outlined and a hide turns the stroke off again, a body shows through a wall as a rim, a lamp throws a
-- beam, a lantern pulses, sparks leave marks where they enter a box, and the overdraw view counts layers; last, three
-- hundred batched effects of four kinds each show their tile of one atlas, so do four atlased tiles, a strip
-- scrolls, another moves by its texture animation; a rim set from Lua lights a ball until it is reset.
-- luacheck: read globals PostProcessing RenderOutline SetMaterialsRim XRayEffect

local Assets = require("Common.Assets")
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

local function load(name)
    local asset
    Assets.load(name, function(loaded) asset = loaded or false end)
    Scenario.WaitUntil(function() return asset ~= nil end, 20)
    check(asset, "there is no resource " .. name)
    return asset
end

local function luma(colour)
    return 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b
end

local function toLinear(c)
    return c <= 0.04045 and c / 12.92 or ((c + 0.055) / 1.055) ^ 2.4
end

local function toGamma(c)
    c = math.max(0, math.min(1, c))
    return c <= 0.0031308 and c * 12.92 or 1.055 * c ^ (1 / 2.4) - 0.055
end

local function near(a, b, tolerance)
    return math.abs(a - b) <= tolerance
end

local function describe(colour)
    return string.format("(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b)
end

-- Places over the yard, clear of the screen's panels and texts.
local places = {}
for y = 130, 280, 50 do
    for x = 140, 500, 60 do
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

--- Each place must pass, but for a few where the walkers have moved meanwhile.
local function expect(name, before, each)
    local shown, failed, why = picture(), 0, ""
    for i, colour in ipairs(shown) do
        if not each(before[i], colour) then
            failed = failed + 1
            why = why .. "\n  at " .. places[i][1] .. ", " .. places[i][2] .. ": " .. describe(before[i]) .. " became "
                .. describe(colour)
        end
    end
    check(failed <= #shown / 8, name .. " failed at " .. failed .. " of " .. #shown .. " places:" .. why)
end

-- The cut-scene's looks, on a director stepped by hand.
local camera = find("Main Camera")
local timeline, dark, clear = load("PostLooks"), load("PostLookDark"), load("PostLookClear")
local holder = Engine.GameObject.New("PostLooks")
local director = holder:AddComponent(Engine.PlayableDirector)
director.timeUpdateMode = Engine.DirectorUpdateMode.Manual
director.playableAsset = timeline
director:SetReferenceValue("dark", dark)
director:SetReferenceValue("clear", clear)
director:SetReferenceValue("hero", World.hero.object)
director:SetGenericBinding(timeline:GetOutputs()[1].sourceObject, camera)

-- Twice, as the track knows its camera only from its first evaluation on, and focuses from its second.
local function at(time)
    director.time = time
    director:Evaluate()
    director:Evaluate()
    Scenario.WaitFrames(2)
end

local plain = picture()
Scenario.Screenshot("fx_plain.png")
director:Play()
at(0.5)
Scenario.Screenshot("fx_cut_dark.png")
expect("the dark look", plain, function(_, after) return luma(after) < 0.03 end)
check(near(Engine.Time.timeScale, 0.5, 1e-4), "bullet time at 0.5 s: " .. Engine.Time.timeScale)
local focus = dark.settings[2].focusDistance.value
local offset = World.hero.transform.position - camera.transform.position
local heroDistance = math.sqrt(Engine.Vector3.Dot(offset, offset))
check(near(focus, heroDistance, 0.3),
    "the look focuses at " .. focus .. ", the hero stands " .. heroDistance .. " away")

-- Halfway through the cross-fade each look weighs a half: blended from the black screen's own default of 1, the
-- dark one below, the screen is lerp(lerp(1, 1, 0.5), 0, 0.5) = 0.5 black, in linear light.
at(1.5)
Scenario.Screenshot("fx_cut_halfway.png")
expect("the cross-fade's midpoint", plain, function(before, after)
    return near(after.g, toGamma(toLinear(before.g) * 0.5), 0.05)
end)
check(near(Engine.Time.timeScale, 0.5 * 0.5 + 0.5 * 0.2, 1e-4), "bullet time at 1.5 s: " .. Engine.Time.timeScale)

at(3.5)
Scenario.Screenshot("fx_cut_after.png")
expect("the picture after the looks", plain, function(before, after)
    return near(after.r, before.r, 0.04) and near(after.g, before.g, 0.04) and near(after.b, before.b, 0.04)
end)
check(Engine.Time.timeScale == 1, "bullet time outside its clips: " .. Engine.Time.timeScale)
director:Stop()
Engine.Object.Destroy(holder)
Scenario.WaitFrames(2)

-- The show, five metres before the camera on the ground, facing it.
local show
Assets.instantiate("FxShow", nil, function(object) show = object end)
Scenario.WaitUntil(function() return show end, 20)
local forward = camera.transform.forward
forward.y = 0
local flat = math.sqrt(forward.x * forward.x + forward.z * forward.z)
local ahead = Engine.Vector3.New(forward.x / flat, 0, forward.z / flat)
local base = World.hero.transform.position + ahead * 4
show.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
show.transform.rotation = Engine.Quaternion.LookRotation(ahead, Engine.Vector3.New(0, 1, 0))
Scenario.WaitFrames(10)
Scenario.Screenshot("fx_show.png")

local function screen(position)
    local point = Engine.Camera.main:WorldToScreenPoint(position)
    return point.x, point.y
end

local function pixelOf(path)
    return Scenario.Pixel(screen(show.transform:Find(path).position))
end

-- One crate of three is outlined.
local crate = show.transform:Find("Crates/Crate2").gameObject
local outline = crate:GetComponent(RenderOutline)
outline:CacheOriginAndOutlineMats("_outline")
Scenario.WaitUntil(function() return outline:IsAllCachedOk() end, 20)
local before = {pixelOf("Crates/Crate1"), pixelOf("Crates/Crate2"), pixelOf("Crates/Crate3")}
outline:ShowOutline()
Scenario.WaitFrames(3)
Scenario.Screenshot("fx_outline.png")
check(PostProcessing.MWStrokeRenderer.IsStrokeOn(), "the outline did not turn the stroke on")
local shownCrate = pixelOf("Crates/Crate2")
check(luma(shownCrate) > luma(before[2]) + 0.05,
    "the outlined crate looks as before: " .. describe(before[2]) .. " then " .. describe(shownCrate))
for _, index in ipairs({1, 3}) do
    local now = pixelOf("Crates/Crate" .. index)
    check(near(luma(now), luma(before[index]), 0.03), "crate " .. index .. " changed: " .. describe(now))
end
outline:HideOutline()
Scenario.WaitFrames(3)
check(not PostProcessing.MWStrokeRenderer.IsStrokeOn(), "the hide left the stroke on")
local hidden = pixelOf("Crates/Crate2")
Scenario.Screenshot("fx_outline_hidden.png")
check(near(luma(hidden), luma(before[2]), 0.03),
    "the hidden outline left the crate changed: " .. describe(before[2]) .. " then " .. describe(hidden))

-- The x-ray rim: the body's edge shows through the wall while the effect is on.
local body = show.transform:Find("Body")
local right = camera.transform.right
local edge = body.position + right * 0.5
local rimOn = Scenario.Pixel(screen(edge))
local xray = body.gameObject:GetComponent(XRayEffect)
xray.enabled = false
Scenario.WaitFrames(2)
local rimOff = Scenario.Pixel(screen(edge))
Scenario.Screenshot("fx_xray_off.png")
xray.enabled = true
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_xray.png")
check(rimOn.b > rimOff.b + 0.1, "no rim through the wall: " .. describe(rimOn) .. " against " .. describe(rimOff))

-- The beam: brighter where it hangs than without it.
local lamp = show.transform:Find("Lamp")
local inBeam = lamp.position + Engine.Vector3.New(0, -1.6, 0)
local lit = Scenario.Pixel(screen(inBeam))
lamp.gameObject:SetActive(false)
Scenario.WaitFrames(2)
local unlit = Scenario.Pixel(screen(inBeam))
lamp.gameObject:SetActive(true)
Scenario.WaitFrames(2)
check(luma(lit) > luma(unlit) + 0.05, "the beam adds no light: " .. describe(lit) .. " against " .. describe(unlit))

-- The lantern's pulse: near its top, one second into its four, it is brighter than at rest, three seconds in.
local function waitPhase(phase)
    Scenario.WaitUntil(function() return near(Engine.Time.time % 4, phase, 0.05) end, 10)
    Scenario.WaitFrames(1)
end
waitPhase(0.9)
local high = pixelOf("Lantern")
Scenario.Screenshot("fx_lantern_high.png")
waitPhase(3)
local low = pixelOf("Lantern")
check(luma(high) > luma(low) + 0.05, "the lantern does not pulse: " .. describe(high) .. " against " .. describe(low))

-- Sparks leave marks where they enter the box.
Scenario.WaitUntil(function() return find("Mark(Clone)") end, 10)

-- The overdraw view: every object adds a grey step where it covers, in place of its own look, so the yard's colours
-- give way to a few steps of grey (which the post stack's fog and grading then tint alike).
local function variety(colours)
    local sum, squares = 0, 0
    for _, colour in ipairs(colours) do
        local hue = colour.g - colour.r
        sum, squares = sum + hue, squares + hue * hue
    end
    return squares / #colours - (sum / #colours) ^ 2
end
local overdraw
Assets.instantiate("FxOverdraw", nil, function(object) overdraw = object end)
Scenario.WaitUntil(function() return overdraw end, 20)
Scenario.WaitFrames(3)
Scenario.Screenshot("fx_overdraw.png")
local counted = picture()
expect("the overdraw view", plain, function(yard, after)
    return math.abs(after.r - yard.r) + math.abs(after.g - yard.g) + math.abs(after.b - yard.b) > 0.1
end)
check(variety(counted) < variety(plain) / 4,
    "the overdraw view kept the yard's colours: " .. variety(counted) .. " against " .. variety(plain))
Engine.Camera.main:ResetReplacementShader()
Engine.Object.Destroy(overdraw)
Engine.Object.Destroy(show)
Scenario.WaitFrames(3)

-- Three hundred batched effects, each showing its tile of the atlas by what its vertices carry: red, green, blue and
-- white in turn. Fog and grading tint them all alike, so a tile is known by its strongest channel.
local batched
Assets.instantiate("FxBatched", nil, function(object) batched = object end)
Scenario.WaitUntil(function() return batched end, 20)
batched.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
batched.transform.rotation = Engine.Quaternion.LookRotation(ahead, Engine.Vector3.New(0, 1, 0))
Scenario.WaitFrames(5)
Scenario.Screenshot("fx_batched.png")

local tiles = {
    function(c) return c.r > c.g + 0.15 and c.r > c.b + 0.15 end,
    function(c) return c.g > c.r + 0.15 and c.g > c.b + 0.15 end,
    function(c) return c.b > c.r + 0.15 and c.b > c.g + 0.15 end,
    function(c) return luma(c) > 0.6 and math.abs(c.r - c.b) < 0.25 end,
}
local tileNames = {"red", "green", "blue", "white"}
local function shows(path, tile)
    local colour = Scenario.Pixel(screen(batched.transform:Find(path).position))
    return tiles[tile](colour), colour
end
local kinds = {"Common", "Haze", "Sine", "Screen"}
for k, kind in ipairs(kinds) do
    local failed, why = 0, ""
    for i = 0, 74 do
        -- The tiles run on across the kinds.
        local tile = ((k - 1) * 75 + i) % 4 + 1
        local ok, colour = shows("Effects/" .. kind .. i, tile)
        if not ok then
            failed = failed + 1
            why = why .. "\n  " .. kind .. i .. " (" .. tileNames[tile] .. "): " .. describe(colour)
        end
    end
    check(failed <= 75 / 8,
        "batched effects of kind " .. kind .. " show the wrong tile at " .. failed .. " of 75:" .. why)
end
for i = 0, 3 do
    local ok, colour = shows("Atlased/Tile" .. i, i + 1)
    check(ok, "the atlased tile " .. i .. " is not " .. tileNames[i + 1] .. ": " .. describe(colour))
end

-- The strip scrolls half its width a second: a quarter in from its left edge it is red while the time's half lies
-- in a fifth either side of 0.1 of a turn, and green a half turn later.
local strip = batched.transform:Find("Scroller")
local quarter = strip.position - camera.transform.right * 0.25
local function stripAt(turn)
    Scenario.WaitUntil(function() return near((Engine.Time.time * 0.5) % 1, turn, 0.05) end, 10)
    Scenario.WaitFrames(1)
    return Scenario.Pixel(screen(quarter))
end
local red = stripAt(0.1)
Scenario.Screenshot("fx_scroll_red.png")
local green = stripAt(0.6)
Scenario.Screenshot("fx_scroll_green.png")
check(red.r > red.g + 0.15 and green.g > green.r + 0.15,
    "the strip does not scroll: " .. describe(red) .. " then " .. describe(green))

-- The texture animation moves its strip half a width a second from when it woke: a second later each place shows the
-- other half. A place that a boundary crosses meanwhile spoils at most one pair of the four.
local animated = batched.transform:Find("Animated")
local animatedAt = animated.position - camera.transform.right * 0.25
local function dominant(colour)
    return colour.r > colour.g + 0.15 and "red" or (colour.g > colour.r + 0.15 and "green" or "neither")
end
local swapped, seen = 0, ""
for _ = 1, 4 do
    local first = dominant(Scenario.Pixel(screen(animatedAt)))
    Scenario.WaitSeconds(1)
    local second = dominant(Scenario.Pixel(screen(animatedAt)))
    Scenario.Screenshot("fx_texanimation.png")
    if first ~= "neither" and second ~= "neither" and first ~= second then
        swapped = swapped + 1
    end
    seen = seen .. " " .. first .. "/" .. second
    Scenario.WaitSeconds(0.25)
end
check(swapped >= 3, "the texture animation does not move its strip:" .. seen)

-- A rim that Lua sets on the ball's materials lights it in its colour, and a reset takes it off again.
local rim = Engine.GameObject.New("Rim"):AddComponent(SetMaterialsRim)
local ball = batched.transform:Find("Rimmed")
local ballAt = ball.position + camera.transform.right * 0.3
local plainBall = Scenario.Pixel(screen(ballAt))
rim:InitMaterialPrames(ball.gameObject)
rim:SetRimColor({r = 0, g = 0, b = 1, a = 1})
rim:SetRimPower(3)
Scenario.WaitFrames(2)
local rimmed = Scenario.Pixel(screen(ballAt))
Scenario.Screenshot("fx_rim.png")
rim:ResetMaterialParam()
Scenario.WaitFrames(2)
local unrimmed = Scenario.Pixel(screen(ballAt))
check(rimmed.b > plainBall.b + 0.1, "the rim does not show: " .. describe(plainBall) .. " then " .. describe(rimmed))
check(near(unrimmed.b, plainBall.b, 0.05), "the reset left the rim: " .. describe(unrimmed))
Engine.Object.Destroy(rim.gameObject)
Scenario.WaitFrames(2)
Engine.Object.Destroy(batched)
Scenario.WaitFrames(2)

