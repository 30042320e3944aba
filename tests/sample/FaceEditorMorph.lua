-- The face editor's shaping category: its fields and bone items are built from the bone data in the editor's scene;
-- a shaping slider dragged to either end and tapped in the middle puts its control point at the limits of its
-- extremum row and at rest, and the bones on both sides of the face follow; the pad drives position x and y of a
-- sided bone and scale x and position y of a middle one; twelve releases, twelve undos and the redos.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local Phase = Engine.TouchPhase
local Scene = Scenario.Include("FaceEditorScene.lua")

Scene.Open()
local MorphData = CC.MorphData
check(MorphData._success and MorphData.morphBoneCount == 29, "the editor read its bone data")
-- The screens that the editor's start built stand aside, with the character that they chose.
Scene.SetOwnScreensAside()

-- The editor's model, shown first so that the head kit's run-time face wakes before the editor's control points.
local modelRoot = find("ModelRoot")
local Model = CC.OriginModelData
Model.GetCCModelRoot().transform:SetParent(modelRoot.transform, false)
Model.EnableCC()
Model.GetOriginModelData(nil, Engine.Resources.Load("Model/CCHead"))
local head = Model.originHeadModel
local manager = Engine.GameObject.New("commandManager"):AddComponent(CC.CommandManager)

local findDeep = Scene.FindDeep
local rig, camera = Scene.RigOn(modelRoot.transform, head.transform)
rig:SetCameraToHeadImmediate()

-- The shaping category, field by field, as the category builder makes it, in areas of the canvas.
local canvas = find("FaceEditorCanvas")
local content = CC.AssetsManager.GetAsset(CC.AssetsManager.AssetsType.EMPTY, canvas.transform)
content.name = "shapingCategory"
local area = CC.CategoryParentUI.New("shaping", content)
check(area._selectField.name == "shapingSelectArea" and area:GetControlArea().name == "shapingControlArea",
    "the category's areas")
local halfWidth = canvas:GetComponent(Engine.RectTransform).sizeDelta.x / 2
check(area._selectField.transform.localPosition.x == 110 - halfWidth and area:GetControlArea().transform.localPosition.x
    == halfWidth - 110, "the areas stand in from the canvas's edges")
local category = CC.MorphCategory.New("塑形", area:GetFirstSelectArea(), area:GetSecondSelectArea())
check(category.panelSelectObj.name == "塑形一级选择区" and category.panelDisplayObj.name == "塑形二级选择区",
    "the category's panels")
local sliders = {}
local fieldNames = MorphData.facialNamesList
for i = 1, #fieldNames do
    local builder = CC.MorphFieldBuilder.New(category.panelSelectObj, category.panelDisplayObj, area:GetControlArea())
    category:Subscribe(builder:BuildShapingField(MorphData.parsedData[i], i - 1, fieldNames[i], sliders))
