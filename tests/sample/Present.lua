-- Battle presentation before the hero: a running hero leaves a fading after-image trail and ghost copies in their
-- tints; a ragdoll hero is thrown, falls with every joint within its limits, and stands up again where he stood; a
-- crate shows its outline, also one that waits for its renderer, and is blown apart; and each effect helper shows on
-- its pixels, while the array player steps through the pooled effects of the sample skill "Show".
-- luacheck: read globals AfterImageEffects Ghost RagdollEffect DestructibleObjectController DestructibleOutline
-- luacheck: read globals GameObjectArrayPlayer PerfTuner

-- The yard's clock stands still, so that the sun stays where it was between the pictures compared.
require("Logic.YardDay").dayMinutes = math.huge
local Assets = require("Common.Assets")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find
local V3 = Engine.Vector3.New

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(30)

local function spawn(name)
    local object
    Assets.instantiate(name, nil, function(made) object = made end)
    Scenario.WaitUntil(function() return object end, 20)
    return object
end

local function describe(colour)
    return string.format("(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b)
end

local function yellow(colour)
    return colour.r > 0.55 and colour.g > 0.45 and colour.b < 0.35 and colour.r - colour.b > 0.35
end

--- The outline's pixels on a cross through the object's middle on screen.
local function outlinePixels(position)
    local x, y = Engine.Camera.main:WorldToScreenPoint(position).x, Engine.Camera.main:WorldToScreenPoint(position).y
    local count = 0
    for offset = -45, 45 do
        local across, down = Scenario.Pixel(x + offset, y), Scenario.Pixel(x, y + offset)
        count = count + (yellow(across) and 1 or 0) + (yellow(down) and 1 or 0)
    end
    return count
end

local function differs(a, b, by)
    return math.abs(a.r - b.r) + math.abs(a.g - b.g) + math.abs(a.b - b.b) > by
end

-- Places on the ground before the camera: `ahead` metres forward and `across` to the right.
local camera = find("Main Camera")
local forward = camera.transform.forward
local flat = math.sqrt(forward.x * forward.x + forward.z * forward.z)
local ahead = V3(forward.x / flat, 0, forward.z / flat)
local right = V3(ahead.z, 0, -ahead.x)
local ground = World.hero.transform.position

local function place(object, across, distance)
    local at = ground + ahead * distance + right * across
    object.transform.position = V3(at.x, ground.y, at.z)
    object.transform.rotation = Engine.Quaternion.LookRotation(ahead * -1, V3(0, 1, 0))
end

local function screen(position)
    local point = Engine.Camera.main:WorldToScreenPoint(position)
    return point.x, point.y
end

-- After-images: the hero runs across the view. Just after a bake he jumps ahead, and where he stood his after-image
-- still shows, fading over the next frames, until the trail is closed.
local runner = spawn("GhostHero")
place(runner, -1.5, 3.5)
local body = runner.transform:Find("Body")
local trail = body.gameObject:GetComponent(AfterImageEffects)
check(trail, "the ghost hero has no after-image trail")
runner:GetComponent(Engine.Animator):SetFloat("Speed", 4)
trail._OpenAfterImage = true
local baked = 0
for frame = 1, 30 do
    runner.transform.position = runner.transform.position + right * 0.05
    Scenario.WaitFrames(1)
    if frame > 15 and #trail._AfterImageList > baked then
        break
    end
    baked = #trail._AfterImageList
end
local left = runner.transform.position + V3(0, 1.0, 0)
runner.transform.position = runner.transform.position + right * 1.5
Scenario.WaitFrames(1)
Scenario.Screenshot("present_trail.png")
local fresh = Scenario.Pixel(screen(left))
check(#trail._AfterImageList >= 1 and #trail._AfterImageList <= 6, "the trail keeps " .. #trail._AfterImageList)
Scenario.WaitFrames(8)
local faded = Scenario.Pixel(screen(left))
trail._OpenAfterImage = false
Scenario.WaitFrames(2)
check(#trail._AfterImageList == 0, "closing left " .. #trail._AfterImageList .. " after-images")
local plain = Scenario.Pixel(screen(left))
local function away(colour)
    return math.abs(colour.r - plain.r) + math.abs(colour.g - plain.g) + math.abs(colour.b - plain.b)
end
check(away(fresh) > 0.1, "no after-image where the hero stood: " .. describe(fresh) .. " against " .. describe(plain))
check(away(faded) < away(fresh), "the after-image does not fade: " .. describe(fresh) .. " then " .. describe(faded))

-- A faint after-image, blended as it fades and then premultiplied: the character shader weighs the second's colour by
-- its alpha, so both look alike (unweighted, the second would add its whole colour).
trail._InitialAlpha = 0.4
local spot = runner.transform.position
local looks = {}
for _, mode in ipairs({2, 3}) do
    runner.transform.position = spot
    trail:SetRenderingMode(mode)
    trail._OpenAfterImage = true
    Scenario.WaitUntil(function() return #trail._AfterImageList > 0 end, 2)
    runner.transform.position = spot + right * 1.5
    Scenario.WaitFrames(1)
    looks[mode] = Scenario.Pixel(screen(spot + V3(0, 1.0, 0)))
    trail._OpenAfterImage = false
    Scenario.WaitFrames(2)
end
local bare = Scenario.Pixel(screen(spot + V3(0, 1.0, 0)))
check(differs(looks[2], bare, 0.05), "the faint after-image does not show: " .. describe(looks[2]))
check(not differs(looks[2], looks[3], 0.15),
    "premultiplied, the after-image looks otherwise: " .. describe(looks[3]) .. " against " .. describe(looks[2]))

-- Ghost copies: a static blue one that grows as it fades, and a moving red one.
local ghost = runner:GetComponent(Ghost)
ghost:CreateGhost(2, true, true, "", false)
runner.transform.position = runner.transform.position - right * 2
ghost:CreateGhost(2, false, false, "Move", false)
runner.transform.position = runner.transform.position - right * 1.5
Scenario.WaitFrames(20)
Scenario.Screenshot("present_ghosts.png")
check(#ghost.mGhostList == 2, "ghost copies: " .. #ghost.mGhostList)
local blue, red = ghost.mGhostList[1], ghost.mGhostList[2]
check(blue.TintColor.b > blue.TintColor.r and red.TintColor.r > red.TintColor.b, "the copies' tints are mixed up")
check(blue.oneGhost.transform.localScale.x > 1.05, "the static copy does not grow")
local blueAt = Scenario.Pixel(screen(blue.oneGhost.transform.position + V3(0, 1.0, 0)))
local redAt = Scenario.Pixel(screen(red.oneGhost.transform.position + V3(0, 1.0, 0)))
check(blueAt.b > blueAt.r, "the static copy does not show blue: " .. describe(blueAt))
check(redAt.r > redAt.b, "the moving copy does not show red: " .. describe(redAt))
Scenario.WaitSeconds(2.2)
check(not blue.oneGhost.activeSelf and not red.oneGhost.activeSelf, "the copies did not return to the pool")
Engine.Object.Destroy(runner)
Scenario.WaitFrames(2)

-- The ragdoll: thrown up and away, he falls with every joint within its limits, and stands again where he stood.
local dummy = spawn("RagdollHero")
place(dummy, -1.0, 2.6)
Scenario.WaitFrames(3)
local ragdoll = dummy:GetComponent(RagdollEffect)
check(not ragdoll.enabled, "the ragdoll did not set itself up")
local hips = dummy.transform:Find("Bip001")
local hipsPlace = hips.localPosition
local hipsHeight = hips.position.y
ragdoll.startV3 = dummy.transform.position - ahead
ragdoll.enabled = true
Scenario.WaitFrames(3)
Scenario.Screenshot("present_ragdoll_thrown.png")
Scenario.WaitSeconds(2.5)
Scenario.Screenshot("present_ragdoll.png")
check(hips.position.y < hipsHeight - 0.3, "the ragdoll did not fall: hips at " .. hips.position.y)
local joints = dummy:GetComponentsInChildren(Engine.CharacterJoint)
check(#joints == 10, "the ragdoll has " .. #joints .. " joints")
for _, joint in ipairs(joints) do
    -- The solver may leave a limit by as much as the projection allows before it puts the bone back.
    local slack = joint.projectionAngle + 0.5
    local name = joint.gameObject.name
    local twist, swing = joint:TwistAngle(), joint:SwingAngle()
    check(twist >= joint.lowTwistLimit - slack and twist <= joint.highTwistLimit + slack,
        name .. " twists " .. twist .. " beyond " .. joint.lowTwistLimit .. " to " .. joint.highTwistLimit)
    check(swing <= math.max(joint.swing1Limit, joint.swing2Limit) + slack, name .. " swings " .. swing)
    local gap = joint.worldAnchor - joint.connectedWorldAnchor
    check(gap.magnitude < 0.05, name .. " came apart by " .. gap.magnitude)
end
ragdoll.enabled = false
Scenario.WaitFrames(2)
check(Engine.Vector3.Distance(hips.localPosition, hipsPlace) < 1e-3, "the root bone did not return to its place")
check(dummy:GetComponent(Engine.Animator).enabled, "the state machine stayed off")
check(dummy:GetComponent(Engine.CapsuleCollider).enabled, "the character's collider stayed off")
Scenario.WaitFrames(10)
Scenario.Screenshot("present_ragdoll_restored.png")
Engine.Object.Destroy(dummy)
Scenario.WaitFrames(2)

-- The crate: its outline on request, then blown apart from the hero's side.
local crate = spawn("BreakableCrate")
place(crate, 0.9, 3.5)
crate.transform.position = crate.transform.position + V3(0, 0.5, 0)
for _, outline in ipairs(crate:GetComponentsInChildren(DestructibleOutline)) do
    outline.LineSizeShow = 0.1
end
Scenario.WaitFrames(3)
local beforeOutline = outlinePixels(crate.transform.position)
PerfTuner.SetDestructibleOutLine(crate, true)
Scenario.WaitFrames(2)
Scenario.Screenshot("present_crate_outline.png")
local outlined = outlinePixels(crate.transform.position)
check(outlined >= beforeOutline + 3,
    "no outline round the crate: " .. outlined .. " yellow pixels, " .. beforeOutline .. " before")
PerfTuner.SetDestructibleOutLine(crate, false)
Scenario.WaitFrames(2)
check(outlinePixels(crate.transform.position) <= beforeOutline, "the hidden outline still shows")

-- An outline asked for before its renderer exists waits, and the retry draws it once the renderer has come.
local late = Engine.GameObject.New("LateCrate")
place(late, 2.4, 3.5)
late.transform.position = late.transform.position + V3(0, 0.5, 0)
local lateOutline = late:AddComponent(DestructibleOutline)
lateOutline.LineSizeShow = 0.1
PerfTuner.SetDestructibleOutLine(late, true)
Scenario.WaitSeconds(0.3)
local piece = crate.transform:Find("Piece000")
late:AddComponent(Engine.MeshFilter).sharedMesh = piece:GetComponent(Engine.MeshFilter).sharedMesh
late:AddComponent(Engine.MeshRenderer).sharedMaterial = piece:GetComponent(Engine.MeshRenderer).sharedMaterial
Scenario.WaitFrames(2)
local waiting = outlinePixels(late.transform.position)
Scenario.WaitSeconds(1.5)
Scenario.Screenshot("present_late_outline.png")
local lateShown = outlinePixels(late.transform.position)
check(lateShown >= waiting + 3,
    "the late outline did not come: " .. lateShown .. " yellow pixels, " .. waiting .. " before")
Engine.Object.Destroy(late)

local centre = crate.transform.position
crate:GetComponent(DestructibleObjectController):Crack(centre - ahead * 1.5, 6)
Scenario.WaitFrames(4)
Scenario.Screenshot("present_crate_cracking.png")
Scenario.WaitSeconds(1.5)
Scenario.Screenshot("present_crate_broken.png")
local scattered = 0
for _, fragment in ipairs(crate:GetComponentsInChildren(Engine.Rigidbody)) do
    if Engine.Vector3.Distance(fragment.position, centre) > 1 then
        scattered = scattered + 1
    end
end
check(scattered >= 6, "only " .. scattered .. " of 8 pieces flew apart")
check(not crate:GetComponent(Engine.BoxCollider).enabled, "the crate's own box stayed on")
Engine.Object.Destroy(crate)
Scenario.WaitFrames(2)

-- The effect helpers in a row, each on its pixels.
local helpers = {}
for index, name in ipairs({"FxFrames", "FxTint", "FxScroll", "FxColour", "FxRandomMove", "FxTile"}) do
    helpers[name] = spawn(name)
    place(helpers[name], (index - 3.5) * 1.1, 3.5)
    helpers[name].transform.position = helpers[name].transform.position + V3(0, 1, 0)
end
Scenario.WaitFrames(3)
Scenario.Screenshot("present_helpers.png")
local function at(name)
    return Scenario.Pixel(screen(helpers[name].transform.position))
end
local tint, colour = at("FxTint"), at("FxColour")
check(tint.r > tint.g + 0.2 and tint.r > tint.b + 0.2, "the effect material does not tint red: " .. describe(tint))
check(colour.g > colour.r + 0.2 and colour.g > colour.b + 0.2, "the shader colour is not green: " .. describe(colour))
-- Tiled by the renderer's own "_MainTex_ST", every quarter of the quad shows the atlas's red cell.
for _, corner in ipairs({V3(-0.25, -0.25, 0), V3(0.25, -0.25, 0), V3(-0.25, 0.25, 0), V3(0.25, 0.25, 0)}) do
    local tile = helpers.FxTile.transform
    local seen = Scenario.Pixel(screen(tile.position + right * corner.x + V3(0, corner.y, 0)))
    check(seen.r > seen.g + 0.2 and seen.r > seen.b + 0.2, "the tiled atlas is not all red: " .. describe(seen))
end
local cells, strips = {}, {}
for step = 1, 4 do
    cells[step] = at("FxFrames")
    -- A quarter of the strip off its middle, where the halves pass by.
    strips[step] = Scenario.Pixel(screen(helpers.FxScroll.transform.position + right * 0.25))
    Scenario.WaitSeconds(0.5)
end
check(differs(cells[1], cells[2], 0.3) and differs(cells[2], cells[3], 0.3), "the flip-book does not step: "
    .. describe(cells[1]) .. " " .. describe(cells[2]) .. " " .. describe(cells[3]))
local stripChanged = false
for step = 2, 4 do
    stripChanged = stripChanged or differs(strips[1], strips[step], 0.3)
end
check(stripChanged, "the strip does not scroll: " .. describe(strips[1]))
local block = helpers.FxRandomMove.transform:Find("Block")
Scenario.WaitUntil(function() return block.localPosition.y > 1 end, 6)
Scenario.Screenshot("present_helpers_later.png")
for _, object in pairs(helpers) do
    Engine.Object.Destroy(object)
end

-- The array player takes each of the skill's effects from the template pool in turn, and skips what it lacks.
SkillsEditor.Framework.AssetCacheManager.instance():add(1401)
local pool = SkillsEditor.Framework.GameObjectCacheManager.instance()
Scenario.WaitUntil(function() return pool:IsCacheUrl("Art/Fx/Resources/FxTint.prefab") end, 20)
local seen = {}
local player = GameObjectArrayPlayer.Create({"Art/Fx/Resources/FxTint.prefab", "", "Art/Fx/Resources/Missing.prefab",
    "Art/Fx/Resources/FxColour.prefab"}, function(object)
    seen[#seen + 1] = object.name
    place(object, 0, 3.5)
    object.transform.position = object.transform.position + V3(0, 1, 0)
end)
Scenario.WaitUntil(function() return player.Stopped end, 10)
check(#seen == 2 and seen[1] == "FxTint" and seen[2] == "FxColour", "the player played: " .. table.concat(seen, ", "))
Engine.Object.Destroy(player.gameObject)
