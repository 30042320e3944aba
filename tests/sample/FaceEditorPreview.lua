-- The face editor's preview: the editor camera takes the model over, the two lighting environments switch the set,
-- its light, the backdrop, the post profile and the map that characters reflect, and the pixels with them.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local Scene = Scenario.Include("FaceEditorScene.lua")

Scene.Open()
local volume = find("PostProcessVolume"):GetComponent(PostProcessing.PostProcessVolume)
check(SwitchScene._currentPostProcessVolume == volume, "the editor's start hands its post volume to the environments")

-- The editor's model, and the camera's hand-over: the model root as its head pivot and the face's landmarks.
local Data = CC.OriginModelData
Data.EnableCC()
local character = Engine.Object.Instantiate(Engine.Resources.Load("Character/Aster"))
Data.GetOriginModelData(character.transform:GetChild(1).gameObject, character.transform:GetChild(0).gameObject)
character:SetActive(false)
check(Data.animator.runtimeAnimatorController and Data.audioSource, "the head has the preview's animator and a voice")
local rigObject = find("CameraControl")
local rig = rigObject:GetComponent(CC.CameraControl)
Data.InitCameraParam(rig)
check(rig.head == Data.GetCCModelRoot().transform and rig.morphRoot == Data.morphRootBone
    and rig.rightEye == Data.rightEyeBone and rig.nose == Data.noseBone and rig.mouth == Data.mouthBone,
    "the camera holds the model root and the landmarks")
check(Data.GetCCModelRoot().transform.parent == rig.bodyPivot.transform and rig._isInSelectCharacter,
    "the camera set itself up on them")

-- The preview category, as the category builder makes it, in areas of the canvas; its item loads the environments.
-- The editor's own screens stand aside, and what its own preview loaded at its start makes way, so that one set lights
-- the model and one set of outfits hangs on it.
for i = 1, #SwitchScene._scenes do
    Engine.Object.DestroyImmediate(SwitchScene._bgs[i])
    Engine.Object.DestroyImmediate(SwitchScene._scenes[i])
end
local ownScreens = Scene.SetOwnScreensAside()
local ownPreview = ownScreens.builder.preview
for _, outfit in ipairs(ownPreview.morphFields[1].morphItems[1]._clothObjs) do
    Engine.Object.DestroyImmediate(outfit)
end
local canvas = find("FaceEditorCanvas")
local content = CC.AssetsManager.GetAsset(CC.AssetsManager.AssetsType.EMPTY, canvas.transform)
local area = CC.CategoryParentUI.New("preview", content)
local category = CC.MorphCategory.New("预览", area:GetFirstSelectArea(), area:GetSecondSelectArea())
local builder = CC.MorphFieldBuilder.New(category.panelSelectObj, category.panelDisplayObj, area:GetControlArea())
local field = builder:BuildPreviewField("Preview")
category:Subscribe(field)
category:ReSizePreviewSelectArea()
category:AutoSelectFirstItem()
local preview = field.morphItems[1]
check(preview:GetName() == "Preview" and field.btn.transform:GetChild(0):GetComponent(Engine.Text).text == "Preview",
    "the preview field keeps its key as its label")