end
category:ReSizeShapingSelectArea()
category:AutoSelectFirstItem()
Scenario.WaitFrames(2)
check(#sliders == 29, "one slider list a bone: " .. #sliders)
local size = category.panelSelectObj:GetComponent(Engine.RectTransform).sizeDelta
check(size.x == 100 and size.y == #fieldNames * 50 + #fieldNames - 1, "the field list's size: " .. tostring(size))

local function fieldNamed(key)
    for _, field in ipairs(category.morphFields) do
        if field.name == key then
            return field
        end
    end
end
local function itemNamed(field, key)
    for _, item in ipairs(field.morphItems) do
        if item:GetName() == key then
            return item
        end
    end
end
local eyeField, noseField = fieldNamed("eye"), fieldNamed("nose")
local eye = itemNamed(eyeField, "Morphs_Eye_Core_")
local nose = itemNamed(noseField, "Morphs_Nose_Core")
local ear = itemNamed(fieldNamed("ear"), "Morphs_Ear_")
check(eye.workingName == "Morphs_Eye_Core_L" and eye._boneControlPoint.name == "Morphs_Eye_Core_L",
    "a pair's item works on the left control point")
check(#ear:GetSliders() == 10 and #ear:GetResult() == 10, "the ear has its ear-shape slider too")
check(eyeField.btn.name == "eyeBtn" and eyeField.btn.transform:GetChild(0):GetComponent(Engine.Text).text == "眼部",
    "the field's button and label")
local browTab = fieldNamed("eyebrow").panelSelectObj.transform:Find("Morphs_Borws_CoreTab")
check(browTab, "the brows' button in its field's section")

local function screenOf(transform)
    local p = transform.position
    return p.x, p.y
end
local function tap(transform)
    local x, y = screenOf(transform)
    Scenario.Tap(x, y)
    Scenario.WaitFrames(2)
end
-- A press on an object, moved by (dx, dy), and let go there.
local function drag(transform, dx, dy)
    local x, y = screenOf(transform)
    Scenario.Touch(0, Phase.Began, x, y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Moved, x + dx / 2, y + dy / 2)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Moved, x + dx, y + dy)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Ended, x + dx, y + dy)
    Scenario.WaitFrames(2)
end

-- The eye field, chosen by a click: its first item, the eye cores, shows its panel; the camera flies to the eye.
Scenario.Screenshot("face-editor-morph-fields.png")
tap(eyeField.btn.transform)
check(eyeField.panelControlObj.activeSelf and eyeField.panelSelectObj.activeSelf,
    "the eye field is shown, its button at " .. tostring(eyeField.btn.transform.position))
check(eye._controlObj.activeInHierarchy, "its first item's panel is shown")
check(Engine.Shader.IsKeywordEnabled("_LALALA"), "the chosen bone's region is lit")
Scenario.WaitSeconds(1.2)

local low, high = eye._minValue, eye._maxValue
local point = eye._boneControlPoint
local left = findDeep(head.transform, "Morphs_Eye_Core_L")
local right = findDeep(head.transform, "Morphs_Eye_Core_R")
local leftRest, rightRest = left.localPosition, right.localPosition
local eyeScreen = camera:WorldToScreenPoint(right.position)
local function pixel()
    return tostring(Scenario.Pixel(math.floor(eyeScreen.x), math.floor(eyeScreen.y)))
end
local plain = pixel()
Scenario.Screenshot("face-editor-morph-rest.png")
local slider = eye:GetSliders()

-- 1: position x to -15, the lower limit.
drag(slider[1].transform, -400, 0)
check(slider[1].value == -15, "the slider is at its lower end: " .. slider[1].value)
check(math.abs(point.localPosition.x - low[1]) < 1e-6, ("x at the lower limit %g: %g"):format(low[1],
    point.localPosition.x))
-- 2: position z to 15, the upper limit.
drag(slider[3].transform, 400, 0)
check(math.abs(point.localPosition.z - high[3]) < 1e-6, "z at the upper limit: " .. point.localPosition.z)
-- 3: position x in the middle, the rest value.
tap(slider[1].transform)
check(math.abs(slider[1].value) < 0.2 and math.abs(point.localPosition.x) < 2e-5,
    "x at rest: " .. point.localPosition.x)
-- 4: position x to 15, the upper limit; both eyes follow, mirrored.
drag(slider[1].transform, 400, 0)
check(math.abs(point.localPosition.x - high[1]) < 1e-6, "x at the upper limit: " .. point.localPosition.x)
local leftMoved = left.localPosition - leftRest
local rightMoved = right.localPosition - rightRest
check(leftMoved.magnitude > 1e-3 and rightMoved.magnitude > 1e-3, "the bones of both eyes move")
check(math.abs(leftMoved.x + rightMoved.x) < 1e-5, ("mirrored: %s, %s"):format(tostring(leftMoved),
    tostring(rightMoved)))
Scenario.WaitFrames(2)
local shaped = pixel()
check(shaped ~= plain, ("the face's pixels change: %s, %s"):format(plain, shaped))
Scenario.Screenshot("face-editor-morph-eye.png")

-- 5: the eye's pad: its x and y drive position x and y of the sided bone.
local pad = eye._rectControllor
local scaleBefore = slider[7].value
drag(pad.transform, 30, 20)
check(pad.x ~= 0 and pad.y ~= 0, ("the pad moved: %g, %g"):format(pad.x, pad.y))
check(slider[1].value == pad.x and slider[2].value == pad.y and slider[7].value == scaleBefore,
    ("a sided bone's pad drives channels 0 and 1: %g %g %g"):format(slider[1].value, slider[2].value,
    slider[7].value))

-- 6: the nose field, and its pad: x and y drive scale x and position y of the middle bone.
tap(noseField.btn.transform)
check(nose._controlObj.activeInHierarchy, "the nose's panel is shown")
local noseSliders = nose:GetSliders()
local noseX = noseSliders[1].value
drag(nose._rectControllor.transform, -30, 20)
local nosePad = nose._rectControllor
check(noseSliders[7].value == nosePad.x and noseSliders[2].value == nosePad.y and noseSliders[1].value == noseX,
    ("a middle bone's pad drives channels 6 and 1: %g %g"):format(noseSliders[7].value, noseSliders[2].value))
check(math.abs(nose._boneControlPoint.localScale.x - 1) > 1e-4, "the nose's scale follows")
Scenario.Screenshot("face-editor-morph-nose.png")

-- 7 to 12: the nose's position z, back and forth.
for k = 1, 6 do
    drag(noseSliders[3].transform, k % 2 == 1 and 400 or -400, 0)
end
local function values()
    local all = {}
    for _, s in ipairs(slider) do
        all[#all + 1] = s.value
    end
    for _, s in ipairs(noseSliders) do
        all[#all + 1] = s.value
    end
    return table.concat(all, ",")
end
local edited = values()

-- Twelve undos: the stack keeps ten, so the first two edits stay.
for _ = 1, 12 do
    manager:Undo()
end
check(slider[1].value == -15 and slider[3].value == 15, ("the first two edits stay: %g, %g"):format(slider[1].value,
    slider[3].value))
check(math.abs(point.localPosition.x - low[1]) < 1e-6 and math.abs(point.localPosition.z - high[3]) < 1e-6,
    "and so does the control point")
check(noseSliders[7].value == 0 and noseSliders[3].value == 0, "the nose is back as it started")
manager:Redo()
check(math.abs(slider[1].value) < 0.2, "redo gives back the third edit: " .. slider[1].value)
for _ = 1, 10 do
    manager:Redo()
end
check(values() == edited, "redo walks forward to the last edit")
Scenario.Screenshot("face-editor-morph-redone.png")
