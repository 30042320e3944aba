-- The head kit that players shape, on the face stage above the login screen: the scripts load the face bone control
-- table and build a high and a low model from the editor's paths; moving the left eye's control point moves its bone
-- and, mirrored, the right one, and the cheeks that it leads reach their key frames and stay there beyond; a shaped
-- face stands beside an unshaped one; blush written into the shaped face's block reddens its cheek, and the editor's
-- highlight lights the nose up; the plain face's
-- look-at turns its head to the stage's camera when it moves aside, and its eyes back to rest when it goes behind.
-- luacheck: read globals KneadFaceConfigLoader

local Assets = require("Common.Assets")

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local V3 = Engine.Vector3.New

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
-- The login screen covers every camera; the stage is seen without it.
find("BraskManager/UIManager/ViewNode"):SetActive(false)

local stage
Assets.instantiate("FaceStage", nil, function(made) stage = made end)
Scenario.WaitUntil(function() return stage end, 20)
local camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
local FACE = Engine.Layers.NameToLayer("Face")

KneadFaceConfigLoader.Load()

local function head(place)
    local model = CC.AssetsManager.GetModel(stage.transform:Find(place))
    PerfTuner.SetLayer(model, FACE)
    return model, model:GetComponent(CC.FaceModelDataHigh)
