-- The face editor's tables and model: the scripts read the bone table, the control points' limits and the built-in
-- presets; the editor's own copy of the head kit lists its control points, whose key frames the editor's tables give;
-- a morphed face goes back to the bones as loaded; a slider's releases are undone and redone, and the result lines that
-- a save appends come back after the built-in presets.

local Assets = require("Common.Assets")

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local V3 = Engine.Vector3.New

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
find("BraskManager/UIManager/ViewNode"):SetActive(false)

-- The tables.
local csv = CC.CSV.GetInstance()
check(csv:LoadFile("CSV", "CCData"), "the bone table loads")
local bones = csv.ArrayData
check(#bones == 29, "one row a bone key, without the header: " .. #bones)
check(csv:GetString(1, 2) == "Morphs_Eye_Core_" and math.abs(csv:GetFloat(1, 8) - 0.1) < 1e-7,
    "the eyes' row and select mask")
local extremes, names = CC.CSV.LoadExtremumData("CSV/BCPExtremumData", "extremumData", nil)
check(extremes and names, "the extremes load")
local eyeRow = extremes[names["Morphs_Eye_Core_L"] + 1]
check(math.abs(eyeRow[1] + 0.006) < 1e-7 and eyeRow[7] == -12 and math.abs(eyeRow[18] - 1.2) < 1e-6,
    "the left eye's limits, positions in hundredths")
check(csv:LoadFloatBoneData("CSV/ResultData", "boneResult"), "the built-in bone presets load")
check(#csv.floatBoneArrayData == 2 and #csv.floatBoneArrayData[1] == 262, "two presets of 262 bone values")

-- The editor's model: a copy of the head kit under the model root, on the face stage.
local stage
Assets.instantiate("FaceStage", nil, function(made) stage = made end)
Scenario.WaitUntil(function() return stage end, 20)
local camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
local FACE = Engine.Layers.NameToLayer("Face")
CC.OriginModelData.isDemo = true
CC.OriginModelData.Init()
local root = CC.OriginModelData.GetCCModelRoot()
root.transform:SetParent(stage.transform:Find("Left"), false)
-- Shown first, so that the run-time face of the head kit wakes before the editor initialises the control points.
CC.OriginModelData.EnableCC()
CC.OriginModelData.GetOriginModelData(nil, Engine.Resources.Load("Model/CCHead"))
local head = CC.OriginModelData.originHeadModel
PerfTuner.SetLayer(head, FACE)
check(head.transform.parent == root.transform, "the head is a copy under the model root")
local tools = CC.OriginModelData.boneControlTools
check(#tools == 28, "the left and middle control points are listed: " .. #tools)
check(CC.OriginModelData.noseBone.name == "Morphs_Nose_Core", "the nose landmark")
local eye
for _, tool in ipairs(tools) do
    if tool.gameObject.name == "Morphs_Eye_Core_L" then
        eye = tool
    end
end
check(#eye.temp3 == 2, "the eye leads both cheeks by the editor's key frames")

local renderer = CC.OriginModelData.skinnedMeshRenderer
local rest = CC.OriginModelData.originalBoneTransformData
local faceBones = renderer.bones
local function atRest()
    for i, bone in ipairs(faceBones) do
        local pose = rest[i]
        if (bone.localPosition - V3(pose[1], pose[2], pose[3])).magnitude > 1e-6 then
            return false, bone.name
        end
    end
    return true
end
Scenario.WaitFrames(2)
local eyeScreen = camera:WorldToScreenPoint(eye.Target.position)
local function pixel()
    return Scenario.Pixel(math.floor(eyeScreen.x), math.floor(eyeScreen.y))
end
local plain = pixel()
check(atRest(), "the face starts as loaded")

eye.transform.localPosition = V3(0.006, 0.006, 0.003)
eye:ChangeBonePoint(true)
local cheek = head.transform:Find("BoneCtl/Morphs_Cheek_R/Pivot")
check(math.abs(cheek.localPosition.x + 0.0036) < 1e-6,
    "the right cheek follows the eye: " .. tostring(cheek.localPosition))
Scenario.WaitFrames(2)
local morphed = pixel()
check(not atRest(), "the eyes and cheeks have moved")
Scenario.Screenshot("face-editor-morphed.png")

-- Back to the face as loaded, from the editor's record of every bone.
for i, bone in ipairs(faceBones) do
    local pose = rest[i]
    bone.localPosition = V3(pose[1], pose[2], pose[3])
    bone.localEulerAngles = V3(pose[4], pose[5], pose[6])
    bone.localScale = V3(pose[7], pose[8], pose[9])
end
Scenario.WaitFrames(2)
check(atRest(), "the face is restored")
local restored = pixel()
check(tostring(restored) == tostring(plain) and tostring(morphed) ~= tostring(plain),
    ("the eye's pixel changes and comes back: %s, %s, %s"):format(
        tostring(plain), tostring(morphed), tostring(restored)))
Scenario.Screenshot("face-editor-restored.png")

-- A slider of the editor: two releases, undone and redone through the event system's pointer.
local made
Assets.instantiate("FaceEditorSlider", nil, function(object) made = object end)
Scenario.WaitUntil(function() return made end, 20)
local slider = made.transform:Find("Slider"):GetComponent(Engine.Slider)
local manager = made.transform:Find("commandManager"):GetComponent(CC.CommandManager)
local Phase = Engine.TouchPhase
local middle = Engine.Vector2.New(Engine.Screen.width / 2, Engine.Screen.height / 2)
local function slide(x)
    Scenario.Touch(0, Phase.Began, middle.x + x, middle.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Ended, middle.x + x, middle.y)
    Scenario.WaitFrames(2)
    return slider.value
end
Scenario.WaitFrames(1)
local first = slide(100)
local second = slide(-200)
check(first > 4 and first < 6 and second < -9 and second > -11, ("the slider took %g and %g"):format(first, second))
manager:Undo()
check(slider.value == first, "undo gives back the first value")
manager:Undo()
check(slider.value == 0, "a second undo the start")
manager:Undo()
check(slider.value == 0, "with nothing left, undo does nothing")
manager:Redo()
manager:Redo()
check(slider.value == second, "redo walks forward again")
Scenario.Screenshot("face-editor-slider.png")

-- A save appends one line to each result file; the presets then end with it.
local record = CC.ResultData.New()
record.index = 2
record.hue = 1.5
record.sv = Engine.Vector2.New(0.25, -0.5)
CC.SaveMorphedModel.SaveBoneResultValue({{slider}})
CC.SaveMorphedModel.SaveMakeupResultValue({{slider}}, {record})
CC.SaveMorphedModel.SaveHairResultValue({record})
CC.SaveMorphedModel.SaveClothResultValue(1)
check(csv:LoadFloatBoneData("CSV/ResultData", "boneResult"), "the bone presets load again")
local saved = csv.floatBoneArrayData
-- Seven significant digits are written.
check(#saved == 3 and math.abs(saved[3][1] - second) < 1e-5, "the saved bone line follows the built-in presets")
check(csv:LoadFloatMakeupData("CSV/ResultData", "makeupResult"), "the makeup presets load")
local makeup = csv.floatMakeupArrayData[3]
check(#makeup == 5 and makeup[2] == 2 and makeup[3] == 1.5 and makeup[4] == 0.25 and makeup[5] == -0.5,
    "the makeup line holds the slider, then index, hue and point")
check(csv:LoadFloatHairData("CSV/ResultData", "hairResult") and #csv.floatHairArrayData[3] == 10, "ten hair values")
check(csv:LoadFloatClothData("CSV/ResultData", "clothResult") and csv.floatClothArrayData[3][1] == 1, "the cloth index")
