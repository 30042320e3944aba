-- The face editor's preview: the editor camera takes the model over, the two lighting environments switch the set,
-- its light, the backdrop, the post profile and the map that characters reflect, and the pixels with them.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
find("BraskManager/UIManager/ViewNode"):SetActive(false)

local loaded = false
BraskEngine.ResourcesManager.LoadSceneAsync("FaceEditor", Engine.LoadSceneMode.Additive, BraskEngine.RefSet.New(),
    function() loaded = true end)
Scenario.WaitUntil(function() return loaded end, 30)
Scenario.WaitFrames(2)
local volume = find("PostProcessVolume"):GetComponent(PostProcessing.PostProcessVolume)
check(SwitchScene._currentPostProcessVolume == volume, "the editor's start hands its post volume to the environments")

-- The editor's model, and the camera's hand-over: the model root as its head pivot and the face's landmarks.
local Data = CC.OriginModelData
Data.EnableCC()
Data.GetOriginModelData(nil, Engine.Resources.Load("Model/CCHead"))
local FACE = Engine.Layers.NameToLayer("Face")
PerfTuner.SetLayer(Data.originHeadModel, FACE)
local rigObject = find("CameraControl")
local rig = rigObject:GetComponent(CC.CameraControl)
Data.InitCameraParam(rig)
check(rig.head == Data.GetCCModelRoot().transform and rig.morphRoot == Data.morphRootBone
    and rig.rightEye == Data.rightEyeBone and rig.nose == Data.noseBone and rig.mouth == Data.mouthBone,
    "the camera holds the model root and the landmarks")
check(Data.GetCCModelRoot().transform.parent == rig.bodyPivot.transform and rig._isInSelectCharacter,
    "the camera set itself up on them")
rig:SetCameraToHeadImmediate()
Scenario.WaitFrames(2)

-- The environments, in path order: bright, then dark.
local camera = CC.CameraControl.cameraTransform
SwitchScene.Init(camera)
check(SwitchScene.scenesCount == 2 and #SwitchScene._scenes == 2, "two environments: " .. SwitchScene.scenesCount)
check(SwitchScene._scenes[1].name == "bright(Clone)" and SwitchScene._scenes[2].name == "dark(Clone)",
    "bright comes before dark")
for i = 1, 2 do
    check(SwitchScene._bgs[i].transform.parent == camera, "backdrop " .. i .. " rides on the camera")
    check(SwitchScene._directionalLights[i]:GetComponent(Engine.Light), "environment " .. i .. " has its main light")
end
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
local function samples()
    return brightness(Scenario.Pixel(faceX, faceY)), brightness(Scenario.Pixel(40, 40))
end
Scenario.WaitFrames(2)
local brightFace, brightBackdrop = samples()
Scenario.Screenshot("face-editor-bright.png")
-- The backdrop takes no light: only the bright profile's exposure lifts it above its own colour (216, 208, 192).
local backdrop = Scenario.Pixel(40, 40)
check(backdrop.r > 222 / 255 and backdrop.b > 198 / 255, ("the profile brightens: %.3f %.3f"):format(backdrop.r, backdrop.b))
-- The face reflects the environment's map: the dark one in its place changes the face, and nothing else.
local function faceWithMap(map)
    Engine.Shader.SetGlobalTexture("_EnvironmentMap", map)
    Scenario.WaitFrames(2)
    return brightness(Scenario.Pixel(faceX, faceY))
end
local reflected = faceWithMap(SwitchScene._environmentTex[2])
check(math.abs(reflected - brightFace) > 0.01, ("the face reflects the map: %.3f to %.3f"):format(brightFace, reflected))
check(math.abs(faceWithMap(SwitchScene._environmentTex[1]) - brightFace) < 0.005, "and its own map again")

SwitchScene.SelectEnvironment(1)
Scenario.WaitFrames(2)
check(showing(2), "dark is shown, with its profile and map")
local darkFace, darkBackdrop = samples()
Scenario.Screenshot("face-editor-dark.png")
check(darkBackdrop < brightBackdrop * 0.5, ("the backdrop darkens: %.3f to %.3f"):format(brightBackdrop, darkBackdrop))
check(darkFace < brightFace * 0.7, ("the face darkens: %.3f to %.3f"):format(brightFace, darkFace))

SwitchScene.SelectEnvironment(0)
Scenario.WaitFrames(2)
check(showing(1), "bright again")
local againFace, againBackdrop = samples()
check(math.abs(againFace - brightFace) < 0.02 and math.abs(againBackdrop - brightBackdrop) < 0.02,
    "the pixels come back")