end
local shaped, shapedFace = head("Left")
local plain = head("Right")
check(shapedFace and #shapedFace.boneControlTools == 28, "the high model lists its left and middle control points")

local low = CC.AssetsManager.GetLowModel()
local lowFace = low:GetComponent(CC.FaceModelDataLow)
check(lowFace and lowFace.skinnedMeshRenderer, "the low model has its face")
check(#lowFace.skinnedMeshRenderer.bones == #shapedFace.skinnedMeshRenderer.bones, "both faces share a skeleton")
check(lowFace.skinnedMeshRenderer.sharedMaterial.shader.name == CC.FaceModelDataLow.ShaderName and
          lowFace.skinnedMeshRenderer.sharedMaterial:HasProperty(CC.FaceModelDataLow.SID_DiffuseTex) and
          CC.FaceModelDataLow.SID_MainTex == Engine.Shader.PropertyToID("_MainTex"),
      "the low face is drawn with the skin shader, whose diffuse the bake replaces")
Engine.Object.Destroy(low)

local function tool(name)
    for _, each in ipairs(shapedFace.boneControlTools) do
        if each.gameObject.name == name then
            return each
        end
    end
end
local rig = shaped.transform:Find("BoneCtl")
local function pivot(group)
    return rig:Find(group .. "/Pivot")
end
local function near(actual, expected, what)
    check((actual - expected).magnitude < 1e-5, ("%s is %s, not %s"):format(what, tostring(actual), tostring(expected)))
end

-- The left eye's control point: its bone moves by as much, its mirror by as much the other way in x.
local eye = tool("Morphs_Eye_Core_L")
local leftEye, rightEye = eye.Target, rig:Find("Morphs_Eye_Core_R/Pivot/Morphs_Eye_Core_R"):GetComponent(
    CC.BoneControlTool).Target
local leftRest, rightRest = leftEye.localPosition, rightEye.localPosition
local cheekBone = rig:Find("Morphs_Cheek_L/Pivot/Morphs_Cheek_L"):GetComponent(CC.BoneControlTool).Target
local cheekRest = cheekBone.localPosition
check(#eye.temp3 == 2, "the eye leads both cheeks")
eye.transform.localPosition = V3(0.005, 0.01, 0)
eye:ChangeBonePoint(true)
near(leftEye.localPosition, leftRest + V3(0.005, 0.01, 0), "the left eye")
near(rightEye.localPosition, rightRest + V3(-0.005, 0.01, 0), "the right eye")
-- The table's key frames: 0.006 in x and 0.008 in y at a source of 0.01, the right cheek mirrored.
near(pivot("Morphs_Cheek_L").localPosition, V3(0.003, 0.008, 0), "the left cheek's pivot")
near(pivot("Morphs_Cheek_R").localPosition, V3(-0.003, 0.008, 0), "the right cheek's pivot")
near(cheekBone.localPosition, cheekRest + V3(0.003, 0.008, 0), "the left cheek's bone")
eye.transform.localPosition = V3(0.03, 0.04, 0.02)
eye:ChangeBonePoint(true)
near(pivot("Morphs_Cheek_L").localPosition, V3(0.006, 0.008, 0.004), "the left cheek beyond its key frames")
near(pivot("Morphs_Cheek_R").localPosition, V3(-0.006, 0.008, 0.004), "the right cheek beyond its key frames")
near(cheekBone.localPosition, cheekRest + V3(0.006, 0.008, 0.004), "the left cheek's bone beyond them")

-- A shape to see: eyes set wider and higher, with the cheeks they lead, a longer nose with the lip it leads, and
-- larger ears.
eye.transform.localPosition = V3(0.006, 0.006, 0.003)
eye:ChangeBonePoint(true)
local nose = tool("Morphs_Nose_Core")
nose.transform.localPosition = V3(0, -0.01, 0.012)
nose:ChangeBonePoint(true)
near(pivot("Morphs_UpLip_Mid").localPosition, V3(0, -0.006, 0.005), "the lip that the nose leads, by the first row")
local ear = tool("Morphs_Ear_L")
ear.transform.localScale = V3(1.5, 1.5, 1.5)
ear:ChangeBonePoint(true)
Scenario.WaitFrames(3)

-- Blush: a red layer over the shaped face's cheek, from its property block.
local cheekPoint = shaped.transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/" ..
    "Morphs_All_Core/Morphs_Cheek_R").position
local screen = camera:WorldToScreenPoint(cheekPoint + V3(0, 0, 0.01))
local function pixel()
    return Scenario.Pixel(math.floor(screen.x), math.floor(screen.y))
end
local bare = pixel()
local blush
Assets.load("makeup_blush", function(texture) blush = texture end)
Scenario.WaitUntil(function() return blush end, 20)
local renderer = shapedFace.skinnedMeshRenderer
local block = Engine.MaterialPropertyBlock.New()
renderer:GetPropertyBlock(block)
block:SetTexture("_BlushTex", blush)
block:SetColor("_Blush_Color", Engine.Color.New(0.9, 0.1, 0.15, 1))
block:SetFloat("_BlushDensity", 1)
renderer:SetPropertyBlock(block)
Scenario.WaitFrames(2)
local blushed = pixel()
check(blushed.r > bare.r * 0.8 and blushed.g < bare.g * 0.7,
      ("the blush reddens the cheek: %s to %s"):format(tostring(bare), tostring(blushed)))
local makeup = CC.FaceMakeup.New()
makeup:SetData(renderer)
check(makeup.BlushDensity == 1 and makeup.blushTexture == blush, "the makeup reads back from the block")
Scenario.Screenshot("face-shaped.png")

-- The editor's highlight of a chosen bone's region: the nose, by its value in the face's region map.
local noseBone = shaped.transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/" ..
    "Morphs_All_Core/Morphs_Nose_Core")
local noseScreen = camera:WorldToScreenPoint(noseBone.position)
local function nosePixel()
    return Scenario.Pixel(math.floor(noseScreen.x), math.floor(noseScreen.y))
end
local plainNose = nosePixel()
Engine.Shader.SetGlobalFloat("_SELECTMASK", 0.7)
Engine.Shader.EnableKeyword("_LALALA")
Scenario.WaitFrames(2)
local lit = nosePixel()
Engine.Shader.DisableKeyword("_LALALA")
check(lit.b > plainNose.b + 0.1 and lit.r < plainNose.r, ("the chosen nose is lit: %s to %s"):format(
    tostring(plainNose), tostring(lit)))

-- Look-at: the plain face follows the stage's camera, once that is the main one.
local lookAt = plain:GetComponent(CC.LookAtCtrl)
local plainHead = plain.transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head")
local main = Engine.Camera.main
if main and main ~= camera then
    main.enabled = false
end
camera.gameObject.tag = "MainCamera"
local restYaw = plainHead.eulerAngles.y
local plainEye = plainHead:Find("Morphs_All_Core/Morphs_Eye_Core_L/Jnt_Eye_L")
local eyeRest = plainEye.localRotation
plain:GetComponent(CC.FaceModelDataHigh):startLookAt()
check(lookAt.enableLookat and lookAt.inited, "the look-at is on and has its bones")
local cameraRest = camera.transform.position
camera.transform.position = cameraRest + V3(-0.5, 0, 0)
-- The weight starts at 0.5 and gains 1.5 a second: a third of a second to 1, and two thirds from 1 back to 0.
local function framesUntil(weight)
    local frames = 0
    while math.abs(lookAt.visionWeight - weight) > 1e-4 and frames < 100 do
        Scenario.WaitFrames(1)
        frames = frames + 1
    end
    return frames * Engine.Time.deltaTime
end
check(math.abs(lookAt.visionWeight - 0.5) < 1e-4, "the weight starts at a half")
local rising = framesUntil(1)
check(math.abs(rising - 1 / 3) < 0.05, ("the weight reaches 1 in %.2f s"):format(rising))
Scenario.WaitFrames(15)
local turned = plainHead.eulerAngles.y
check(math.abs(lookAt.visionWeight - 1) < 1e-4, "the camera aside is seen: weight " .. lookAt.visionWeight)
-- The camera stands 0.5 m aside of the middle and 0.95 m before the head, which stands 0.19 m to that side: about 18
-- degrees round.
local expected = math.deg(math.atan2(-0.5 + 0.19, 0.95)) % 360
check(math.abs(((turned - expected + 180) % 360) - 180) < 3,
      ("the head turns to the camera: %.1f, not %.1f from %.1f"):format(turned, expected, restYaw))
camera.transform.position = cameraRest + V3(0, 0, -2)
local falling = framesUntil(0)
check(math.abs(falling - 2 / 3) < 0.05, ("behind the head the weight falls to 0 in %.2f s"):format(falling))
-- Over no animation the neck and head stay where they were turned; the eyes come back to rest.
check(Engine.Quaternion.Angle(plainEye.localRotation, eyeRest) < 0.1, "behind it the eyes are at rest")
plain:GetComponent(CC.FaceModelDataHigh):stopLookAt()
camera.transform.position = cameraRest
