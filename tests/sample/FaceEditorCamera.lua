-- The face editor's scene: its category tabs switch by clicks through the event system, and its camera frames the
-- model on the selection screen, flies to the face and the nose, turns and tilts under one finger, zooms under two,
-- and leaves the model alone when a press starts on the UI.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local Phase = Engine.TouchPhase
local Scene = Scenario.Include("FaceEditorScene.lua")

Scene.Open()
local modelRoot = find("ModelRoot")
check(modelRoot and find("PostProcessVolume") and find("FaceEditorCanvas"), "the editor scene is loaded")
check(find("Environment").transform.childCount == 3, "the environment has three lights")

-- The editor's start read its bone data: 29 bones in the fields of their first appearance.
local MorphData = CC.MorphData
check(CC.OriginModelData.isDemo and CC.OriginModelData.GetCCModelRoot(), "the start readied the model data store")
check(MorphData._success and MorphData.morphBoneCount == 29, "the bone table is read: " .. MorphData.morphBoneCount)
check(MorphData.GetCHBoneName("Morphs_Nose_Core") == "鼻子" and MorphData.GetCHFieldName("eye") == "眼部",
    "the bones' and fields' display names")
local faceField = MorphData.facialNameToIndexDictionary["face"]
local faceBones = MorphData.parsedData[faceField + 1]
check(MorphData.facialNamesList[faceField + 1] == "face" and faceBones[1] == "Morphs_All_Core"
    and faceBones[2] == "Morphs_Cheek_", "the face field holds its bones in row order")
