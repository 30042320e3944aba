-- Moves and flights of one skill on the hero in the real client, at 30 frames a second: the hero plays his attack and
-- dashes 3 units as the scripts follow the skill's 202s; a bolt flies 10 units straight at 5 units a second and
-- opens its wings; another flies an arc to the point that the aim manager invents; a rock is thrown over 10 units;
-- two flights walk way points, one to an enemy that moves away, one astray onto its end point; the hero closes in on
-- an enemy and leaps to a point that the game gives; an effect sweeps to the hero's left. Played again, the skill
-- takes its instances from the pools, and after a hundred throws no effect is left out.
local Skills = require("Logic.Skills")
local World = require("Logic.World")

local check = Scenario.Check
local Vector3 = Engine.Vector3
local Time = Engine.Time
local Framework = SkillsEditor.Framework
local G = Skills.VOLLEY_GROUPS

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero
local host = hero.skills
local transform = hero.transform
Scenario.WaitFrames(2)

local events = {}
Skills.listen(function(id, data, guid)
    events[#events + 1] = {id = id, data = data, guid = guid, frame = Time.frameCount}
end)

local function text(v)
    return ("(%.2f, %.2f, %.2f)"):format(v.x, v.y, v.z)
end

local function flat(v)
    return Vector3.New(v.x, 0, v.z)
end

local function ofPlay(guid, id)
    local own = {}
    for _, event in ipairs(events) do
        if event.guid == guid and (not id or event.id == id) then
            own[#own + 1] = event
        end
    end
    return own
end

--- Plays a group and calls `each(player, index)` in every frame until its removal (102); returns its events.
local function play(group, enemy, setup, each)
    events = {}
    local guid = host:Play(Skills.VOLLEY, group, enemy)
    if setup then
        setup(guid)
    end
    local frame = 0
    local finished = false
    while not finished do
        Scenario.WaitFrames(1)
        local player = host:GetSkill(guid)
        if each and player then
            frame = frame + 1
            each(player, frame)
        end
        local removed = ofPlay(guid, 102)
        finished = #removed > 0
        check(frame < 600, "group " .. group .. " did not end")
    end
    return ofPlay(guid), guid
end

--- The first effect instance of a playing skill.
local function instance(player)
    local objects = {}
    player:GetSkillGameObject(objects)
    return objects[1]
end

local function marker(name, position)
    local object = Engine.GameObject.New(name)
    object.transform.position = position
    return object
end

local function looksCyan(position)
    local point = Engine.Camera.main:WorldToScreenPoint(position)
    local colour = Scenario.Pixel(point.x, point.y)
    return colour.g > 0.6 and colour.b > 0.6 and colour.r < 0.4, colour
end

-- The dash: the attack state on the base layer, and 3 units ahead through the 202s.
local start, forward = transform.position, transform.forward
local hand = transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/Bip001 R UpperArm/"
    .. "Bip001 R Forearm/Bip001 R Hand")
check(hand, "the hero has no right hand")
local idleHand = transform:InverseTransformPoint(hand.position)
local attacked, raisedHand = false, 0
local dash = play(G.dash, nil, nil, function(_, frame)
    if hero.animator:GetCurrentAnimatorStateInfo(0):IsName("Attack") then
        attacked = true
    end
    raisedHand = math.max(raisedHand, (transform:InverseTransformPoint(hand.position) - idleHand).magnitude)
    if frame == 12 then
        Scenario.Screenshot("dash.png")
    end
end)
check(attacked, "the hero never played his attack")
check(raisedHand > 0.2, "the attack moved his hand only " .. raisedHand)
local moves = ofPlay(dash[1].guid, SkillsEditor.SkillConstEvent.LERP_MOVE_EVENT)
check(#moves >= 31, "the dash raised " .. #moves .. " moves")
local dashed = flat(transform.position) - flat(start)
check((dashed - forward * 3).magnitude < 0.02, "the dash went " .. text(dashed))
local reports = Skills.reports[hero.object]
check(reports and reports.root and reports.root.x, "the root motion never reached the scripts")

-- While he moves, the game asks for the upper body alone: the attack plays on layer 2, the base layer walks on.
local upper, base = false, false
local dashedTo = transform.position
play(G.dash, nil, function(guid)
    host:SetServerData(guid, SkillsEditor.ServerDataKey.IS_MOVING, true)
    host:SetServerData(guid, SkillsEditor.ServerDataKey.PLAY_UPPER_ANI, true)
end, function()
    upper = upper or hero.animator:GetCurrentAnimatorStateInfo(2):IsName("Attack_upper")
    base = base or hero.animator:GetCurrentAnimatorStateInfo(0):IsName("Attack")
end)
check(upper and not base,
    "moving, the attack played on the upper body " .. tostring(upper) .. ", on the base " .. tostring(base))
transform.position = dashedTo  -- Back out of the ruins, where the flights that follow would hide.

-- The bolt: straight at 5 units a second, in whole percents of the 10 units, so at world frame n it stands
-- trunc(n x 100 / 60) / 10 out; at world frame 30, 5 units. One arrival and one attack.
start, forward = transform.position, transform.forward
local enemy = marker("Enemy", start + forward * 10)
local out, wings, fifth = {}, nil, nil
local bolt = play(G.bolt, enemy, nil, function(player)
    local object = instance(player)
    if object then
        out[#out + 1] = Vector3.Dot(object.transform.position - start, forward)
        if #out == 31 then
            wings = object.transform:Find("Wings").localScale.x
            fifth = object.transform.position
            Scenario.Screenshot("bolt.png")
            local cyan, colour = looksCyan(fifth)
            check(cyan, "the bolt does not show at 5 units: " .. tostring(colour))
        end
    end
end)
local first
for index, distance in ipairs(out) do
    if distance > 0.05 then
        first = index
        break
    end
end
check(first and math.abs(out[first] - 0.1) < 0.01, "the bolt's first step was " .. tostring(first and out[first]))
local thirtieth = out[first + 29]
check(thirtieth and math.abs(thirtieth - 5) < 0.01,
    "at world frame 30 the bolt stood " .. tostring(thirtieth) .. " out")
check(wings and wings > 1.5, "the bolt's wings did not open: " .. tostring(wings))
check(#ofPlay(bolt[1].guid, 401) == 1 and #ofPlay(bolt[1].guid, 300) == 1, "the bolt ended with more or less")
check(Vector3.Distance(ofPlay(bolt[1].guid, 401)[1].data, enemy.transform.position) < 0.01, "the bolt ended elsewhere")

-- The arc, with no enemy: the aim manager puts its end 10 units ahead; the flight climbs on its way.
start, forward = transform.position, transform.forward
local highest = 0
local arc = play(G.arc, nil, nil, function(player)
    local object = instance(player)
    if object then
        highest = math.max(highest, object.transform.position.y - start.y)
    end
end)
local landed = ofPlay(arc[1].guid, 401)[1]
check(landed and Vector3.Distance(landed.data, start + forward * 10) < 0.01,
    "the arc landed at " .. (landed and text(landed.data) or "no point"))
check(highest > 2, "the arc climbed only " .. highest)
check(arc[#arc].frame > landed.frame, "the group ended before its flight")

-- The throw: 10 units at 5 a second under -10 take 2 s and rise 5 units at 1 s.
start, forward = transform.position, transform.forward
local heights = {}
local thrown = play(G.throw, nil, nil, function(player, frame)
    local object = instance(player)
    if object then
        heights[#heights + 1] = object.transform.position.y - start.y
        if frame == 31 then
            Scenario.Screenshot("throw.png")
        end
    end
end)
local top = 0
for _, height in ipairs(heights) do
    top = math.max(top, height)
end
check(math.abs(top - 5) < 0.01, "the throw rose " .. top)
local arrival = ofPlay(thrown[1].guid, 803)[1]
check(arrival and Vector3.Distance(arrival.data, start + forward * 10) < 0.01,
    "the throw landed at " .. (arrival and text(arrival.data) or "no point"))
local launched = ofPlay(thrown[1].guid, 101)[1]
check(arrival.frame - launched.frame >= 60 and arrival.frame - launched.frame <= 61,
    "the throw flew " .. (arrival.frame - launched.frame) .. " frames")
check(#ofPlay(thrown[1].guid, 300) == 1, "the throw's attack was not raised once")
-- The direction at landing comes as a quaternion table: falling, it points down and ahead.
local direction = ofPlay(thrown[1].guid, 400)[1]
check(direction and direction.data.w and direction.frame == arrival.frame, "the throw raised no direction with 803")
local down = Engine.Quaternion.New(direction.data.x, direction.data.y, direction.data.z, direction.data.w)
    * Vector3.New(0, 0, 1)
check(down.y < -0.5 and Vector3.Dot(down, forward) > 0.3, ("the rock fell along %s, from (%s, %s, %s, %s)"):format(
    text(down), direction.data.x, direction.data.y, direction.data.z, direction.data.w))

-- The weave bends through its way points, 3 right and 3 ahead, then 3 left and 6 ahead, and lands on an enemy that
-- has walked away.
local right
start, forward, right = transform.position, transform.forward, transform.right
local firstPoint = start + right * 3 + forward * 3
enemy.transform.position = start + forward * 9
local closest = math.huge
local weave = play(G.weave, enemy, nil, function(player, frame)
    local object = instance(player)
    if object then
        closest = math.min(closest, Vector3.Distance(object.transform.position, firstPoint))
    end
    if frame == 20 then
        enemy.transform.position = start + forward * 9 + right * 4
    end
    if frame == 25 then
        Scenario.Screenshot("weave.png")
    end
end)
check(closest < 0.05, "the weave passed its first way point at " .. closest)
local over = ofPlay(weave[1].guid, 401)[1]
check(over and Vector3.Distance(over.data, enemy.transform.position) < 0.01, "the weave did not land on the enemy")

-- A turn that never closes runs out of steps, and the flight lands on its end point.
enemy.transform.position = start + right * 6
local lastPlace
local astray = play(G.astray, enemy, nil, function(player)
    local object = instance(player)
    if object then
        lastPlace = object.transform.position
    end
end)
check(#ofPlay(astray[1].guid, 401) == 1, "the stray flight did not arrive")
check(lastPlace and Vector3.Distance(lastPlace, enemy.transform.position) < 0.01,
    "the stray flight stopped at " .. (lastPlace and text(lastPlace) or "nothing"))

-- Closing in stops 2 units short of the enemy.
start, forward = transform.position, transform.forward
enemy.transform.position = start + forward * 6
play(G.close, enemy)
local gap = (flat(enemy.transform.position) - flat(transform.position)).magnitude
check(math.abs(gap - 2) < 0.02, "the hero stopped " .. gap .. " from the enemy")

-- The leap goes to the point that the game gives.
start, right = transform.position, transform.right
local target = start - right * 2
play(G.leap, nil, function(guid) host:SetServerData(guid, SkillsEditor.ServerDataKey.TARGET_CLIENT_POINT, target) end)
check((flat(transform.position) - flat(target)).magnitude < 0.02, "the leap ended at " .. text(transform.position))

-- The sweep slides the strike's effect 4 units to the hero's left from frame 5 to 25, facing the enemy.
start, right = transform.position, transform.right
local slid = {}
play(G.sweep, enemy, nil, function(player)
    local object = instance(player)
    if object then
        slid[#slid + 1] = object.transform.position
    end
end)
check(#slid > 25, "the sweep showed " .. #slid .. " frames")
local swept = flat(slid[#slid]) - flat(slid[1])
check((swept + right * 4).magnitude < 0.02, "the sweep went " .. text(swept))

-- Played again, the bolt looks the same and takes its instance from the pool.
local pool = Framework.GameObjectCacheManager.instance()
local instances = pool:GameObjectCount()
start, forward = transform.position, transform.forward
enemy.transform.position = start + forward * 10
local again = {}
play(G.bolt, enemy, nil, function(player)
    local object = instance(player)
    if object then
        again[#again + 1] = Vector3.Dot(object.transform.position - start, forward)
    end
end)
check(#again == #out, ("the second bolt flew %d frames, the first %d"):format(#again, #out))
for index, distance in ipairs(out) do
    check(math.abs((again[index] or -1) - distance) < 1e-3, "the second bolt stood elsewhere in frame " .. index)
end
check(pool:GameObjectCount() == instances, "the second bolt made a new instance")

-- A hundred throws leave no effect out and the pools as they were after the first fifty.
local function throws(count)
    for _ = 1, count do
        host:Play(Skills.VOLLEY, G.throw)
    end
    Scenario.WaitUntil(function() return host:PlayerCount() == 0 end, 30)
    Scenario.WaitFrames(2)
end
throws(50)
local warm = pool:GameObjectCount()
throws(50)
check(SkillsEditor.SkillSystemGlobal.EffectsNum == 0, "effects left out: " .. SkillsEditor.SkillSystemGlobal.EffectsNum)
check(pool:GameObjectCount() <= warm,
    ("fifty more throws took the pool from %d to %d"):format(warm, pool:GameObjectCount()))
Engine.Object.Destroy(enemy)
