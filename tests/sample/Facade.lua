-- The gameplay facade where a player meets it: lanterns that drift over the yard's ground stay on it, one snapped a
-- frame; one under the screen's centre glows and goes dark after its delay; a walker finds its way from a start off
-- the navigation map, round what stands in the way, with the ground found under each step.
local Lanterns = require("Logic.Lanterns")
local World = require("Logic.World")

local check = Scenario.Check
local Vector3 = Engine.Vector3

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
Scenario.WaitUntil(function() return #Lanterns.list() == 2 end, 10)
Scenario.WaitFrames(30)

-- Each lantern stands on the ground under it, wherever its drift has taken it.
for round = 1, 3 do
    for index, lantern in ipairs(Lanterns.list()) do
        local place = lantern.object.transform.position
        local ground = PerfTuner.GetPosSphereCast(place.x, place.y + 2, place.z, false)
        check(ground > -999, "there is ground under lantern " .. index)
        check(math.abs(place.y - ground) < 0.25, ("lantern %d stands at %.3f on ground at %.3f (round %d)"):format(
            index, place.y, ground, round))
    end
    Scenario.WaitFrames(20)
end
Scenario.Screenshot("facade-lanterns.png")

-- Aim: both lanterns gather where the screen's centre meets the ground; one glows, and is dark again two seconds later.
local view = Engine.Camera.main.transform
local found, hit = Engine.Physics.Raycast(view.position, view.forward, nil, 100,
                                          Engine.Layers.GetMask({"Terrain", "Floor"}))
check(found, "the screen's centre looks at the ground")
Lanterns.radius = 0
Lanterns.moveTo(hit.point)
local first
Scenario.WaitUntil(function()
    for _, lantern in ipairs(Lanterns.list()) do
        if lantern.lit then
            first = lantern
        end
    end
    return first
end, 3)
check(first.glow.activeSelf, "the aimed lantern glows")
Scenario.Screenshot("facade-aim.png")
local aimedAt = Engine.Time.time
Scenario.WaitUntil(function() return not first.glow.activeSelf end, 5)
check(Engine.Time.time - aimedAt >= 1.5, "the glow lasts its two seconds")
-- Drifting on, the lanterns would cross the pixels that the checks below measure.
Lanterns.stop()

-- Shadows: the hero's blob shadow darkens the ground at his feet once its template has loaded, the mini receiver
-- follows him, the scene's stone stops casting under the scene switch, and the collider view paints it by layer.
local heroObject = World.hero.transform.gameObject
local body = heroObject:GetComponentInChildren(Engine.SkinnedMeshRenderer)
local feet = Engine.Camera.main:WorldToScreenPoint(World.hero.transform.position + Vector3.New(0.45, 0.02, 0))
local function brightness(point)
    local colour = Scenario.Pixel(math.floor(point.x), math.floor(point.y))
    return colour.r + colour.g + colour.b
end
local bare = brightness(feet)
-- Nearer the camera than the feet, so that the hero never stands in front of it.
local besideFeet = Engine.Camera.main:WorldToScreenPoint(World.hero.transform.position + Vector3.New(0.3, 0.1, -0.3))
local bareBeside = brightness(besideFeet)
PerfTuner.SetShadowPieceEnabled(heroObject, true)
check(heroObject.transform:Find("ShadowPiece") == nil, "no blob before its template has loaded")
PerfTuner.SetRendererShadowMapEnabled(true, body, true)
Scenario.WaitUntil(function() return PerfTuner.ShadowPieceGo ~= nil end, 5)
PerfTuner.SetShadowPieceEnabled(heroObject, true)
Scenario.WaitFrames(2)
local shaded = brightness(feet)
Scenario.Screenshot("facade-blob.png")
check(heroObject.transform:Find("ShadowPiece") ~= nil, "the blob is under the hero")
check(shaded < bare * 0.6, ("the blob darkens the feet at %d, %d: %.2f to %.2f"):format(feet.x, feet.y, bare, shaded))
PerfTuner.SetShadowPieceEnabled(heroObject, false)

PerfTuner.SetMiniShadowEnabled(heroObject, true, false)
Scenario.WaitUntil(function() return Engine.GameObject.Find("MiniShadowReceiver") end, 5)
PerfTuner.SetMiniShadowEnabled(heroObject, true, false)
Scenario.WaitFrames(2)
-- luacheck: read globals MiniShadowReceiver
check(#Engine.Object.FindObjectsOfType(MiniShadowReceiver) == 1, "one receiver, when asked for again")
local received = brightness(besideFeet)
Scenario.Screenshot("facade-receiver.png")
check(received < bareBeside * 0.6, ("the receiver darkens the ground by the feet at %d, %d: %.2f to %.2f"):format(
      besideFeet.x, besideFeet.y, bareBeside, received))
PerfTuner.SetMiniShadowEnabled(heroObject, false, false)
Scenario.WaitFrames(2)
check(Engine.GameObject.Find("MiniShadowReceiver") == nil, "the receiver goes when switched off")

-- A block between the sun and the stone's face shades that face only while the scene switch is on.
local stoneObject = Engine.GameObject.Find("Arts/Stone")
local stone = stoneObject:GetComponent(Engine.Renderer)
-- Out from behind the tree for a while, where the camera sees it whole.
local stoneHome = stoneObject.transform.position
stoneObject.transform.position = Vector3.New(-4.5, 0.6, 9)
Scenario.WaitFrames(1)
local eye = Engine.Camera.main.transform.position
local seen, face = Engine.Physics.Raycast(eye, (stoneObject.transform.position - eye).normalized, nil, 100,
                                          Engine.Layers.GetMask({"Obstacle"}))
check(seen and face.collider.gameObject == stoneObject, "the camera sees the stone")
local onFace = Engine.Camera.main:WorldToScreenPoint(face.point)
local block = Engine.Object.Instantiate(stoneObject)
block:GetComponent(Engine.BoxCollider).enabled = false
block.transform.position = face.point - Engine.GameObject.Find("Sun").transform.forward * 1.6
block.transform.localScale = Vector3.New(0.6, 0.6, 0.6)
block:GetComponent(Engine.Renderer).shadowCastingMode = Engine.ShadowCastingMode.On
PerfTuner.ShadowMapEnabled = true
Scenario.WaitFrames(2)
local shadedStone = brightness(onFace)
Scenario.Screenshot("facade-scene-shadows.png")
check(stone.shadowCastingMode == Engine.ShadowCastingMode.Off and stone.receiveShadows, "the stone receives only")
PerfTuner.ShadowMapEnabled = false
Scenario.WaitFrames(2)
local litStone = brightness(onFace)
check(not stone.receiveShadows and PerfTuner.ShadowMapEnabled == false, "and then nothing")
check(shadedStone < litStone * 0.8, ("the switch shades the stone's face at %d, %d: %.2f on, %.2f off"):format(
    onFace.x, onFace.y, shadedStone, litStone))
require("Common.Log").info(("The stone's face: %.2f with the scene switch on, %.2f off"):format(shadedStone, litStone))
Engine.Object.Destroy(block)
PerfTuner.ShowArtRender(true)
check(stone.sharedMaterial.name == "mat_collider_ob", "the obstacle's collider view")
stoneObject.transform.position = stoneHome

-- A stripped hero: fewer objects under him, still drawn and bent by his bones, the drawn sword held as it was, and
-- all of it back after the restore.
-- luacheck: read globals Sword PostProcessing
local sword = heroObject:GetComponentInChildren(Sword)
sword:Pluck()
Scenario.WaitFrames(2)
local function countUnder(object)
    return #object:GetComponentsInChildren(Engine.Transform, true)
end
local function handHold()
    local mount = sword.transform.parent
    return mount.name, mount.parent.name, sword.transform.localPosition, sword.transform.localRotation
end
local objects = countUnder(heroObject)
local mount, bone, held, turned = handHold()
check(mount == "Tweapon01" and bone == "Bip001 R Hand", "the sword is in his hand: " .. mount .. " on " .. bone)
local chest = Engine.Camera.main:WorldToScreenPoint(World.hero.transform.position + Vector3.New(0, 1.1, 0))
local clothed = Scenario.Pixel(math.floor(chest.x), math.floor(chest.y))
PerfTuner.OptimizeTransformHierarchy(heroObject)
Scenario.WaitFrames(3)
check(countUnder(heroObject) < objects - 10, ("stripped: %d objects of %d"):format(countUnder(heroObject), objects))
require("Common.Log").info(("The stripped hero has %d objects of %d"):format(countUnder(heroObject), objects))
local mountNow, boneNow, heldNow, turnedNow = handHold()
check(mountNow == mount and boneNow == bone, "the sword keeps its mount on the kept hand")
check((heldNow - held).magnitude < 1e-4 and Engine.Quaternion.Angle(turnedNow, turned) < 0.01, "and its hold")
check(heroObject.transform:Find(bone) ~= nil, "the hand hangs right under the hero")
local drawn = Scenario.Pixel(math.floor(chest.x), math.floor(chest.y))
check(math.abs(drawn.r - clothed.r) + math.abs(drawn.g - clothed.g) + math.abs(drawn.b - clothed.b) < 0.1,
      "the stripped hero is drawn as before")
Scenario.Screenshot("facade-stripped.png")
-- Still bent by the bones that he no longer shows: a row of pixels across his shoulders changes as he strikes. The
-- sword, which hangs on a kept bone, is hidden meanwhile, so that only his skin can make the change.
local swordRenderers = sword:GetComponentsInChildren(Engine.Renderer)
for _, renderer in ipairs(swordRenderers) do
    renderer.enabled = false
end
local heroAnimator = heroObject:GetComponent(Engine.Animator)
local function shoulderRow()
    local centre = Engine.Camera.main:WorldToScreenPoint(World.hero.transform.position + Vector3.New(0, 1.25, 0))
    local values = {}
    for dx = -30, 30, 2 do
        local colour = Scenario.Pixel(math.floor(centre.x + dx), math.floor(centre.y))
        values[#values + 1] = colour.r + colour.g + colour.b
    end
    return values
end
Scenario.WaitFrames(2)
local stance = shoulderRow()
PerfTuner.CrossFade(heroAnimator, Engine.Animator.StringToHash("Attack"), 1, 0, 0)
Scenario.WaitSeconds(0.3)
local striking = shoulderRow()
Scenario.Screenshot("facade-stripped-strike.png")
local changed = 0
for index = 1, #stance do
    if math.abs(stance[index] - striking[index]) > 0.15 then
        changed = changed + 1
    end
end
check(changed >= 3, ("the stripped hero's strike moves %d of %d pixels across his shoulders"):format(changed, #stance))
Scenario.WaitUntil(function()
    return heroAnimator:GetCurrentAnimatorStateInfo(0):IsName("Move") and not heroAnimator:IsInTransition(0)
end, 5)
for _, renderer in ipairs(swordRenderers) do
    renderer.enabled = true
end
PerfTuner.DeoptimizeTransformHierarchy(heroObject)
Scenario.WaitFrames(2)
check(countUnder(heroObject) == objects + 1, "restored, with the hurt point that stripping adds: " ..
      countUnder(heroObject) .. " objects")
local mountBack, boneBack, heldBack = handHold()
check(mountBack == mount and boneBack == bone and (heldBack - held).magnitude < 1e-4, "the sword is held as before")
check(heroObject.transform:Find(bone) == nil, "the hand is back on the arm")
sword:Retract()

-- A walk from a start beyond the map's edge, repaired onto it, along the shortened path.
local hero = World.hero.transform
local from = hero.position + Vector3.New(0, 4.5, 0)
local to = hero.position + Vector3.New(-4, 0, 6)
local path = PerfTuner.LuaGetNavigationListShort(from, to, true)
check(#path >= 2, "a path from the repaired start, " .. #path .. " points")
check((path[1] - from).magnitude > 0.5, "the start was moved onto the map")
check((path[#path] - to).magnitude < 1e-3, "the path ends at the target")
-- Walks `object` along the points in strides: each leg is open to the walking capsule and each step stands on the
-- ground that the sphere cast finds; `each(x, z)`, when given, sees every step. Gives the number of steps.
local function walk(points, object, stride, each)
    local steps = 0
    for index = 1, #points - 1 do
        local a, b = points[index], points[index + 1]
        local length = (b - a).magnitude
        local ahead = PerfTuner.GetDistanceReachable2(a.x, a.y, a.z, b.x, b.z, object, false)
        check(ahead[1] == -1 or ahead[1] >= length - 0.5,
              ("leg %d is open: %.2f of %.2f"):format(index, ahead[1], length))
        for step = 0, math.ceil(length / stride) do
            local t = math.min(1, step * stride / length)
            local x, z = a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t
            local y = PerfTuner.GetPosSphereCast(x, a.y + 3, z, false)
            check(y > -999, ("ground under every step of leg %d"):format(index))
            object.transform.position = Vector3.New(x, y, z)
            steps = steps + 1
            if each then
                each(x, z)
            end
        end
    end
    return steps
end
local walker = Engine.GameObject.New("Walker")
local steps = walk(path, walker, 0.5)
check(steps > 0, "the walker walked")
require("Common.Log").info(("walked %d steps over %d points"):format(steps, #path))

-- Post-processing: the radial blur of a dash softens the picture's edges, and a bloom tween brightens the sky.
local volume = Engine.GameObject.Find("Post"):GetComponent(PostProcessing.PostProcessVolume)
local function sharpness()
    local sum, last = 0, nil
    for x = 10, 630, 4 do
        local colour = Scenario.Pixel(x, 200)
        local value = colour.r + colour.g + colour.b
        sum = sum + (last and math.abs(value - last) or 0)
        last = value
    end
    return sum
end
local function sky()
    local colour = Scenario.Pixel(300, 350)
    return colour.r + colour.g + colour.b
end
Scenario.WaitFrames(2)
local sharp, plainSky = sharpness(), sky()
PerfTuner.ChangePostProcess(volume, 1, true, 0.6)
Scenario.WaitFrames(2)
local blurred = sharpness()
Scenario.Screenshot("facade-blur.png")
check(blurred < sharp * 0.9, ("the radial blur softens the edges: %.2f to %.2f"):format(sharp, blurred))
PerfTuner.ChangePostProcess(volume, 1, false, 0.2)
Scenario.WaitSeconds(0.4)
local after = sharpness()
Scenario.Screenshot("facade-unblurred.png")
check(math.abs(after - sharp) < sharp * 0.05, ("and ends after its fade: %.2f, %.2f before"):format(after, sharp))
PerfTuner.setMWBloomPostProcess(volume, 0.5, 0.9, 0.35, 0.5, 1, 0.5, 1.2, 0.5, 1)
Scenario.WaitSeconds(0.7)
Scenario.Screenshot("facade-bloom.png")
check(sky() > plainSky + 0.05, ("the bloom brightens the sky: %.2f to %.2f"):format(plainSky, sky()))

-- The resolution level: the 640 of this screen is below the narrowest width, so level 1 widens it to 1136.
PerfTuner.InitSetResolutionLevel(1)
Scenario.WaitFrames(2)
check(Engine.Screen.width == 1136 and Engine.Screen.height == 639,
      ("the screen is %d x %d"):format(Engine.Screen.width, Engine.Screen.height))

-- Delayed invokes: one runs on the next frame, with its table as self; the other after its seconds of game time, which
-- at half speed take twice as long on the unscaled clock.
local nextFrame, later = nil, nil
local owner = {name = "owner"}
PerfTuner.SetTimeScale(0.5)
check(PerfTuner.GetTimeScale() == 0.5, "the time scale reads back")
local askedFrame, askedGame, askedReal = Engine.Time.frameCount, Engine.Time.time, Engine.Time.unscaledTime
PerfTuner.DelayInvoke(PerfTuner_DelayInvokeCb(function(self) nextFrame = {self, Engine.Time.frameCount} end, owner))
PerfTuner.DelayInvoke(0.6, PerfTuner_DelayInvokeCb(function()
    later = {Engine.Time.time - askedGame, Engine.Time.unscaledTime - askedReal}
end))
Scenario.WaitUntil(function() return later end, 5)
PerfTuner.SetTimeScale(1)
check(nextFrame and nextFrame[1] == owner and nextFrame[2] == askedFrame + 1, "the next-frame call, with its self")
check(later[1] > 0.6 - 1e-4 and later[1] < 0.7, ("the late call after %.3f s of game time"):format(later[1]))
check(later[2] >= 1.15, ("which is %.3f s on the unscaled clock"):format(later[2]))

-- A throw over a wall meets the wall, sooner than the open throw would land; without the wall it lands where aimed.
local origin = hero.position + Vector3.New(0, 1.5, 0)
local target = origin + Vector3.New(0, 0, 8)
local _, openTime = PerfTuner.GetThrownPositionAndTime(origin, target, 8, -10, 0.1)
local wall = Engine.GameObject.New("ThrowWall")
wall.layer = Engine.Layers.NameToLayer("DynamicObj")
wall.transform.position = origin + Vector3.New(0, 0, 4)
wall.transform.localScale = Vector3.New(4, 8, 0.4)
wall:AddComponent(Engine.BoxCollider)
Scenario.WaitFrames(2)
local landed, time = PerfTuner.GetThrownPositionAndTime(origin, target, 8, -10, 0.1)
check(math.abs(openTime - 1) < 1e-3, ("the open throw takes distance over speed: %.3f s"):format(openTime))
check(math.abs(landed.z - (origin.z + 3.8)) < 0.15, ("the throw lands on the wall's face at z %.2f"):format(landed.z))
check(time < openTime, ("and sooner: %.3f s of %.3f"):format(time, openTime))
Engine.Object.Destroy(wall)

-- Ground snapping on the hill: two registered objects walked uphill together are snapped one a frame, in turn, each
-- onto the ground under it.
local terrain = Engine.Layers.GetMask({"Terrain"})
local function groundAt(x, z)
    local down, below = Engine.Physics.Raycast(Vector3.New(x, 500, z), Vector3.New(0, -1, 0), nil, 1000, terrain)
    check(down, ("the hill is under %.1f, %.1f"):format(x, z))
    return below.point.y
end
local climbers = {}
for index, x in ipairs({7, 9}) do
    local climber = Engine.GameObject.New("Climber" .. index)
    climber.transform.position = Vector3.New(x, 10, 12)
    PerfTuner.AddRaycastGameObject(climber)
    check(math.abs(climber.transform.position.y - groundAt(x, 12)) < 1e-3, "a new one is snapped at once")
    climbers[index] = climber.transform
end
local snapped = {}
for frame = 1, 8 do
    local before = {}
    for index, climber in ipairs(climbers) do
        before[index] = climber.position.y
        climber.position = climber.position + Vector3.New(0, 0, 0.1)
    end
    Scenario.WaitFrames(1)
    local moved = {}
    for index, climber in ipairs(climbers) do
        local place = climber.position
        if math.abs(place.y - before[index]) > 1e-4 then
            moved[#moved + 1] = index
            check(math.abs(place.y - groundAt(place.x, place.z)) < 1e-3, "snapped onto the ground")
        end
    end
    check(#moved == 1, ("frame %d snaps one of the two, not %d"):format(frame, #moved))
    snapped[frame] = moved[1]
    check(frame == 1 or snapped[frame] ~= snapped[frame - 1], ("frame %d snaps the other one"):format(frame))
end
check(climbers[1].position.y > groundAt(7, 12) + 0.2, "they have climbed")
for _, climber in ipairs(climbers) do
    PerfTuner.RemoveRaycastGameObject(climber.gameObject)
    Engine.Object.Destroy(climber.gameObject)
end

-- A walk up the hill past a standing column of the ruins: the path bends round it, every leg is open to a capsule,
-- and each step stands on the ground.
local column = Vector3.New(0, 0, 13.8)
local start = Vector3.New(0, groundAt(0, 12) + 4.5, 12)
local goal = Vector3.New(0, groundAt(0, 16), 16)
local climb = PerfTuner.LuaGetNavigationListShort(start, goal, true)
check(#climb >= 3, "the path bends: " .. #climb .. " points")
check(math.abs(climb[1].y - groundAt(climb[1].x, climb[1].z)) < 0.5, "its start is repaired onto the hill")
local widest = 0
for index = 2, #climb - 1 do
    widest = math.max(widest, math.abs(climb[index].x - column.x))
end
check(widest > 0.3, ("a corner stands clear of the column: %.2f"):format(widest))
require("Common.Log").info(("The hill path has %d points, %.2f from the column at most, from %.2f up to %.2f"):format(
    #climb, widest, climb[1].y, climb[#climb].y))
local climberObject = Engine.GameObject.New("HillWalker")
walk(climb, climberObject, 0.25, function(x, z)
    check(math.abs(x - column.x) > 0.3 or math.abs(z - column.z) > 0.3, "no step goes through the column")
end)
check(climberObject.transform.position.y > groundAt(0, 12) + 1, "the walker has gone up the hill")
Engine.Object.Destroy(climberObject)

-- A cross-fade that follows the hero's stored transition: from his stance into the attack over 0.6 s, so that at
-- 0.3 s his hand is half-way between where it stood and where the attack alone has it by then.
-- luacheck: read globals AnimatorTransition
local animator = heroObject:GetComponent(Engine.Animator)
local hand = heroObject.transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/"
    .. "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand")
local attack = Engine.Animator.StringToHash("Attack")
local transitions
require("Common.Assets").load("HeroTransitions", function(store) transitions = store end)
Scenario.WaitUntil(function() return transitions end, 5)
heroObject:AddComponent(AnimatorTransition)
PerfTuner.SetTransitionAsset(heroObject, transitions)
Scenario.WaitFrames(2)
local standing = hand.position
PerfTuner.CrossFade(animator, attack, 1, 0, 0 / 0)
Scenario.WaitSeconds(0.3)
local fading = animator:IsInTransition(0) and animator:GetAnimatorTransitionInfo(0).normalizedTime
check(fading and math.abs(fading - 0.5) < 0.06, "half-way through the stored fade: " .. tostring(fading))
local midway = hand.position
Scenario.WaitUntil(function()
    return animator:GetCurrentAnimatorStateInfo(0):IsName("Move") and not animator:IsInTransition(0)
end, 5)
PerfTuner.CrossFade(animator, attack, 1, 0, 0)
Scenario.WaitSeconds(0.3)
local struck = hand.position
local span = (struck - standing).magnitude
require("Common.Log").info(("The hand mid-fade: %.3f from the stance, %.3f from the attack, %.3f apart"):format(
    (midway - standing).magnitude, (midway - struck).magnitude, span))
check(span > 0.05, ("the attack moves the hand: %.3f"):format(span))
check((midway - standing).magnitude > span * 0.25 and (midway - struck).magnitude > span * 0.25,
      "mid-fade, the hand is neither where it stood nor where the attack has it")
Scenario.WaitUntil(function()
    return animator:GetCurrentAnimatorStateInfo(0):IsName("Move") and not animator:IsInTransition(0)
end, 5)
Engine.Object.Destroy(heroObject:GetComponent(AnimatorTransition))
require("Common.Assets").release("HeroTransitions")

-- A dynamic clip: the hero's slot "dynamic_clip" takes an action loaded by name, his "Dynamic" state plays it, and a
-- second action takes the slot and lets the first one's bundle go.
local ResourcesManager = BraskEngine.ResourcesManager
local arm = hand.parent.parent
local function armAngle()
    return arm.localEulerAngles.z
end
local function inMemory(name)
    return ResourcesManager.ShowAbInMemory():lower():find(name, 1, true) ~= nil
end
local dynamic = Engine.Animator.StringToHash("Dynamic")
-- The yard's sound gave the hero a controller over his own that carries his footfalls; the slot is judged on his own.
local worn = animator.runtimeAnimatorController
if worn.controller then
    animator.runtimeAnimatorController = worn.controller
end
local standingArm = armAngle()
check(PerfTuner.CheckAnimationClip(animator, "dynamic_clip"), "a plain controller has no empty slot")
local waved
check(PerfTuner.SetDynamicAnimationClip(animator, "act@Wave", function(table) waved = table end, {action = "wave"}),
      "the wave is known")
check(not PerfTuner.CheckAnimationClip(animator, "dynamic_clip"), "the slot is empty while the wave loads")
Scenario.WaitUntil(function() return waved end, 5)
check(waved.action == "wave" and PerfTuner.CheckAnimationClip(animator, "dynamic_clip"), "the wave fills the slot")
check(not PerfTuner.SetDynamicAnimationClip(animator, "act@Nothing", nil, nil), "an unknown action is refused")
PerfTuner.CrossFade(animator, dynamic, 1, 0, 0)
Scenario.WaitFrames(3)
Scenario.Screenshot("facade-wave.png")
check(math.abs(standingArm - 80) > 5 and math.abs(armAngle() - 80) < 0.5,
      ("the wave raises the arm from %.1f to %.1f degrees"):format(standingArm, armAngle()))
check(inMemory("act_wave___anim"), "the wave's bundle is loaded: " .. ResourcesManager.ShowAbInMemory())
local lifted
PerfTuner.SetDynamicAnimationClip(animator, "act@Lift", function() lifted = true end, {})
Scenario.WaitUntil(function() return lifted end, 5)
-- The released bundle would wait out its delay; it goes at once here.
ResourcesManager.SetReleaseWaitUnload(true)
PerfTuner.CrossFade(animator, dynamic, 1, 0, 0)
Scenario.WaitFrames(3)
Scenario.Screenshot("facade-lift.png")
check(math.abs(armAngle() - 30) < 0.5, ("the lift holds the arm at %.1f degrees"):format(armAngle()))
local gone = pcall(Scenario.WaitUntil, function() return not inMemory("act_wave___anim") end, 5)
check(gone and inMemory("act_lift___anim"), "the lift let the wave's bundle go: " .. ResourcesManager.ShowAbInMemory())
PerfTuner.CrossFade(animator, Engine.Animator.StringToHash("Move"), 1, 0, 0)

-- Two sparring partners on the controller whose slot stands empty: each has its trigger clip loaded into a controller
-- of its own, and the clip's bundle stays for the one who lives after the other dies.
local partners, overrides = {}, nil
require("Common.Assets").load("Ctl_HeroActions", function(controller) overrides = controller end)
Scenario.WaitUntil(function() return overrides end, 5)
for index, x in ipairs({-1.5, 1.5}) do
    require("Common.Assets").instantiate("Other", nil, function(partner)
        partner.transform.position = hero.position + Vector3.New(x, 0, 3)
        partners[index] = partner:GetComponent(Engine.Animator)
    end)
end
Scenario.WaitUntil(function() return partners[1] and partners[2] end, 5)
for _, partner in ipairs(partners) do
    partner.runtimeAnimatorController = overrides
    check(not PerfTuner.CheckAnimationClip(partner, "dynamic_clip"), "the slot stands empty in the controller asset")
    PerfTuner.PreLoadAnimationClip(partner, "dynamic_clip")
end
Scenario.WaitUntil(function()
    return PerfTuner.CheckAnimationClip(partners[1], "dynamic_clip") and
        PerfTuner.CheckAnimationClip(partners[2], "dynamic_clip")
end, 5)
check(partners[1].runtimeAnimatorController ~= partners[2].runtimeAnimatorController and
      partners[2].runtimeAnimatorController.name == "Ctl_HeroActions", "each partner has a controller of its own")
check(not overrides:HasOwnClip("dynamic_clip"), "and the asset's slot still stands empty")
local partnerClip = "heroactions_dynamic_clipfbx"
check(inMemory(partnerClip), "the partners' clip is loaded: " .. ResourcesManager.ShowAbInMemory())
local survivor = partners[2]
-- Each release below lets what waits to unload go at once.
Engine.Object.Destroy(partners[1].gameObject)
Scenario.WaitFrames(2)
ResourcesManager.SetReleaseWaitUnload(true)
Scenario.WaitFrames(2)
check(inMemory(partnerClip), "one partner's death leaves the clip: " .. ResourcesManager.ShowAbInMemory())
PerfTuner.CrossFade(survivor, dynamic, 1, 0, 0)
Scenario.WaitFrames(3)
local partnerArm = survivor.transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/"
    .. "Bip001 R UpperArm")
check(math.abs(partnerArm.localEulerAngles.z - 55) < 0.5,
      ("the survivor holds his arm out at %.1f degrees"):format(partnerArm.localEulerAngles.z))
Scenario.Screenshot("facade-partner.png")
Engine.Object.Destroy(survivor.gameObject)
Scenario.WaitFrames(2)
ResourcesManager.SetReleaseWaitUnload(true)
gone = pcall(Scenario.WaitUntil, function() return not inMemory(partnerClip) end, 5)
check(gone, "the clip goes with the second partner: " .. ResourcesManager.ShowAbInMemory())
require("Common.Assets").release("Ctl_HeroActions")
require("Common.Assets").release("Other")
