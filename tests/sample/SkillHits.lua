-- Skills that mark, shoot, sweep and show, in the real client at a step of 1/30 s: the hero's ground indicators fill
-- in pixels, his bullets report a training dummy's head and the walls' materials, his rays and his moving blade report
-- what they meet, his effect shows after its delay and goes back to its pool; the dummy's hit flash lights it and
-- leaves it as it was, and its death dissolves it away.
-- luacheck: read globals GameFramework
local Assets = require("Common.Assets")
local Skills = require("Logic.Skills")
local World = require("Logic.World")

local check = Scenario.Check
local Vector3 = Engine.Vector3
local Quaternion = Engine.Quaternion
local Time = Engine.Time
local Framework = SkillsEditor.Framework
local Key = SkillsEditor.ServerDataKey

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero.transform
local host = World.hero.skills
Scenario.WaitFrames(10)
check(math.abs(Time.deltaTime - 1 / 30) < 1e-4, "this scenario runs at 1/30 s a frame")

local events = {}
Skills.listen(function(id, data, guid)
    events[#events + 1] = {id = id, data = data, guid = guid, frame = Time.frameCount}
end)

local function find(id, guid)
    for _, event in ipairs(events) do
        if event.id == id and (not guid or event.guid == guid) then
            return event
        end
    end
end

local function count(id)
    local n = 0
    for _, event in ipairs(events) do
        n = n + (event.id == id and 1 or 0)
    end
    return n
end

--- Plays a skill on `on` and returns its guid once it has started; `server` values are given before its first frame.
local function play(on, skill, group, server, enemy)
    events = {}
    local guid = on:Play(skill, group, enemy)
    for key, value in pairs(server or {}) do
        on:SetServerData(guid, key, value)
    end
    Scenario.WaitUntil(function() return find(101, guid) end, 5)
    return guid
end

local function over(guid)
    Scenario.WaitUntil(function() return find(102, guid) end, 10)
end

-- Where the hero stands, what is ahead of him and to his right.
local origin, forward, right = hero.position, hero.forward, hero.right
local function place(object, offset, yaw)
    object.transform.position = origin + right * offset.x + Vector3.New(0, offset.y, 0) + forward * offset.z
    object.transform.rotation = Quaternion.Euler(0, hero.eulerAngles.y + (yaw or 0), 0)
end

local spawned = {}
local function spawn(name, offset, yaw)
    spawned[name] = nil
    Assets.instantiate(name, nil, function(object)
        place(object, offset, yaw)
        spawned[name] = object
    end)
    Scenario.WaitUntil(function() return spawned[name] end, 10)
    return spawned[name]
end

local dummy = spawn("TargetDummy", Vector3.New(0, 0, 6), 180)
local stone = spawn("StoneWall", Vector3.New(6, 1.25, 2), 90)
local metal = spawn("MetalWall", Vector3.New(-6, 1.25, 2), 90)
Scenario.WaitFrames(3)

local camera = Engine.Camera.main
local function colourAt(point)
    local screen = camera:WorldToScreenPoint(point)
    return Scenario.Pixel(screen.x, screen.y)
end
local function differ(a, b, by)
    return math.abs(a.r - b.r) + math.abs(a.g - b.g) + math.abs(a.b - b.b) > (by or 0.06)
end
local function brightness(colour)
    return colour.r + colour.g + colour.b
end

-- The circle: hidden until its track (frames 10 to 40), tinted once shown, filled out to 1.3 m by progress 0.65.
local ground = origin + right * 1.3 + forward * 0.3
local bare = colourAt(ground)
local circle = play(host, Skills.MARK, 1)
local started = Time.frameCount
Scenario.WaitFrames(6)
check(not differ(colourAt(ground), bare, 0.02), "the indicator shows before its track")
Scenario.WaitUntil(function() return Time.frameCount - started >= 15 end, 2)
Scenario.Screenshot("indicator-tint.png")
local tinted = colourAt(ground)
check(differ(tinted, bare), "the indicator does not tint the ground under the hero")
Scenario.WaitUntil(function() return Time.frameCount - started >= 37 end, 2)
Scenario.Screenshot("indicator-filled.png")
local filled = colourAt(ground)
check(differ(filled, tinted), "the indicator did not fill out to 1.3 m by progress 0.9")
Scenario.WaitUntil(function() return Time.frameCount - started >= 44 end, 2)
check(not differ(colourAt(ground), bare, 0.02), "the indicator stays after its track")
over(circle)

-- The line runs ahead of the hero and the sector opens a quarter turn ahead; behind him the ground stays bare.
-- Points that the hero himself does not hide from the camera behind him.
local ahead, near, behind = origin + forward * 4.5, origin + forward * 1.6 + right * 0.9, origin - forward * 1.6
local bareAhead, bareNear, bareBehind = colourAt(ahead), colourAt(near), colourAt(behind)
local line = play(host, Skills.MARK, 2)
Scenario.WaitFrames(20)
Scenario.Screenshot("indicator-line.png")
check(differ(colourAt(ahead), bareAhead), "the line indicator does not show ahead")
check(not differ(colourAt(behind), bareBehind, 0.02), "the line indicator shows behind")
over(line)
local sector = play(host, Skills.MARK, 3)
Scenario.WaitFrames(20)
Scenario.Screenshot("indicator-sector.png")
check(differ(colourAt(near), bareNear), "the sector does not show ahead")
check(not differ(colourAt(behind), bareBehind, 0.02), "the quarter-turn sector shows behind")
over(sector)

-- Bullets: the dummy's head, the stone and the metal walls, and the open sky.
local muzzle = origin + Vector3.New(0, 1.62, 0) + forward * 0.6
local head = dummy.transform.position + Vector3.New(0, 1.62, 0)
local function shoot(target)
    local guid = play(host, Skills.SHOT, 1, {[Key.BULLET_ORIGIN] = muzzle, [Key.BULLET_DIRECTION] = target - muzzle})
    Scenario.WaitUntil(function() return find(800, guid) or find(801, guid) or find(802, guid) end, 3)
    local hit = find(800, guid) or find(801, guid) or find(802, guid)
    over(guid)
    return hit
end
local onHead = shoot(head)
check(onHead.id == 800, "the bullet at the head gave " .. onHead.id)
check(tostring(onHead.data[1]) == "4294967301", "800 names the dummy as " .. tostring(onHead.data[1]))
check(onHead.data[4] == 1, "the head is part " .. tostring(onHead.data[4]))
check((onHead.data[2] - head).magnitude < 0.4, "the head was hit far from it")
local onStone = shoot(stone.transform.position)
check(onStone.id == 801 and onStone.data[3] == 3,
    "the stone wall gave " .. onStone.id .. " " .. tostring(onStone.data[3]))
check(math.abs(onStone.data[2].x * right.x + onStone.data[2].z * right.z) > 0.99, "the stone's normal is off")
local onMetal = shoot(metal.transform.position)
check(onMetal.id == 801 and onMetal.data[3] == 1,
    "the metal wall gave " .. onMetal.id .. " " .. tostring(onMetal.data[3]))
local miss = shoot(muzzle + Vector3.New(0, 10, 0) - forward * 3)
check(miss.id == 802 and (miss.data - muzzle).magnitude >= 20, "a bullet into the sky gave " .. miss.id)

-- Rays at chest height from the hero meet the dummy's body once.
local rays = play(host, Skills.SWEEP, 1)
Scenario.WaitUntil(function() return find(1301, rays) end, 2)
local ray = find(1301, rays)
check(ray.data.collider.gameObject.name == "BodyBox", "the ray met " .. ray.data.collider.gameObject.name)
check(count(1301) == 1, "the rays reported " .. count(1301) .. " hits")
over(rays)

-- The blade follows the hero as he walks at the dummy, and its sweep reports the dummy's body once.
local blade = play(host, Skills.SWEEP, 2)
for _ = 1, 70 do
    if find(1302, blade) then
        break
    end
    hero.position = hero.position + forward * 0.1
    Scenario.WaitFrames(1)
end
local swept = find(1302, blade)
check(swept and swept.data.collider.gameObject.name == "BodyBox", "the blade's sweep did not meet the dummy")
Scenario.WaitFrames(10)
check(count(1302) == 1, "the sweep reported " .. count(1302) .. " hits")
over(blade)
hero.position = origin
Scenario.WaitFrames(2)

-- The burst shows from its fifth frame; the second play takes the same instance back from the pool.
local pool = Framework.GameObjectCacheManager.instance()
local effectPoint = origin + Vector3.New(0, 1.2, 0) + forward * 1.5
local function magenta()
    local colour = colourAt(effectPoint)
    return colour.r > 0.7 and colour.g < 0.3 and colour.b > 0.7
end
local burst = play(host, Skills.BURST, 1)
local shownAt = Time.frameCount
Scenario.WaitFrames(2)
check(not magenta(), "the burst shows before its delay")
Scenario.WaitUntil(magenta, 2)
check(Time.frameCount - shownAt >= 4, "the burst showed after " .. (Time.frameCount - shownAt) .. " frames")
Scenario.Screenshot("burst.png")
check(SkillsEditor.SkillSystemGlobal.EffectsNum == 1, "one burst counts " .. SkillsEditor.SkillSystemGlobal.EffectsNum)
over(burst)
Scenario.WaitFrames(2)
check(not magenta(), "the burst stays after its track")
local instances = pool:GameObjectCount()
for _ = 1, 100 do
    host:Play(Skills.BURST, 1)
    Scenario.WaitFrames(1)
end
Scenario.WaitUntil(function() return host:PlayerCount() == 0 end, 20)
Scenario.WaitFrames(2)
local Global = SkillsEditor.SkillSystemGlobal
check(Global.EffectsNum == 0, "after 100 bursts EffectsNum is " .. Global.EffectsNum)
local warm = pool:GameObjectCount()
for _ = 1, 100 do
    host:Play(Skills.BURST, 1)
    Scenario.WaitFrames(1)
end
Scenario.WaitUntil(function() return host:PlayerCount() == 0 end, 20)
Scenario.WaitFrames(2)
local later = pool:GameObjectCount()
check(later == warm, ("100 more bursts took the pool from %d to %d"):format(warm, later))
check(instances <= warm, "the pool shrank")

-- A hit stop holds the burst's sparks and the hero's attacking hand still for its ten frames, and lets them go on
-- after.
local hand = hero:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/Bip001 R UpperArm/"
    .. "Bip001 R Forearm/Bip001 R Hand")
