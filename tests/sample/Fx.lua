-- Effects in the yard: a cut-scene's post track cross-fades a black look into a clear one (halfway at the midpoint)
-- and focuses the first on the hero while its bullet-time clips set the time scale, and another cut-scene's animated
-- values drive a black screen, the exposure and bloom; then, before the hero, one crate of three is outlined and a hide
-- turns the stroke off again, a body shows through a wall as a rim, a lamp throws a beam, a lantern pulses, sparks
-- leave marks where they enter a box, and the overdraw view counts layers; three hundred batched effects of four kinds
-- draw in a few draws, each showing its tile of one atlas, so do four atlased tiles, a strip scrolls, another moves by
-- its texture animation, and a rim set from Lua lights a ball until it is reset; a ring sector is drawn and drawn
-- again from Lua, a model dissolves and goes, specks stream past; a group shows one UI variant or the other, sorted
-- over a panel by its depth; a drag wipes a dirty picture by as much as its path predicts, and a pull brings particles
-- onto a UI target.
-- luacheck: read globals PostProcessing RenderOutline SetMaterialsRim XRayEffect TimelineControl DrawMesh EffectGroup
-- luacheck: read globals EffectDepth TAPainter TAPainterMask ParticalMove SetFlowLightMatrial

-- The yard's clock stands still, so that the sun stays where it was between the pictures compared.
require("Logic.YardDay").dayMinutes = math.huge
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find

Scenario.Include("EnterYard.lua")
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

-- A cut-scene whose animation track keys the post values of its object: half a black screen in its first second, a
-- doubled exposure in its second, a strong bloom in its third, and nothing after.
local driveTimeline = load("PostDrive")
plain = picture()
local driver
Assets.instantiate("PostDriver", nil, function(object) driver = object end)
Scenario.WaitUntil(function() return driver end, 20)
local driveDirector = driver:AddComponent(Engine.PlayableDirector)
driveDirector.timeUpdateMode = Engine.DirectorUpdateMode.Manual
driveDirector.playableAsset = driveTimeline
driveDirector:SetGenericBinding(driveTimeline:GetOutputs()[1].sourceObject, driver:GetComponent(Engine.Animator))
driveDirector:Play()
local function driveAt(time)
    driveDirector.time = time
    driveDirector:Evaluate()
    Scenario.WaitFrames(2)
end
driveAt(0.5)
Scenario.Screenshot("fx_drive_black.png")
expect("the driven black screen", plain, function(before, after)
    return near(after.g, toGamma(toLinear(before.g) * 0.5), 0.05)
end)
driveAt(1.5)
Scenario.Screenshot("fx_drive_exposure.png")
check(TimelineControl.TimelinePostExposure == 1, "the cut-scene's exposure is " .. TimelineControl.TimelinePostExposure)
expect("the driven exposure", plain, function(before, after)
    return luma(after) > luma(before) + 0.05 or luma(after) > 0.9
end)
driveAt(2.5)
Scenario.Screenshot("fx_drive_bloom.png")
check(TimelineControl.TimelinePostExposure == -1,
    "the exposure stayed forced: " .. TimelineControl.TimelinePostExposure)
expect("the driven bloom", plain, function(before, after)
    return luma(after) > luma(before) + 0.03 or luma(after) > 0.9
end)
driveAt(3.5)
expect("the picture after the driven effects", plain, function(before, after)
    return near(after.r, before.r, 0.04) and near(after.g, before.g, 0.04) and near(after.b, before.b, 0.04)
end)
driveDirector:Stop()
Engine.Object.Destroy(driver)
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
--- The draws of one frame, over a few.
local function drawsPerFrame()
    local frames = 4
    local first = Engine.Graphics.DrawCallCount():ToNumber()
    Scenario.WaitFrames(frames)
    return (Engine.Graphics.DrawCallCount():ToNumber() - first) / frames
