-- The camera's skills in the real client, at a step of 1/30 s: a shake rolls the view by its amplitude and leaves the
-- picture as it was at its end frame and when cut short; a virtual camera's span shows the hero's front and gives the
-- view back; a distance skill turns the field of view; a barrier clears a wall from the view until its end frame; a
-- scope holds a camera turn inside its limits and, cut short, lets go; the server's percent magnifies an effect.
-- The yard's clock stands still, so that the sun stays where it was between the pictures compared.
require("Logic.YardDay").dayMinutes = math.huge
local Skills = require("Logic.Skills")
local World = require("Logic.World")

local check = Scenario.Check
local Vector3 = Engine.Vector3
local Quaternion = Engine.Quaternion
local Time = Engine.Time
local Screen = Engine.Screen
local Key = SkillsEditor.ServerDataKey
local Event = SkillsEditor.SkillConstEvent
local GROUPS = Skills.LENS_GROUPS

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero.transform
local host = World.hero.skills
Scenario.WaitFrames(30)
check(math.abs(Time.deltaTime - 1 / 30) < 1e-4, "this scenario runs at 1/30 s a frame")

local events = {}
Skills.listen(function(id, data, guid)
    events[#events + 1] = {id = id, data = data, guid = guid, frame = Time.frameCount}
end)

local function count(id, guid)
    local n = 0
    for _, event in ipairs(events) do
        n = n + ((event.id == id and event.guid == guid) and 1 or 0)
    end
    return n
end

local function find(id, guid)
    for _, event in ipairs(events) do
        if event.id == id and event.guid == guid then
            return event
        end
    end
end

--- Plays a group of the camera skill and returns its guid once it has started.
local function play(group, server)
    events = {}
    local guid = host:Play(Skills.LENS, group)
    for key, value in pairs(server or {}) do
        host:SetServerData(guid, key, value)
    end
    Scenario.WaitUntil(function() return find(101, guid) end, 5)
    return guid
end

local function over(guid)
    Scenario.WaitUntil(function() return find(102, guid) end, 10)
end

local camera = Engine.Camera.main
local width, height = Screen.width, Screen.height
local function differ(a, b, by)
    return math.abs(a.r - b.r) + math.abs(a.g - b.g) + math.abs(a.b - b.b) > (by or 0.06)
end

--- The pixels of a row, as a list of colours from the left.
local function row(y)
    local colours = {}
    for x = 0, width - 1 do
        colours[#colours + 1] = Scenario.Pixel(x, y)
    end
    return colours
end

-- Where the hero stands, and the transforms of a template spawned at an offset from him.
local origin, forward, right = hero.position, hero.forward, hero.right
local Assets = require("Common.Assets")
local function spawn(name, offset)
    local made
    Assets.instantiate(name, nil, function(object)
        object.transform.position = origin + right * offset.x + Vector3.New(0, offset.y, 0) + forward * offset.z
        object.transform.rotation = Quaternion.Euler(0, hero.eulerAngles.y, 0)
        made = object
    end)
    Scenario.WaitUntil(function() return made end, 10)
    return made
end

local function screenOf(point)
    return camera:WorldToScreenPoint(point)
end

-- A stone wall 3 m wide between the camera and the hero hides him. Its left edge is the shake's vertical edge.
local wall = spawn("StoneWall", Vector3.New(0, 1.25, -2.5))
Scenario.WaitFrames(5)
Scenario.Screenshot("lens-rest.png")
local wallOnScreen = screenOf(wall.transform.position)
local stone = Scenario.Pixel(math.floor(wallOnScreen.x), math.floor(wallOnScreen.y))

--- The wall's left edge on screen row `y`: where the row, scanned from the wall's middle to the left, stops being
--- stone.
--- Linear between the last stone and the first other pixel, by how far each is from the stone's colour.
local middle = math.floor(screenOf(wall.transform.position).x)
local function leftEdge(y)
    local function off(colour)
        return math.abs(colour.r - stone.r) + math.abs(colour.g - stone.g) + math.abs(colour.b - stone.b)
    end
    local grass = Scenario.Pixel(5, y)
    local full = off(grass)
    for x = middle, 1, -1 do
        local here = off(Scenario.Pixel(x, y))
        if here > full / 2 then
            local inner = off(Scenario.Pixel(x + 1, y))
            return x + 1 - (full / 2 - inner) / math.max(here - inner, 1e-6)
        end
    end
end

-- The shake rolls the view by 5 degrees at a speed of 0, so cos 0 x 5 = 5 degrees all through its track, to either
-- side by the drawn sign. A roll turns the picture about its middle: the wall's edge, a line through two points of it,
-- turns with them, and the shaken row meets it where the turned line crosses it.
local cx, cy = width / 2, height / 2
-- Rows below the middle that cross the wall above the shadows at its foot.
local rowY, otherY = math.floor(cy - 60), math.floor(cy - 20)
local restEdge, otherEdge = leftEdge(rowY), leftEdge(otherY)
check(restEdge and otherEdge, "the wall's left edge is not on the screen")
local restRow = row(rowY)
local function predicted(sign)
    local a = math.rad(5) * sign
    local function turned(x, y)
        x, y = x - cx, y + 0.5 - cy
        return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
    end
    local x1, y1 = turned(restEdge, rowY)
    local x2, y2 = turned(otherEdge, otherY)
    local y = rowY + 0.5 - cy
    return cx + x1 + (x2 - x1) * (y - y1) / (y2 - y1)
end
-- The row is compared from a little left of the wall's edge: further left, the yard's own life goes on (the
-- fight's counters, the trees).
local sameFrom = math.max(math.floor(restEdge) - 40, 1)
local function sameRow(colours, label)
    for x = sameFrom, #colours do
        local now, before = colours[x], restRow[x]
        check(not differ(now, before, 0.02),
            ("%s: pixel %d differs from the picture before (%.3f %.3f %.3f, was %.3f %.3f %.3f)"):format(label,
                x - 1, now.r, now.g, now.b, before.r, before.g, before.b))
    end
end

local shake = play(GROUPS.shake)
Scenario.WaitFrames(8)
Scenario.Screenshot("lens-shake.png")
local shaken = leftEdge(rowY)
local nearest = math.min(math.abs(shaken - predicted(1)), math.abs(shaken - predicted(-1)))
print(("edge at rest %.2f, shaken %.2f, predicted %.2f or %.2f"):format(restEdge, shaken, predicted(1), predicted(-1)))
check(nearest < 1.5,
    ("the shaken edge stands at %.2f, not at %.2f or %.2f"):format(shaken, predicted(1), predicted(-1)))
over(shake)
Scenario.WaitFrames(1)
Scenario.Screenshot("lens-after-shake.png")
sameRow(row(rowY), "after the shake's end frame")

local cut = play(GROUPS.shake)
Scenario.WaitFrames(6)
check(math.abs(leftEdge(rowY) - restEdge) > 3, "the second shake does not shake")
host:CloseSkill(cut)
over(cut)
Scenario.WaitFrames(1)
sameRow(row(rowY), "after a shake cut short")

-- The barrier: the wall hides the hero's chest until the barrier's first test, then the hero shows through it until
-- its end frame, and the wall is back after it.
local chest = screenOf(hero.position + Vector3.New(0, 1.2, 0))
local function chestColour() return Scenario.Pixel(math.floor(chest.x), math.floor(chest.y)) end
check(not differ(chestColour(), stone, 0.05), "the wall does not hide the hero")
local barrier = play(GROUPS.barrier)
Scenario.WaitFrames(3)
Scenario.Screenshot("lens-barrier.png")
check(differ(chestColour(), stone, 0.1), "the barrier does not clear the wall from the view")
check(wall.layer == Engine.Layers.NameToLayer("CameraHidden"), "the wall is not on the hidden layer")
Scenario.WaitUntil(function() return wall.layer ~= Engine.Layers.NameToLayer("CameraHidden") end, 3)
local hiddenFor = Time.frameCount - find(101, barrier).frame
Scenario.WaitFrames(1)
check(not differ(chestColour(), stone, 0.05), "the wall does not come back")
over(barrier)
-- 101 comes the frame before world frame 0; the end frame 30 itself already puts the wall back.
check(hiddenFor == 31, "the wall was hidden for " .. hiddenFor .. " frames, not until the end frame")
Engine.Object.Destroy(wall)
Scenario.WaitFrames(3)

-- The virtual camera's span: 700 at its start, the hero's front from the rig's lens in the middle, 701 once when the
-- main camera is given back, and the view as before after it.
local before = camera.transform.position
local heroRow = math.floor(cy + 40)
local restCentre = Scenario.Pixel(math.floor(cx), heroRow)
local span = play(GROUPS.span)
Scenario.WaitFrames(20)
Scenario.Screenshot("lens-span.png")
check(count(Event.VIRTUAL_CAMERA_START_EVENT, span) == 1, "700 did not come once")
check(count(Event.VIRTUAL_CAMERA_END_EVENT, span) == 0, "701 came during the span")
local lens = BraskEngine.VirtualCamera.Live()
check(Engine.IsAlive(lens) and lens.Weight == 1, "the main camera has not come to the lens")
check(differ(Scenario.Pixel(math.floor(cx), heroRow), restCentre), "the span does not show the lens's view")
over(span)
Scenario.WaitFrames(2)
Scenario.Screenshot("lens-after-span.png")
check(count(Event.VIRTUAL_CAMERA_START_EVENT, span) == 1 and count(Event.VIRTUAL_CAMERA_END_EVENT, span) == 1,
    "700 and 701 did not come once each")
check(not Engine.IsAlive(BraskEngine.VirtualCamera.Live()), "a lens is still live after the span")
check((camera.transform.position - before).magnitude < 0.01, "the camera did not come back to its pose")
check(not differ(Scenario.Pixel(math.floor(cx), heroRow), restCentre, 0.02), "the view did not come back")

-- The distance skill narrows the view from 50 to 35 degrees over its 15 frames; the game's rule puts it back a second
-- after it was asked.
local distance = play(GROUPS.distance)
Scenario.WaitFrames(8)
check(camera.fieldOfView < 50 and camera.fieldOfView > 35, "the field of view does not turn over the track")
Scenario.WaitFrames(10)
check(math.abs(camera.fieldOfView - 35) < 1e-3, "the field of view is " .. camera.fieldOfView .. ", not 35")
Scenario.Screenshot("lens-distance.png")
check(find(Event.SET_CAMERA_DISTANCE, distance).data[1] == -4, "1000 does not carry the distance")
over(distance)
Scenario.WaitSeconds(1.2)
check(math.abs(camera.fieldOfView - 50) < 1e-3, "the game's rule did not put the field of view back")

-- The scope holds a turn of the camera (the E key) within 20 degrees; cut short, it lets the turn go on.
local rig = World.camera.rig
local function turn(seconds)
    Scenario.Key("E", true)
    Scenario.WaitSeconds(seconds)
    Scenario.Key("E", false)
    Scenario.WaitFrames(20)
end
local scope = play(GROUPS.scope)
turn(0.6)
print("scoped ry", rig.ry)
check(rig.ry <= 20.01, "the scope let the camera turn to " .. rig.ry)
Scenario.Screenshot("lens-scope.png")
host:CloseSkill(scope)
over(scope)
turn(0.6)
print("free ry", rig.ry)
check(rig.ry > 40, "the camera is still held after the scope was cut short: " .. rig.ry)


-- Back to the view from behind the hero.
Scenario.Key("Q", true)
Scenario.WaitUntil(function() return rig.ry < 2 end, 3)
Scenario.Key("Q", false)
Scenario.WaitFrames(30)

-- The magnifier: the strike's magenta slab, 1.5 m wide and 1.5 m ahead of the hero, is drawn 1.5 times as wide from
-- the track's second frame when the server asks for 150 percent, and at its own size for 100.
local slabAt = origin + forward * 1.5 + Vector3.New(0, 1.5, 0)
local slabRow = math.floor(screenOf(slabAt).y)
--- The slab's width on screen at a scale, from its side edges 0.75 m either side of its middle.
local function projectedWidth(scale)
    return math.abs(screenOf(slabAt + right * (0.75 * scale)).x - screenOf(slabAt - right * (0.75 * scale)).x)
end
local function slabWidth()
    local first, last
    for x = 0, width - 1 do
        local colour = Scenario.Pixel(x, slabRow)
        if colour.r > 0.6 and colour.b > 0.6 and colour.g < 0.35 then
            first = first or x
            last = x
        end
    end
    return first and last - first + 1 or 0
end
local widths = {}
for _, percent in ipairs({100, 150}) do
    local magnify = play(GROUPS.magnify, {[Key.EFFECTS_MAGNIFY_SCALE] = percent})
    Scenario.WaitFrames(10)
    Scenario.Screenshot("lens-magnify-" .. percent .. ".png")
    widths[percent] = slabWidth()
    over(magnify)
end
print("slab widths", widths[100], widths[150], projectedWidth(1), projectedWidth(1.5))
check(widths[100] > 20, "the slab is not on the screen")
for percent, measured in pairs(widths) do
    check(math.abs(measured - projectedWidth(percent / 100)) < 2.5,
        ("at %d percent the slab is %d pixels wide, not %.1f"):format(percent, measured, projectedWidth(percent / 100)))
end
print("camera", camera.transform.position.x, camera.transform.position.y, camera.transform.position.z,
    camera.transform.eulerAngles.y, camera.fieldOfView, "hero", hero.position.x, hero.position.y, hero.position.z,
    hero.eulerAngles.y)