check(hand, "the hero has no right hand")
local function handAt()
    return hero:InverseTransformPoint(hand.position)
end
local held = play(host, Skills.BURST, 2, {[Key.FRAME_PAUSE_WORK] = 1})
local objects = {}
Scenario.WaitUntil(function()
    host:GetSkill(held):GetSkillGameObject(objects)
    return #objects > 0
end, 2)
check(#objects == 1, "the held burst has " .. #objects .. " effect objects")

-- The effect registry is a map by instance id: it holds the burst's control, and controls registered from here read
-- back through it, are walked in the order they were registered and leave it with their objects.
local Battle = GameFramework.Battle.Core
local Effects = Battle.EffectManager
check(Effects._dic[objects[1]:GetInstanceID()] == objects[1]:GetComponent(Battle.EffectControl),
    "the registry does not hold the burst's control")
local loose, looseIds, looseControls = {}, {}, {}
for i = 1, 3 do
    loose[i] = Engine.GameObject.New("LooseEffect" .. i)
    looseControls[i] = loose[i]:AddComponent(Battle.EffectControl)
    looseIds[i] = loose[i]:GetInstanceID()
end
Effects.RemoveEffectControl(looseIds[1])
check(Effects._dic[looseIds[1]] == nil, "a removed control is still in the registry")
local registered = #Effects._dic
Effects.AddEffectToInstance(looseControls[1])
Effects.AddEffectToInstance(looseControls[2])
check(Effects._dic[looseIds[1]] == looseControls[1] and #Effects._dic == registered + 1,
    "the control registered from Lua does not read back")
local walked, order = 0, {}
for id, control in pairs(Effects._dic) do
    walked = walked + 1
    check(Effects.GetEffectControl(id) == control, "walking the registry gave another control for " .. tostring(id))
    for i = 1, 3 do
        order[#order + 1] = id == looseIds[i] and i or nil
    end
end
check(walked == #Effects._dic, ("walking the registry met %d of %d controls"):format(walked, #Effects._dic))
check(table.concat(order, " ") == "2 3 1", "the registry walked the loose effects as " .. table.concat(order, " "))
for i = 1, 3 do
    Engine.Object.Destroy(loose[i])
end
Scenario.WaitFrames(1)
for i = 1, 3 do
    check(Effects._dic[looseIds[i]] == nil, "a destroyed effect stays in the registry")
end
local sparks = objects[1].transform:Find("Sparks"):GetComponent(Engine.ParticleSystem)
Scenario.WaitUntil(function() return find(103, held) end, 2)
Scenario.WaitFrames(1)
check(sparks.isPaused, "the hit stop did not reach the sparks")
local stopped, frozen = sparks.time, handAt()
Scenario.WaitFrames(5)
Scenario.Screenshot("hit-stop.png")
check(sparks.isPaused and sparks.time == stopped, "the sparks moved during the hit stop")
local drift = (handAt() - frozen).magnitude
check(drift < 1e-4, "the hand moved " .. drift .. " during the hit stop")
Scenario.WaitUntil(function() return find(104, held) end, 2)
Scenario.WaitFrames(2)
check(not sparks.isPaused and sparks.time > stopped, "the sparks did not go on after the hit stop")
local moved = 0
for _ = 1, 8 do
    moved = math.max(moved, (handAt() - frozen).magnitude)
    Scenario.WaitFrames(1)
end
check(moved > 0.02, "the hand moved only " .. moved .. " after the hit stop")
over(held)

-- The dummy's hit flash lights its body and then gives it back its own rim.
local dummyHost = Skills.host(dummy)
local chest = dummy.transform.position + Vector3.New(0, 1.15, 0)
local skin = dummy.transform:Find("Body"):GetComponent(Engine.SkinnedMeshRenderer)
local ownPower = skin.material:GetFloat("_RimPower")
local plain = colourAt(chest)
local flash = play(dummyHost, Skills.FLASH, 1)
Scenario.WaitFrames(4)
Scenario.Screenshot("rim-flash.png")
local Rim = SkillsEditor.Plugin.RimLightPlugin
local saved = Rim.s_dic[dummy:GetInstanceID()]
check(saved and saved.m_count == 1 and math.abs(saved.m_power - ownPower) < 1e-6,
    "the flash did not save the dummy's own rim once")
local lit = colourAt(chest)
check(brightness(lit) > brightness(plain) + 0.3, ("the flash took the chest from %.2f to %.2f"):format(
    brightness(plain), brightness(lit)))
over(flash)
Scenario.WaitFrames(2)
check(math.abs(skin.material:GetFloat("_RimPower") - ownPower) < 1e-6, "the rim power did not come back")
check(Rim.s_dic[dummy:GetInstanceID()] == nil, "the flash left the dummy's saved rim behind")
check(not differ(colourAt(chest), plain, 0.02), "the chest did not come back to its own colour")

-- Its death dissolves it while it sinks; what is left of the chest is the yard behind.
local death = play(dummyHost, Skills.DEATH, 1)
Scenario.WaitFrames(15)
Scenario.Screenshot("dissolve-half.png")
check(skin.material:GetFloat("_Dissolve") > 0.3, "the dissolve did not reach the material")
Scenario.WaitFrames(20)
Scenario.Screenshot("dissolve-gone.png")
local gone = colourAt(chest)
check(differ(gone, plain), "the dissolved chest still shows")
check(dummy.transform.position.y < origin.y - 0.2, "the dummy did not sink")
over(death)
dummy:SetActive(false)
Scenario.WaitFrames(2)
check(not differ(colourAt(chest), gone, 0.03), "the dissolved dummy still covers the yard")

-- A second dummy dies by a swapped dissolve material, and is left with its renderers off.
local second = spawn("TargetDummy", Vector3.New(0, 0, 6), 180)
Scenario.WaitFrames(2)
local secondSkin = second.transform:Find("Body"):GetComponent(Engine.SkinnedMeshRenderer)
local own = secondSkin.sharedMaterial
local swap = play(Skills.host(second), Skills.DEATH, 2)
Scenario.WaitUntil(function() return secondSkin.sharedMaterial ~= own end, 3)
Scenario.Screenshot("dissolve-swap.png")
check(secondSkin.sharedMaterial.shader.name == "TA/Character/Cloth", "the swap took another shader")
local cached = SkillsEditor.Plugin.TRDeathDissolveTexturePlugin.s_dicMesh["Art/Fx/Resources/DeathDissolve.mat"]
check(cached and cached ~= secondSkin.sharedMaterial, "the swap did not cache its loaded material apart from its copy")
over(swap)
check(not secondSkin.enabled, "the swapped dummy's renderers stay on")
Scenario.Screenshot("skill-hits.png")