local ear = MorphData.BCPExtremumData[MorphData.BCPExtremumDataDictionary["Morphs_Ear_L"] + 1]
check(#ear >= 18, "the ear's limits")

-- The screens that the editor's start built stand aside, with the character that they chose.
Scene.SetOwnScreensAside()

-- The scene's tab set, which shows when it is asked to, and its tabs clicked where they stand.
find("FaceEditorCanvas").transform:Find("Categories").gameObject:SetActive(true)
Scenario.WaitFrames(1)
local contentPath = "FaceEditorCanvas/Categories/TabContent/"
local names = {"shaping", "makeup", "hairStyle", "preview"}
-- The tab bar stands 100 canvas units below the top's middle, its tabs 100 apart; the canvas scales with the screen.
local unit = find("FaceEditorCanvas").transform.localScale.x
local function tabAt(i)
    local w, h = Engine.Screen.width, Engine.Screen.height
    return Engine.Vector2.New(w / 2 + (-150 + 100 * (i - 1)) * unit, h - 100 * unit)
end
local bar = find("FaceEditorCanvas/Categories/TabBar")
for _, pick in ipairs({2, 4, 1}) do
    local at = tabAt(pick)
    Scenario.Tap(at.x, at.y)
    Scenario.WaitFrames(2)
    for i, name in ipairs(names) do
        local shown = find(contentPath .. name .. "Content") ~= nil
        check(shown == (i == pick), ("after a click on %s, %s is %s"):format(names[pick], name, tostring(shown)))
        local tab = bar.transform:GetChild(i - 1):GetComponent(CC.TabButton)
        local colour = tab.backgroundColor
        local red = colour.r == 1 and colour.g == 0 and colour.b == 0
        check(red == (i == pick), "only the chosen tab is red: " .. name)
    end
    if pick == 2 then
        Scenario.Screenshot("face-editor-tab-makeup.png")
    end
end
local layout = CC.UITransformData
check(layout.categoryNames[2] == "makeup" and layout.categoryCHNames[2] == "妆容" and layout.saveChName == "保存结果",
    "the layout's names and labels")
check(layout.selectAreaParentPos.x == 10 - Engine.Screen.width
    and layout.controlAreaParentPos.x == Engine.Screen.width - 10,
    "the areas hang off the screen's edges")
local group = bar:GetComponent(CC.TabGroup)
check(group.selectTab.gameObject.name == "shaping", "the group holds the chosen tab")

-- The camera on the editor's copy of the head kit.
local head = CC.AssetsManager.GetModel(modelRoot.transform)
local rig, camera = Scene.RigOn(modelRoot.transform, head.transform)
local rigObject = rig.gameObject
local state = CC.CameraControl.cameraState
local function near(a, b, within)
    return (a - b).magnitude < within
end
check(rig._isInSelectCharacter and camera.fieldOfView == 20, "the selection view")
check(modelRoot.transform.parent == rig.bodyPivot.transform, "the model hangs under the body's pivot")
check(near(rigObject.transform.position, state.bodyPos, 1e-4), "the rig stands at the body")
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-select.png")

-- To the face, then one finger: 60 pixels right turn the model by 30 degrees, 150 up tilt the rig to its limit.
rig:SetCameraToHeadImmediate()
CC.CameraControl.ChangeToFace()
Scenario.WaitSeconds(1.2)
check(modelRoot.transform.parent == rig.facePivot.transform, "the model hangs under the face's pivot")
check(math.abs(camera.fieldOfView - 10) < 0.3, "the face's field of view: " .. camera.fieldOfView)
local pivot = rig.facePivot.transform
local before = pivot.eulerAngles.y
Scenario.Touch(0, Phase.Began, 400, 300)
Scenario.WaitFrames(1)
Scenario.Touch(0, Phase.Moved, 460, 300)
Scenario.WaitFrames(1)
local turned = (before - pivot.eulerAngles.y) % 360
check(math.abs(turned - 30) < 0.1, "one finger turns the model: " .. turned)
Scenario.Touch(0, Phase.Moved, 460, 450)
Scenario.WaitFrames(1)
Scenario.Touch(0, Phase.Ended, 460, 450)
Scenario.WaitFrames(1)
local pitch = rigObject.transform.localEulerAngles.x
check(math.abs(pitch - 10) < 0.01, "the tilt stops at 10 degrees: " .. pitch)
Scenario.Screenshot("face-editor-face-turned.png")

-- A press that starts on a tab and moves over the model turns nothing.
local turnedTo = pivot.eulerAngles.y
local tab = tabAt(3)
Scenario.Touch(0, Phase.Began, tab.x, tab.y)
Scenario.WaitFrames(1)
check(rig._isClikUI, "the press began on the UI")
Scenario.Touch(0, Phase.Moved, 400, 300)
Scenario.WaitFrames(1)
Scenario.Touch(0, Phase.Moved, 300, 200)
Scenario.WaitFrames(1)
Scenario.Touch(0, Phase.Ended, 300, 200)
Scenario.WaitFrames(1)
check(pivot.eulerAngles.y == turnedTo, "the model stays as it was")

-- To the nose, and two fingers: the right one moving right and up zooms in to the nearest view, back down and left out.
CC.CameraControl.ChangeToNose()
Scenario.WaitSeconds(1.2)
check(modelRoot.transform.parent == rig.nosePivot.transform, "the model hangs under the nose's pivot")
check(math.abs(camera.fieldOfView - 5) < 0.3, "the nose's field of view: " .. camera.fieldOfView)
Scenario.Screenshot("face-editor-nose.png")
Scenario.Touch(0, Phase.Began, 300, 200)
Scenario.Touch(1, Phase.Began, 700, 400)
Scenario.WaitFrames(1)
Scenario.Touch(1, Phase.Moved, 800, 500)
Scenario.WaitFrames(1)
check(camera.fieldOfView == 3 and near(rigObject.transform.position, state.nosePos, 1e-4),
    "zoomed in to the nose: " .. camera.fieldOfView)
Scenario.Touch(1, Phase.Moved, 710, 410)
Scenario.WaitFrames(1)
local fov = camera.fieldOfView
local t = (fov - 3) * 0.0526
check(math.abs(fov - 12) < 1e-3, "zoomed out by 9 degrees: " .. fov)
check(near(rigObject.transform.position, state.nosePos + (state.facePos - state.nosePos) * t, 1e-4),
    "the rig between the nose and the face")
Scenario.Touch(1, Phase.Ended, 710, 410)
Scenario.Touch(0, Phase.Ended, 300, 200)
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-nose-zoomed.png")
