-- Water and grass beside the yard. A pool waves before the hero; a crate of half the water's density, dropped in at
-- the surface, rests with its centre there and rises and falls with the wave under it, and keeps its drag once it is
-- lifted out sideways. Then the painted grass around the yard is seen from three heights: from beside the hero,
-- whose blades bend away from him; from 20 m, in at most one draw a batch and with half its blades at density 0.5;
-- and from 60 m, with no grass beyond its 80 m.
-- luacheck: read globals BraskEngine MWFloatingObj MWWaterVolume

local Assets = require("Common.Assets")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find
local V3 = Engine.Vector3.New

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(10)

local function instantiate(name)
    local object
    Assets.instantiate(name, nil, function(made) object = made or false end)
    Scenario.WaitUntil(function() return object ~= nil end, 20)
    check(object, "there is no resource " .. name)
    return object
end

-- The camera leaves the rig, so that the scenario places it.
local camera = find("Main Camera")
camera.transform:SetParent(nil)
local function look(from, at)
    camera.transform.position = from
    camera.transform:LookAt(at)
end

local function screen(position)
    local point = Engine.Camera.main:WorldToScreenPoint(position)
    return math.floor(point.x + 0.5), math.floor(point.y + 0.5)
end

local hero = World.hero.transform.position

-- The pool: 12 m across, its surface 1.5 m above the hero's feet, beyond the end of the yard.
local pool = instantiate("WaterPool")
local centre = hero + V3(0, 1.5, 40)
pool.transform.position = centre - V3(6, 0, 6)
local water = pool:GetComponent(MWWaterVolume)
look(centre + V3(0, 5, -11), centre)
Scenario.WaitFrames(2)

-- The waves run toward -x and -z, and carry the crate a little that way: it starts on the far side.
local crate = instantiate("FloatCrate")
local dropAt = centre + V3(2.5, 0, 2.5)
crate.transform.position = V3(dropAt.x, water:GetWaterLevel(dropAt), dropAt.z)
local body = crate:GetComponent(Engine.Rigidbody)
Scenario.WaitSeconds(5)

-- On waving water the crate is never still: its centre rides at the surface within 2 cm on the average, and the
-- lag of a body behind the wave under it stays within 3 cm.
local worst, total, lowest, highest = 0, 0, math.huge, -math.huge
for frame = 1, 300 do
    if frame == 100 then
        Scenario.Screenshot("water.png")
    end
    Scenario.WaitFrames(1)
    local at = crate.transform.position
    local offset = math.abs(at.y - water:GetWaterLevel(at))
    worst, total = math.max(worst, offset), total + offset
    lowest, highest = math.min(lowest, at.y), math.max(highest, at.y)
end
print(string.format("the crate keeps within %.3f m of the surface (%.3f m on the average) and moves %.3f m up and down",
                    worst, total / 300, highest - lowest))
check(total / 300 <= 0.02 and worst <= 0.03,
    string.format("the crate's centre strays %.3f m from the surface, %.3f m on the average", worst, total / 300))
check(highest - lowest > 0.1, string.format("the crate moved only %.3f m with the wave", highest - lowest))
local crateX, crateY = screen(crate.transform.position)
local shown = Scenario.Pixel(crateX, crateY)
check(shown.r > 0.3 and shown.r > 2 * shown.g, "the crate is not where its body is: " .. tostring(shown.r))

-- Out of the trigger sideways, at the height it floated at. Its last step in the trigger, off the grid, takes the
-- water to lie at the pool's height; the drag of that step stays.
body.useGravity = false
body.velocity = V3(0, 0, 0)
body.position = crate.transform.position + V3(30, 0, 0)
Scenario.WaitFrames(1)
local lastDrag = body.drag
check(lastDrag > 0.5, "the crate has no drag from the water: " .. lastDrag)
Scenario.WaitFrames(10)
check(body.drag == lastDrag, string.format("out of the water the drag went from %.3f to %.3f", lastDrag, body.drag))
Engine.Object.Destroy(crate)
Engine.Object.Destroy(pool)

-- The grass. The hero is the local player, whom the blades bend away from.
World.hero.object:AddComponent(BraskEngine.PlayerController)
local field = instantiate("GrassField")
Scenario.WaitFrames(3)
look(hero + V3(0, 1.2, -2.5), hero + V3(0, 0.3, 0))
Scenario.WaitFrames(2)
local bend = Engine.Shader.GetGlobalVector("_GrassCollPosition")
check(math.abs(bend.x - hero.x) < 0.05 and math.abs(bend.z - hero.z) < 0.05,
      string.format("the grass bends round (%.2f, %.2f, %.2f), not the hero", bend.x, bend.y, bend.z))
Scenario.Screenshot("grass_low.png")

-- From 20 m, over the field beyond the yard, where nothing else is drawn. The fog and the post effects would hide
-- the far blades, so they are switched off.
Engine.RenderSettings.active.fog = false
find("Post"):SetActive(false)
local function greenPixels()
    local count = 0
    for y = 20, 340, 8 do
        for x = 20, 620, 8 do
            local c = Scenario.Pixel(x, y)
            if c.g > c.b * 1.15 and c.g > c.r then
                count = count + 1
            end
        end
    end
    return count
end

local function drawsOfAFrame()
    local before = Engine.Graphics.DrawCallCount()
    Scenario.WaitFrames(1)
    return tonumber(tostring(Engine.Graphics.DrawCallCount() - before))
end

look(V3(0, 20, 38), V3(0, 0, 42))
Scenario.WaitFrames(2)
local withGrass = drawsOfAFrame()
local whole = greenPixels()
Scenario.Screenshot("grass_mid.png")
field:SetActive(false)
Scenario.WaitFrames(1)
local without = drawsOfAFrame()
local bare = greenPixels()
field:SetActive(true)
-- 57 batches in all; this view holds fewer.
print(string.format("the grass takes %d draws, and covers %d of the sample's points (%d without it)",
                    withGrass - without, whole, bare))
check(withGrass - without > 0 and withGrass - without <= 57, "the grass took " .. (withGrass - without) .. " draws")
check(whole > bare + 100, "too little grass shows from 20 m: " .. whole)

field:GetComponent(Engine.Animation):Play()
Scenario.WaitFrames(3)
local half = greenPixels()
Scenario.Screenshot("grass_half.png")
local share = (half - bare) / (whole - bare)
print(string.format("at density 0.5, %.2f of the grass's points are left", share))
check(share > 0.3 and share < 0.7, string.format("at density 0.5, %.2f of the grass shows", share))
field:GetComponent(Engine.Animation):Stop()
Scenario.WaitFrames(1)

-- From 60 m up, looking along the field: blades 67 m away show; those whose sub-cells lie beyond 80 m do not.
look(V3(0, 60, -10), V3(0, 0, 60))
Scenario.WaitFrames(3)
Scenario.Screenshot("grass_high.png")
local function grassAround(place)
    local x, y = screen(place)
    local found = 0
    for dx = -30, 30, 2 do
        for dy = -8, 8, 2 do
            local c = Scenario.Pixel(x + dx, y + dy)
            if c.g > c.b * 1.15 and c.g > c.r then
                found = found + 1
            end
        end
    end
    return found
end
local near, far = grassAround(V3(1, 0, 30)), grassAround(V3(1, 0, 70))
print(string.format("from 60 m up: %d grass points 67 m away, %d at 92 m", near, far))
check(near > 0, "no grass 67 m from the camera")
check(far == 0, "grass is drawn 92 m from the camera")