local root = Data.GetCCModelRoot()
local camera = CC.CameraControl.cameraTransform
check(SwitchScene.scenesCount == 2 and #SwitchScene._scenes == 2, "two environments: " .. SwitchScene.scenesCount)
check(SwitchScene._scenes[1].name == "bright(Clone)" and SwitchScene._scenes[2].name == "dark(Clone)",
    "bright comes before dark")
for i = 1, 2 do
    check(SwitchScene._bgs[i].transform.parent == camera, "backdrop " .. i .. " rides on the camera")
    check(SwitchScene._directionalLights[i]:GetComponent(Engine.Light), "environment " .. i .. " has its main light")
end
local tap = Scene.Tap
tap(field.btn)
check(field.panelControlObj.activeSelf, "the preview's field is shown")
-- The backdrops were hung on the camera in the selection view, far behind the model; the face is sampled close up.
rig:SetCameraToHeadImmediate()
Scenario.WaitFrames(2)
local function shown(i)
    return SwitchScene._scenes[i].activeSelf and SwitchScene._bgs[i].activeSelf
end
local function showing(i)
    return shown(i) and not shown(3 - i) and volume.profile == SwitchScene._postProcessProfiles[i]
        and Engine.Shader.GetGlobalTexture("_EnvironmentMap") == SwitchScene._environmentTex[i]
end
check(showing(1), "bright is shown, with its profile and map")

local faceCamera = rigObject.transform:GetChild(0):GetComponent(Engine.Camera)
local function at(transform)
    local point = faceCamera:WorldToScreenPoint(transform.position)
    return math.floor(point.x), math.floor(point.y)
end
local function brightness(colour)
    return colour.r + colour.g + colour.b
end
local faceX, faceY = at(Data.noseBone)
-- The list panels stand on the right; the samples are taken left of them.
local function samples()
    return brightness(Scenario.Pixel(faceX, faceY)), brightness(Scenario.Pixel(40, 40))
end
Scenario.WaitFrames(2)
local brightFace, brightBackdrop = samples()
Scenario.Screenshot("face-editor-bright.png")
-- The backdrop takes no light: only the bright profile's exposure lifts it above its own colour (216, 208, 192).
local backdrop = Scenario.Pixel(40, 40)
check(backdrop.r > 222 / 255 and backdrop.b > 198 / 255,
      ("the profile brightens: %.3f %.3f"):format(backdrop.r, backdrop.b))
-- The face reflects the environment's map: the dark one in its place changes the face, and nothing else.
local function faceWithMap(map)
    Engine.Shader.SetGlobalTexture("_EnvironmentMap", map)
    Scenario.WaitFrames(2)
    return brightness(Scenario.Pixel(faceX, faceY))
end
local reflected = faceWithMap(SwitchScene._environmentTex[2])
check(math.abs(reflected - brightFace) > 0.01,
      ("the face reflects the map: %.3f to %.3f"):format(brightFace, reflected))
check(math.abs(faceWithMap(SwitchScene._environmentTex[1]) - brightFace) < 0.005, "and its own map again")

local environments = preview._enviroControlObj.transform:GetChild(0)
tap(preview._enviroObj)
check(preview._enviroControlObj.activeInHierarchy, "the environment list is shown")
tap(environments:GetChild(1).gameObject)
check(showing(2), "dark is shown, with its profile and map")
local darkFace, darkBackdrop = samples()
Scenario.Screenshot("face-editor-dark.png")
check(darkBackdrop < brightBackdrop * 0.5, ("the backdrop darkens: %.3f to %.3f"):format(brightBackdrop, darkBackdrop))
check(darkFace < brightFace * 0.7, ("the face darkens: %.3f to %.3f"):format(brightFace, darkFace))

tap(environments:GetChild(0).gameObject)
check(showing(1), "bright again")
local againFace, againBackdrop = samples()
check(math.abs(againFace - brightFace) < 0.02 and math.abs(againBackdrop - brightBackdrop) < 0.02,
    "the pixels come back")

-- The outfits, remade on the model as a character change does, each looking at the camera.
preview:Refresh()
check(#preview._clothObjs == 2 and preview._clothObjs[1].name == "ClothBlue(Clone)", "two outfits, in path order")
tap(preview._clothObj)
check(preview._clothControlObj.activeInHierarchy, "the outfit list is shown")
Scenario.WaitSeconds(1.2)
check(root.transform.parent == rig.bodyPivot.transform, "the outfit tab turns the camera to the body")
local buttons = preview._selectColthBtns
tap(buttons[1])
check(preview:GetIndex() == 0 and preview._clothObjs[1].activeSelf and not preview._clothObjs[2].activeSelf,
    "the blue coat is worn")
-- A motion: the head's voice plays, and head and outfit play the motion together.
tap(preview._motionObj)
local motionButton = preview._motionControlObj.transform:GetChild(0):GetChild(0).gameObject
tap(motionButton)
check(Data.audioSource.clip and Data.audioSource.clip.name == "0guangnian" and Data.audioSource.isPlaying,
    "the motion's voice plays")
local function playing(animator, state)
    return animator:GetCurrentAnimatorStateInfo(0):IsName(state)
end
check(playing(Data.animator, "action.guangnian") and playing(preview._selectAnimator, "action.guangnian"),
    "head and outfit play the motion")
Scenario.WaitSeconds(1.8)
check(playing(preview._selectAnimator, "action.idle"), "and go back to idle")
tap(preview._clothObj)
Scenario.WaitSeconds(1.2)
-- With the line-of-sight lock on, the neck turns towards the camera, which stands off to the side.
CC.ViewDirection.enableViewDir = true
rigObject.transform.position = rigObject.transform.position + Engine.Vector3.New(4, 0, 0)
Scenario.WaitFrames(30)
local neckPath = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck"
local function neckOf(i)
    return preview._clothObjs[i].transform:Find(neckPath)
end
local turned = neckOf(1).rotation
local sideways = Engine.Quaternion.Angle(turned, preview._clothObjs[1].transform.rotation)
check(sideways > 7, ("the neck turns to the camera: %.2f degrees"):format(sideways))
Scenario.Screenshot("face-editor-outfit-blue.png")
tap(buttons[2])
check(preview:GetIndex() == 1 and preview._clothObjs[2].activeSelf and not preview._clothObjs[1].activeSelf,
    "the red coat is worn")
local carried = Engine.Quaternion.Angle(neckOf(2).rotation, turned)
check(carried < 1, ("the red coat's neck goes on from the blue one's: %.2f degrees apart"):format(carried))
rigObject.transform.position = rigObject.transform.position - Engine.Vector3.New(4, 0, 0)
Scenario.WaitFrames(10)
Scenario.Screenshot("face-editor-outfit-red.png")
CC.ViewDirection.enableViewDir = false

-- The save: the low copy of the result, its switch screen, and the high and low buttons.
local screen = Engine.Vector2.New(1280, 720)
local motion, action = preview:GetMotionAndAction()[1], preview:GetMotionAndAction()[2]
CC.SwitchHighAndLow.Create(canvas.transform, screen, motion, action, nil)
local Switch = CC.SwitchHighAndLow
-- The editor's start made the switch screen before this stand-in's lists, which would lie over it.
Switch.switchHighAndLowUI.transform:SetAsLastSibling()
local function localOf(button)
    return button.gameObject:GetComponent(Engine.RectTransform).localPosition
end
check(not Switch.switchHighAndLowUI.activeSelf, "the switch screen waits hidden")
check(localOf(Switch.switchToHigh) == Engine.Vector3.New(579, -340, 0)
    and localOf(Switch.switchToLow) == Engine.Vector3.New(579, -300, 0)
    and Switch._exitObj:GetComponent(Engine.RectTransform).localPosition == Engine.Vector3.New(-579, -300, 0),
    "the high, low and exit buttons stand at the canvas's lower corners")
check(Switch.switchToHigh.gameObject.name == "highModelBtn"
    and Switch.switchToHigh.transform:GetChild(0):GetComponent(Engine.Text).text == "显示高模", "the high button")
CC.SaveMorphedModel._cameraControl = rig
preview:RemoveCloth()
CC.CameraControl.SaveState()
CC.SaveMorphedModel.SavemMorphedModel(nil, nil)
Scenario.WaitFrames(2)
local lowRoot = rig.head.gameObject
check(lowRoot ~= root and lowRoot.name == "CC(Clone)", "the camera turns to the low copy")
check(lowRoot.activeSelf and not root.activeSelf, "the low copy shows in place of the model")
check(lowRoot.transform.childCount == 2 and lowRoot.transform:GetChild(0).name == "ClothRed(Clone)"
    and lowRoot.transform:GetChild(1).name == "CCHeadLow(Clone)", "the copy wears the chosen outfit and the low face")
local lowFace = lowRoot.transform:GetChild(1):Find("Mesh/Left/Geo_Head"):GetComponent(Engine.SkinnedMeshRenderer)
check(lowFace.sharedMesh.name == "LowFaceBaked", "the low face is baked")
check(Switch.switchHighAndLowUI.activeSelf and motion.transform.parent == Switch.switchHighAndLowUI.transform
    and action.transform.parent == Switch.switchHighAndLowUI.transform, "the switch screen takes the panels over")
Scenario.WaitSeconds(0.6)
Scenario.Screenshot("face-editor-low.png")

-- The motion button now plays on the low copy as well: its face and its outfit.
local lowHead = lowRoot.transform:GetChild(1).gameObject:GetComponent(Engine.Animator)
local lowBody = lowRoot.transform:GetChild(0).gameObject:GetComponent(Engine.Animator)
tap(motionButton)
check(playing(lowHead, "action.guangnian") and playing(lowBody, "action.guangnian"), "the low copy plays the motion")
check(playing(Data.animator, "action.idle"), "and the hidden high model does not")
tap(Switch.switchToHigh.gameObject)
check(root.activeSelf and not lowRoot.activeSelf and rig.head == root.transform, "the high button shows the model")
Scenario.Screenshot("face-editor-high.png")
tap(Switch.switchToLow.gameObject)
check(lowRoot.activeSelf and not root.activeSelf and rig.head == lowRoot.transform, "the low button shows the copy")