end
-- The lanterns' glass and halo are drawn among the effects, back to front, and would part their runs.
require("Logic.Lanterns").stop()
Scenario.WaitFrames(2)
local drawsWithout = drawsPerFrame()
local batched
Assets.instantiate("FxBatched", nil, function(object) batched = object end)
Scenario.WaitUntil(function() return batched end, 20)
batched.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
batched.transform.rotation = Engine.Quaternion.LookRotation(ahead, Engine.Vector3.New(0, 1, 0))
Scenario.WaitFrames(5)
Scenario.Screenshot("fx_batched.png")
local added = drawsPerFrame() - drawsWithout
local neighbours = {}
for i = 0, batched.transform.childCount - 1 do
    local child = batched.transform:GetChild(i).gameObject
    if child.name ~= "Effects" then
        neighbours[#neighbours + 1] = child
        child:SetActive(false)
    end
end
local effectDraws = drawsPerFrame() - drawsWithout
for _, child in ipairs(neighbours) do
    child:SetActive(true)
end
Scenario.WaitFrames(1)
print("the 300 batched effects draw in " .. effectDraws .. " draws a frame, " .. added .. " with their neighbours")
check(effectDraws <= 8, "the 300 batched effects of four kinds take " .. effectDraws .. " draws a frame")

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

-- More before the hero: half a green ring that a script then draws whole in red, a model that dissolves and goes, and
-- white specks that stream past.
local up = Engine.Vector3.New(0, 1, 0)
local more
Assets.instantiate("FxMore", nil, function(object) more = object end)
Scenario.WaitUntil(function() return more end, 20)
local woke = Engine.Time.time
more.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
more.transform.rotation = Engine.Quaternion.LookRotation(ahead, up)
Scenario.WaitFrames(3)
Scenario.Screenshot("fx_more.png")

-- The ring lies in its object's x-z plane, which the show turns to face the camera: the sector runs from 180 degrees
-- down to 0, over the upper half, with a hole of half its radius.
local ring = more.transform:Find("Ring")
local function ringAt(x, z)
    return Scenario.Pixel(screen(ring:TransformPoint(Engine.Vector3.New(x, 0, z))))
end
local function isGreen(c) return c.g > c.r + 0.3 and c.g > c.b + 0.2 end
local function isRed(c) return c.r > c.g + 0.3 and c.r > c.b + 0.3 end
local top, bottom, hole = ringAt(0, 0.68), ringAt(0, -0.68), ringAt(0, 0)
check(isGreen(top) and ringAt(-0.68, 0.05).g > 0.6 and ringAt(0.68, 0.05).g > 0.6,
    "the half ring is not drawn: " .. describe(top))
check(not isGreen(bottom) and not isGreen(hole),
    "the ring covers its lower half or its hole: " .. describe(bottom) .. ", " .. describe(hole))
ring.gameObject:GetComponent(DrawMesh):Draw(0.9, 0.45, 360, 40, Engine.Color.New(1, 0, 0, 1))
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_ring_whole.png")
check(isRed(ringAt(0, 0.68)) and isRed(ringAt(0, -0.68)), "the whole ring is not red: " .. describe(ringAt(0, -0.68)))
check(not isRed(ringAt(0, 0)), "the whole ring fills its hole")

-- The dissolve: its progress runs from 0 to 1 between 0.5 and 2 s and it ends at 2.5 s, which puts the model's own
-- materials back and removes it.
local model = more.transform:Find("Dissolving")
local chest = model.position + up * 1.1
local whole = Scenario.Pixel(screen(chest))
local skin = model:Find("Body").gameObject:GetComponent(Engine.SkinnedMeshRenderer)
check(skin.material.shader.name == "TR/Effect/Dissolve",
    "the model did not take the dissolve materials")
Scenario.WaitUntil(function() return Engine.Time.time - woke > 1.2 end, 10)
Scenario.Screenshot("fx_dissolving.png")
local progress = skin.material:GetFloat("_Dissolve")
check(progress > 0.3 and progress < 0.65, "the dissolve is at " .. progress .. " after 1.2 s")
Scenario.WaitUntil(function() return Engine.Time.time - woke > 2.7 end, 10)
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_dissolved.png")
check(not model:Find("Body") and not model:Find("Face"), "the dissolved model was not removed")
local gone = Scenario.Pixel(screen(chest))
check(math.abs(luma(gone) - luma(whole)) + math.abs(gone.r - whole.r) > 0.1,
    "the place of the model looks as before: " .. describe(whole) .. " then " .. describe(gone))

-- The barrier keeps its texel size: stretched to twice its width, its front and back tile their texture twice as often
-- (along v, as a barrier's textures run) and its sides not at all, so that a quarter across and three eighths up the
-- front, its atlas's red tile gives way to the blue one above it.
local barrier = more.transform:Find("Barrier")
local front = barrier:Find("Front")
local frontLook = front.gameObject:GetComponent(Engine.MeshRenderer).sharedMaterial
local sideLook = barrier:Find("Left").gameObject:GetComponent(Engine.MeshRenderer).sharedMaterial
local function frontAt()
    return Scenario.Pixel(screen(front:TransformPoint(Engine.Vector3.New(-0.25, -0.125, 0))))
end
local narrow = frontAt()
check(isRed(narrow), "the barrier's front does not show its red tile: " .. describe(narrow))
barrier.localScale = Engine.Vector3.New(2, 1, 1)
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_barrier_wide.png")
local frontTiling, sideTiling = frontLook:GetTextureScale("_MainTex"), sideLook:GetTextureScale("_MainTex")
check(near(frontTiling.x, 1, 1e-4) and near(frontTiling.y, 2, 1e-4) and near(sideTiling.y, 1, 1e-4),
    "the stretched barrier tiles its front by " .. frontTiling.y .. " and its side by " .. sideTiling.y)
local wide = frontAt()
-- The back, seen through the front, adds its own light there.
check(wide.b > narrow.b + 0.3, "the stretched front does not show the blue tile: " .. describe(narrow) .. " then "
    .. describe(wide))

-- The specks: all of them live at once and race toward -z, so that from frame to frame they show elsewhere.
local specks = more.transform:Find("Specks").gameObject
specks:SetActive(true)
Scenario.WaitFrames(2)
check(specks:GetComponent(Engine.ParticleSystem).particleCount == 300,
    "the field holds " .. specks:GetComponent(Engine.ParticleSystem).particleCount .. " specks")
local function changes()
    local earlier = {}
    for y = 200, 340, 4 do
        for x = 20, 620, 6 do
            earlier[#earlier + 1] = Scenario.Pixel(x, y)
        end
    end
    Scenario.WaitFrames(1)
    local changed, i = 0, 0
    for y = 200, 340, 4 do
        for x = 20, 620, 6 do
            i = i + 1
            local now = Scenario.Pixel(x, y)
            changed = changed + (math.abs(luma(now) - luma(earlier[i])) > 0.1 and 1 or 0)
        end
    end
    return changed
end
Scenario.Screenshot("fx_specks.png")
local streaming = changes()
specks:SetActive(false)
Scenario.WaitFrames(2)
local still = changes()
check(streaming > still + 10,
    "the specks do not stream past: " .. streaming .. " places changed, " .. still .. " without")
Engine.Object.Destroy(more)
Scenario.WaitFrames(2)

-- A group of two variants over a panel: the first sorts behind the panel until its base order is raised, the second
-- sorts over it, and showing one hides the other.
local group
Assets.instantiate("FxGroup", Ui.layer(), function(object) group = object end)
Scenario.WaitUntil(function() return group end, 20)
local function uiAt(x, y)
    local centre, scale = group.transform.position, group.transform.lossyScale.x
    return Scenario.Pixel(centre.x + x * scale, centre.y + y * scale)
end
local function isGrey(c)
    return math.abs(c.r - 0.5) < 0.06 and math.abs(c.g - 0.5) < 0.06 and math.abs(c.b - 0.5) < 0.06
end
local function isCyan(c) return c.r < 0.1 and c.g > 0.9 and c.b > 0.9 end
local function isMagenta(c) return c.r > 0.9 and c.g < 0.1 and c.b > 0.9 end
local variants = group:GetComponent(EffectGroup)
check(variants:GetEffects(0) == nil, "a variant was made before it was shown")
variants:ChangeEffectIndex(0)
Scenario.WaitFrames(2)
local cyan = variants:GetEffects(0)
check(cyan and #cyan == 1 and cyan[1].name == "FxVariantCyan", "the first variant was not made")
check(isGrey(uiAt(-50, 0)), "the first variant at order 0 shows over the panel at 5: " .. describe(uiAt(-50, 0)))
cyan[1]:GetComponent(EffectDepth):SetBaseOrder(10)
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_group_cyan.png")
check(isCyan(uiAt(-50, 0)), "the raised variant does not show over the panel: " .. describe(uiAt(-50, 0)))
variants:ChangeEffectIndex(1)
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_group_magenta.png")
check(isMagenta(uiAt(50, 0)), "the second variant does not show over the panel: " .. describe(uiAt(50, 0)))
check(isGrey(uiAt(-50, 0)) and not cyan[1].activeSelf, "the first variant did not hide")
Engine.Object.Destroy(group)
Scenario.WaitFrames(2)

-- Flowing UI looks: two bands of light sweep across a grey disc every two seconds until they are switched off, and a
-- striped texture flows over another, a stripe each half second.
local flow
Assets.instantiate("FxFlow", Ui.layer(), function(object) flow = object end)
Scenario.WaitUntil(function() return flow end, 20)
Scenario.WaitFrames(2)
local function flowAt(x)
    local centre, scale = flow.transform.position, flow.transform.lossyScale.x
    return Scenario.Pixel(centre.x + x * scale, centre.y)
end
--- The least and the most of `measure` over `seconds`.
local function over(seconds, measure)
    local least, most, until_ = math.huge, -math.huge, Engine.Time.time + seconds
    while Engine.Time.time < until_ do
        local value = measure()
        least, most = math.min(least, value), math.max(most, value)
        Scenario.WaitFrames(2)
    end
    return least, most
end
local lightImage = flow.transform:Find("Light").gameObject:GetComponent(Engine.Image)
local flowLight = lightImage.gameObject:GetComponent(SetFlowLightMatrial)
check(lightImage.material.shader.name == "UI/Unlit/FlowlightX",
    "the disc has no flow light: " .. lightImage.material.shader.name)
local dim, bright = over(2.2, function() return luma(flowAt(-100)) end)
Scenario.Screenshot("fx_flow.png")
check(bright > dim + 0.15, "no band of light crossed the disc: from " .. dim .. " to " .. bright)
flowLight:SetFlowLightEnable(false)
Scenario.WaitFrames(2)
local offDim, offBright = over(2.2, function() return luma(flowAt(-100)) end)
check(offBright - offDim < 0.02 and lightImage.material.shader.name ~= "UI/Unlit/FlowlightX",
    "the switched-off flow light still sweeps: from " .. offDim .. " to " .. offBright)
flowLight:SetFlowLightEnable(true)
Scenario.WaitFrames(2)
check(lightImage.material.shader.name == "UI/Unlit/FlowlightX", "the flow light did not come back")
local greenest, reddest = over(1.2, function()
    local colour = flowAt(100)
    return colour.r - colour.g
end)
check(greenest < -0.2 and reddest > 0.2, "the striped texture does not flow: red less green from " .. greenest .. " to "
    .. reddest)
Engine.Object.Destroy(flow)
Scenario.WaitFrames(2)

-- The painter: a drag injected across a dirty picture on a canvas of the UI camera wipes the capsules around the
-- finger's last segment at each of its updates, and the share it reports is the one the path predicts; the item then
-- takes its clean look.
local uiCamera = find("BraskManager/UIManager/UICamera"):GetComponent(Engine.Camera)
local board = Engine.GameObject.New("PainterBoard")
board.layer = 5
local boardCanvas = board:AddComponent(Engine.Canvas)
boardCanvas.renderMode = Engine.RenderMode.ScreenSpaceCamera
boardCanvas.worldCamera = uiCamera
boardCanvas.sortingOrder = 1000
board:AddComponent(Engine.GraphicRaycaster)
local dirtObject = Engine.GameObject.New("Dirt")
dirtObject.layer = 5
local dirtRect = dirtObject:AddComponent(Engine.RectTransform)
dirtRect:SetParent(board.transform, false)
-- On the left, clear of the item before the hero.
dirtRect.anchoredPosition = Engine.Vector2.New(-210, -30)
dirtRect.sizeDelta = Engine.Vector2.New(150, 150)
local dirtImage = dirtObject:AddComponent(Engine.RawImage)
local size = 64
local dirt = Engine.RenderTexture.New(size, size, 0)
Engine.RenderTexture.active = dirt
Engine.Graphics.Clear(false, true, Engine.Color.New(0.4, 0.3, 0.2, 1))
Engine.RenderTexture.active = nil
dirtImage.texture = dirt
local painter = dirtObject:AddComponent(TAPainter)
painter.parentCanvas, painter.uiCamera, painter.rectTrans, painter.img = boardCanvas, uiCamera, dirtRect, dirtImage
local drags = {}
painter.m_LuaTable = {}
painter.m_OnBeginDragFunc = function() drags[#drags + 1] = "begin" end
painter.m_OnDragFunc = function() drags[#drags + 1] = "drag" end
painter.m_OnEndDragFunc = function() drags[#drags + 1] = "end" end

-- The item, a figure before the hero, in its dirty look.
local item
Assets.instantiate("Other", nil, function(object) item = object end)
Scenario.WaitUntil(function() return item end, 20)
item.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
item.transform.rotation = Engine.Quaternion.LookRotation(ahead * -1, up)
local itemBody = item.transform:Find("Body").gameObject:GetComponent(Engine.SkinnedMeshRenderer)
local mask = board:AddComponent(TAPainterMask)
mask.collectionRenderer, mask.dirtStateMat, mask.cleanStateMat = itemBody, load("Magenta"), load("Cyan")
mask:ShowDirtState()
Scenario.WaitFrames(15)
local itemChest = item.transform.position + up * 1.15
local dirty = Scenario.Pixel(screen(itemChest))
check(dirty.r > 0.5 and dirty.b > 0.5 and dirty.g < 0.3, "the item does not look dirty: " .. describe(dirty))

--- The screen point of a texture coordinate of the picture.
local function screenOf(u, v)
    local centre = uiCamera:WorldToScreenPoint(dirtRect.position)
    local corner = uiCamera:WorldToScreenPoint(dirtRect:TransformPoint(Engine.Vector3.New(75, 75, 0)))
    return math.floor(centre.x + (u - 0.5) * 2 * (corner.x - centre.x) + 0.5),
        math.floor(centre.y + (v - 0.5) * 2 * (corner.y - centre.y) + 0.5)
end
local function uvOf(x, y)
    local centre = uiCamera:WorldToScreenPoint(dirtRect.position)
    local corner = uiCamera:WorldToScreenPoint(dirtRect:TransformPoint(Engine.Vector3.New(75, 75, 0)))
    return {(x - centre.x) / (2 * (corner.x - centre.x)) + 0.5, (y - centre.y) / (2 * (corner.y - centre.y)) + 0.5}
end
local Phase = Engine.TouchPhase
local path = {{0.2, 0.3}, {0.7, 0.45}, {0.55, 0.8}}
local pressX, pressY = screenOf(0.1, 0.3)
Scenario.Touch(0, Phase.Began, pressX, pressY)
Scenario.WaitSeconds(0.5)
local points = {}
for _, point in ipairs(path) do
    local x, y = screenOf(point[1], point[2])
    Scenario.Touch(0, Phase.Moved, x, y)
    points[#points + 1] = uvOf(x, y)
    Scenario.WaitSeconds(0.5)
end
Scenario.Touch(0, Phase.Ended, screenOf(0.55, 0.8))
Scenario.WaitSeconds(0.5)

-- Each update before the drag wiped the disc about (0, 0); the drag's begin the one about its first point; each later
-- update the capsule about the segment then last.
local segments = {{{0, 0}, {0, 0}}, {points[1], points[1]}, {points[1], points[2]}, {points[2], points[3]}}
local reach = 0.005
local function wiped(p)
    for _, segment in ipairs(segments) do
        local a, b = segment[1], segment[2]
        local sx, sy = b[1] - a[1], b[2] - a[2]
        local length = math.sqrt(sx * sx + sy * sy)
        local ux, uy = sx / math.max(0.0001, length), sy / math.max(0.0001, length)
        local px, py = p[1] - a[1], p[2] - a[2]
        local t = px * ux + py * uy
        local ox, oy = px - ux * t, py - uy * t
        if (t > 0 and t * t < length * length and ox * ox + oy * oy < reach) or px * px + py * py < reach
            or (p[1] - b[1]) ^ 2 + (p[2] - b[2]) ^ 2 < reach then
            return true
        end
    end
    return false
end
local predicted = 0
for x = 0, size - 1 do
    for y = 0, size - 1 do
        predicted = predicted + (wiped({x / size, y / size}) and 1 or 0)
    end
end
predicted = predicted / size / size
check(drags[1] == "begin" and drags[#drags] == "end" and #drags == 5,
    "the drag reached Lua as " .. table.concat(drags, ", "))
check(near(painter.clear_rate, predicted, 8 / (size * size)),
    "the drag wiped " .. painter.clear_rate .. " of the picture, not " .. predicted)
print("the painter reports " .. painter.clear_rate .. " wiped, as the path predicts " .. predicted)
mask:ShowCleanState()
Scenario.WaitFrames(2)
Scenario.Screenshot("fx_painter_clean.png")
local clean = Scenario.Pixel(screen(itemChest))
check(clean.g > 0.5 and clean.b > 0.5 and clean.r < 0.3, "the item does not look clean: " .. describe(clean))
Engine.Object.Destroy(item)
Engine.Object.Destroy(board)
Scenario.WaitFrames(2)

-- A pull brings the specks of its system onto a UI target, 3 % of the way each frame.
local pull
Assets.instantiate("FxPull", nil, function(object) pull = object end)
Scenario.WaitUntil(function() return pull end, 20)
pull.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
pull.transform.rotation = Engine.Quaternion.LookRotation(ahead, up)
Scenario.WaitFrames(3)
local pullTarget = pull.transform:Find("Target")
local pullSpecks = pull.transform:Find("Specks")
pullSpecks.gameObject:GetComponent(Engine.ParticleSystem):Play()
Scenario.WaitFrames(2)
local function pullPixels()
    return Scenario.Pixel(screen(pullTarget.position)), Scenario.Pixel(screen(pullSpecks.position))
end
local targetBefore, sourceBefore = pullPixels()
Scenario.Screenshot("fx_pull_before.png")
check(math.min(sourceBefore.r, sourceBefore.g, sourceBefore.b) > 0.9,
    "the specks do not start at their source: " .. describe(sourceBefore))
pullSpecks.gameObject:GetComponent(ParticalMove).enabled = true
Scenario.WaitFrames(150)
Scenario.Screenshot("fx_pull_after.png")
local targetAfter, sourceAfter = pullPixels()
check(luma(targetAfter) > luma(targetBefore) + 0.05 and math.min(targetAfter.r, targetAfter.g, targetAfter.b) > 0.9,
    "the pull did not bring the specks onto the target: " .. describe(targetBefore) .. " then "
        .. describe(targetAfter))
check(luma(sourceAfter) < luma(sourceBefore) - 0.15,
    "the specks stayed at their source: " .. describe(sourceAfter))
Engine.Object.Destroy(pull)
Scenario.WaitFrames(2)
