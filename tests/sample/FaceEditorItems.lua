-- The face editor's makeup and hair items, its colour picker, character choice and lights, on the editor's scene at
-- 1280x720: the lights reach the shaders, the characters are chosen by their buttons, the makeup layers write their
-- textures, densities and the applique's place into the face's property block and show on the face, the picker's ring
-- and square give their colours to the layer and its record, and three hair colours and a change of style show only
-- the chosen hair, and the exit dialog hides on Cancel. Every press goes through the event system.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local V2 = Engine.Vector2.New
local Shader = Engine.Shader
local PI = math.pi
local Scene = Scenario.Include("FaceEditorScene.lua")
local tapOn = Scene.Tap

local function near(a, b, within)
    return math.abs(a - b) <= (within or 1e-4)
end

local function nearColour(c, r, g, b, within)
    return near(c.r, r, within) and near(c.g, g, within) and near(c.b, b, within)
end


Scene.Open()
local canvasObject = find("FaceEditorCanvas")
local canvas = canvasObject:GetComponent(Engine.Canvas)
-- This stands in for the editor's morphing screen, with one content object a category, over the whole canvas as the
-- category areas expect.
-- The screens that the editor's start built stand aside too, with the character that they chose.
Scene.SetOwnScreensAside()
local EMPTY = CC.AssetsManager.AssetsType.EMPTY
local morphUI = CC.AssetsManager.GetAsset(EMPTY, canvasObject.transform)
morphUI.name = "morphing"

-- The scene's lighting values reach the character shaders; the support lights' direction carries the intensity.
local environment = find("Environment"):GetComponent(CC.Environment)
local fill = find("Environment/FillLight")
local fillLight = fill:GetComponent(Engine.Light)
check(environment._success, "the three lights are directional")
local fillColour = Shader.GetGlobalColor("_SupLightColor1")
check(nearColour(fillColour, fillLight.color.r, fillLight.color.g, fillLight.color.b),
      "the first support light's colour")
local direction = Shader.GetGlobalVector("_SupLightDir2")
local rim = find("Environment/RimLight")
check(near(direction.x, rim.transform.forward.x) and near(direction.y, rim.transform.forward.y)
    and near(direction.w, rim:GetComponent(Engine.Light).intensity), "the second support light's direction")
check(near(Shader.GetGlobalFloat("_ShadowScale"), 0.5) and near(Shader.GetGlobalFloat("_HairPow"), 1),
    "the scene's scales")
check(nearColour(Shader.GetGlobalColor("_CharactorAmbientSky"), 0x9c / 255, 0xb0 / 255, 0xd0 / 255, 1e-3),
    "the ambient sky")

-- The base characters: one button each, labelled without the copy's suffix; the first is chosen, then the second by
-- a click.
local panel = CC.AssetsManager.GetAsset(CC.AssetsManager.AssetsType.SELECTPANEL, canvasObject.transform)
local characters = CC.CharacterData.New()
characters:Load(panel.transform)
local made = CC.CharacterData.characters
local buttons = panel.transform:GetChild(0)
check(#made == 2 and buttons.childCount == 2, "two characters and their buttons")
local label = buttons:GetChild(0):GetChild(0):GetComponent(Engine.Text)
check(label.text == "Aster", "the first button's label: " .. label.text)
check(CC.CharacterData.selectedCharacter == made[1] and made[1].activeSelf, "the first character is chosen")
Scenario.WaitFrames(2)
tapOn(buttons:GetChild(1))
check(CC.CharacterData.selectedCharacter == made[2] and made[2].activeSelf and not made[1].activeSelf,
    "a click chooses the second")
check(CC.CharacterData.selectedCharacterHead.name == "Head" and CC.CharacterData.selectedCharacterBody.name == "Body",
    "its head and body")
characters:DisableCharacter()
panel:SetActive(false)

-- The editor's model, and the camera on its face.
CC.OriginModelData.isDemo = true
CC.OriginModelData.Init()
CC.OriginModelData.EnableCC()
CC.OriginModelData.GetOriginModelData(nil, Engine.Resources.Load("Model/CCHead"))
local head = CC.OriginModelData.originHeadModel
local rig, camera = Scene.RigOn(CC.OriginModelData.GetCCModelRoot().transform, head.transform)
rig:SetCameraToHeadImmediate()
CC.CameraControl.ChangeToHead()

-- The picker, hidden until an item opens it.
CC.ColorPickerTool.LoadColorPickerObj(canvas, morphUI)
local pickerScreen = CC.ColorPickerTool.cpObj
local picker = CC.ColorPickerTool.colorPicker
check(not pickerScreen.activeSelf and picker.makeupOrHairColorName == "_Color", "the picker waits, hidden")

-- The makeup category, built as the editor builds it, with a layer of each panel kind.
local function category(key, name, content)
    local parent = CC.AssetsManager.GetAsset(EMPTY, morphUI.transform)
    parent.name = content
    local areas = CC.CategoryParentUI.New(key, parent)
    local madeCategory = CC.MorphCategory.New(name, areas:GetFirstSelectArea(), areas:GetSecondSelectArea())
    local function field(fieldKey)
        local f = CC.MorphField.New(fieldKey, madeCategory.panelSelectObj, madeCategory.panelDisplayObj,
                                    areas:GetControlArea())
        madeCategory:Subscribe(f)
        return f
    end
    return madeCategory, field, parent
end
local makeup, makeupField, makeupContent = category("makeup", "妆容", "makeupContent")
local eyeField, faceField, lipField = makeupField("EyeMakeup"), makeupField("FaceMakeup"), makeupField("LipMakeup")
local items = {}
for _, entry in ipairs({{eyeField, "Eyebrow"}, {eyeField, "Eyeliner"}, {eyeField, "Iris"}, {faceField, "Blush"},
    {faceField, "Applique"}, {lipField, "lipStyle"}}) do
    local item = CC.MorphMakeup.New(entry[2], entry[1], morphUI)
    entry[1]:Subscribe(item)
    items[entry[2]] = item
end
for _, f in ipairs({eyeField, faceField, lipField}) do
    f:ReNameMakeupFieldName()
    f:ReSizeSecondSelectArea()
end
makeup:ReSizeMakeupSelectArea()

local face = CC.OriginModelData.skinnedMeshRenderer
local function faceBlock()
    local block = Engine.MaterialPropertyBlock.New()
    face:GetPropertyBlock(block)
    return block
end
local block = faceBlock()
check(near(block:GetFloat("_EyelinerDensity"), 0.6) and block:GetTexture("_EyelinerTex").name == "liner_soft(Clone)",
    "the eyeliner's first texture at density 0.6")
local st = block:GetVector("_EyelinerTex_ST")
check(st.x == 1 and st.y == 1 and st.z == 0 and st.w == 0, "at the face map's own tiling")
st = block:GetVector("_AppliqueTex_ST")
check(near(st.x, 11) and near(st.z, -5) and near(st.w, -5) and near(block:GetFloat("_AppliqueDensity"), 0.6)
    and block:GetFloat("_Rotate") == 0, "the applique at its start values")
check(not block:GetTexture("_EyebrowTex"), "the brows' layer is not on the face")
local browBlock = Engine.MaterialPropertyBlock.New()
CC.OriginModelData.browSMR[1]:GetPropertyBlock(browBlock)
check(browBlock:GetTexture("_EyebrowTex").name == "brow_arch(Clone)", "the brows carry their own")

-- The eye field and its eyeliner chosen as their tabs choose them, which also brings the camera to the face; then
-- through the screen, the eyeliner's second texture.
local function choose(tabObject)
    local tab = tabObject:GetComponent(CC.TabButton)
    tab.tabGroup:OnTabSelected(tab)
    -- The panel shown is laid out in the next frame.
    Scenario.WaitFrames(2)
end
choose(eyeField.btn)
choose(items.Eyeliner._btnObj)
Scenario.WaitSeconds(1.2)
local eyeScreen = camera:WorldToScreenPoint(rig.rightEye.position)
local function eyeArea()
    local samples = {}
    for dy = -40, 40, 10 do
        for dx = -160, 160, 10 do
            samples[#samples + 1] = Scenario.Pixel(math.floor(eyeScreen.x + dx), math.floor(eyeScreen.y + dy))
        end
    end
    return samples
end
local function changed(before, after)
    local most = 0
    for i, colour in ipairs(before) do
        local other = after[i]
        local change = math.abs(colour.r - other.r) + math.abs(colour.g - other.g) + math.abs(colour.b - other.b)
        most = math.max(most, change)
    end
    return most
end
local plainEye = eyeArea()
Scenario.Screenshot("face-editor-makeup-start.png")

local eyeliner = items.Eyeliner
check(eyeliner._controlObj.activeInHierarchy, "the eyeliner's panel shows")
tapOn(eyeliner._buttonObjs[2])
block = faceBlock()
check(block:GetTexture("_EyelinerTex").name == "liner_wing(Clone)" and eyeliner._makeupResultData.index == 1,
    "a click puts on the second texture")
eyeliner._makeupSliders[1].value = 10
check(near(faceBlock():GetFloat("_EyelinerDensity"), 1.0), "the density slider at 10 gives 1")

-- The colour button opens the picker at the record's colour; its ring turns the hue, its square the point.
tapOn(eyeliner._colorPickerBtn)
check(pickerScreen.activeSelf and not morphUI.activeSelf, "the picker shows over the morphing screen")
check(nearColour(Shader.GetGlobalColor("_Eyeliner_Color"), 1, 0, 0), "the record's colour, red, is set at once")
local centre = picker.gameObject.transform.position
-- The picker's sizes are in canvas units, which the canvas scales to the screen.
local unit = find("FaceEditorCanvas").transform.localScale.x
Scenario.Tap(centre.x + 140 * unit, centre.y)
Scenario.WaitFrames(2)
check(near(picker.hue, PI / 2, 1e-3) and near(eyeliner._makeupResultData.hue, PI / 2, 1e-3),
    "the ring's right side is a quarter turn: " .. picker.hue)
check(nearColour(Shader.GetGlobalColor("_Eyeliner_Color"), 0.5, 0, 1, 2e-3), "violet, at full saturation and value")
Scenario.Tap(centre.x - 37.5 * unit, centre.y + 37.5 * unit)
Scenario.WaitFrames(2)
local sv = eyeliner._makeupResultData.sv
check(near(sv.x, -0.25, 1e-3) and near(sv.y, 0.25, 1e-3), "the square's point: " .. sv.x .. ", " .. sv.y)
check(nearColour(Shader.GetGlobalColor("_Eyeliner_Color"), 0.65625, 0.5625, 0.75, 3e-3),
    "the hue towards white by a quarter and towards black by a quarter")
-- The square's top right corner is the pure hue, its bottom black, as the picker's own blend.
Scenario.Screenshot("face-editor-picker.png")
local corner = Scenario.Pixel(math.floor(centre.x + 70 * unit), math.floor(centre.y + 70 * unit))
local bottom = Scenario.Pixel(math.floor(centre.x), math.floor(centre.y - 72 * unit))
check(corner.b > 0.9 and corner.g < 0.1 and near(corner.r, 0.5, 0.05), "the square takes the hue")
check(bottom.r < 0.05 and bottom.g < 0.05 and bottom.b < 0.05, "the square's foot is black")
local ringTop = Scenario.Pixel(math.floor(centre.x), math.floor(centre.y + 142 * unit))
check(ringTop.r > 0.9 and ringTop.g < 0.1 and ringTop.b < 0.1, "red at the ring's top")
tapOn(CC.ColorPickerTool.closeBtn)
check(morphUI.activeSelf and not pickerScreen.activeSelf, "closing goes back to the morphing screen")
Scenario.WaitFrames(2)
local linedEye = eyeArea()
check(changed(plainEye, linedEye) > 0.15, "the eyeliner shows round the eye: " .. changed(plainEye, linedEye))
Scenario.Screenshot("face-editor-eyeliner.png")

-- The applique: smaller and to the side, turned by half a turn.
choose(faceField.btn)
local applique = items.Applique
choose(applique._btnObj)
applique._makeupSliders[4].value = 4
applique._makeupSliders[2].value = 10
applique._makeupSliders[5].value = 5
st = faceBlock():GetVector("_AppliqueTex_ST")
check(near(st.x, 3) and near(st.y, 3) and near(st.z, -1.6) and near(st.w, -1), "the applique's tiling and offset")
check(near(faceBlock():GetFloat("_Rotate"), PI, 1e-5), "half a turn")
tapOn(applique._buttonObjs[2])
check(faceBlock():GetTexture("_AppliqueTex").name == "star(Clone)", "the star")
st = faceBlock():GetVector("_AppliqueTex_ST")
check(near(st.x, 3) and near(st.z, -1.6), "a new texture keeps the place")
CC.ColorPickerTool.Refresh("_Applique_Color", applique._makeupResultData, 2 * PI / 3, V2(0.5, 0.5), 0)
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-applique.png")

-- A preset of another texture and colour; one with a texture the item lacks keeps the texture.
local scratch = CC.ResultData.New()
items.lipStyle:Preset(1, 0, V2(0.5, 0.5), scratch)
check(faceBlock():GetTexture("_lipStyleTex").name == "lip_thin(Clone)" and items.lipStyle._makeupResultData.index == 1,
    "the preset's lips")
items.lipStyle:Preset(5, 0, V2(0.5, 0.5), scratch)
check(items.lipStyle:GetIndex() == 1, "an index out of range keeps the lips")

-- The hair: four styles whose bones hang under the head bone.
makeupContent:SetActive(false)
local hairCategory, hairField = category("hairStyle", "发型", "hairStyleContent")
local field = hairField("Hair")
local hair = CC.MorphHair.New("styleSelect", field, morphUI)
field:Subscribe(hair)
field:ReNameHairFieldName()
field:ReSizeSecondSelectArea()
hairCategory:ReSizeHairSelectArea()
local headBone = CC.OriginModelData.rootHeadBone
check(#hair._hairModels == 4, "four styles")
for i = 1, 4 do
    local bones = hair._hairBones[i]
    check(bones.parent == headBone, "style " .. i .. "'s bones hang under the head")
end
choose(field.btn)
choose(hair._btnObj)
Scenario.WaitSeconds(1.2)
local styles = hair._buttonObjs
check(hair._controlObj.activeInHierarchy and #styles == 4, "the style grid shows")
tapOn(styles[2])
local function shown()
    local list = {}
    for i = 1, 4 do
        list[i] = hair._hairModels[i].activeSelf and hair._hairBones[i].gameObject.activeSelf
    end
    return list
end
local function only(k)
    for i, on in ipairs(shown()) do
        if on ~= (i == k) then
            return false
        end
    end
    return true
end
check(only(2) and hair._hairResultData.index == 1, "a click shows the second style alone")

-- Three colours from a preset: a red crown, a blue middle and green tips.
local record = CC.ResultData.New()
record.hue, record.sv = 0, V2(0.5, 0.5)
record.hue1, record.sv1 = 2 * PI / 3, V2(0.5, 0.5)
record.hue2, record.sv2 = -2 * PI / 3, V2(0.5, 0.5)
hair:Preset(1, 0, V2(0, 0), record)
check(nearColour(Shader.GetGlobalColor("_styleSelect_Color0"), 1, 0, 0)
    and nearColour(Shader.GetGlobalColor("_styleSelect_Color1"), 0, 0, 1)
    and nearColour(Shader.GetGlobalColor("_styleSelect_Color2"), 0, 1, 0), "the three hair colours")
local kept = hair._hairResultData
check(near(kept.hue1, 2 * PI / 3) and near(kept.hue2, -2 * PI / 3) and kept.sv2.x == 0.5, "the record holds all three")
check(only(2), "the preset's style")
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-hair-long.png")
local crown = camera:WorldToScreenPoint(headBone:TransformPoint(Engine.Vector3.New(0, 0.27, 0)))
local top = Scenario.Pixel(math.floor(crown.x), math.floor(crown.y))
check(top.r > 0.3 and top.r > 2 * top.g and top.r > 2 * top.b,
      ("the crown is red: %.2f %.2f %.2f"):format(top.r, top.g, top.b))

-- The third colour button opens the picker on the tips' colour.
tapOn(hair._colorPickerBtn2)
check(pickerScreen.activeSelf and picker._colorIndex == 2 and near(picker.hue, -2 * PI / 3), "the tips' colour")
tapOn(CC.ColorPickerTool.closeBtn)

tapOn(styles[3])
check(only(3) and hair:GetIndex() == 2, "another style replaces it")
hair:Preset(9, 0, V2(0, 0), record)
check(only(3), "a preset's style out of range keeps it")
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-hair-short.png")

-- The exit dialog is made hidden; shown, its Cancel hides it again.
local exit = CC.ExitUI.New(canvasObject.transform)
local dialog = exit.exitObj
check(not dialog.activeSelf and dialog.transform.parent == canvasObject.transform, "the exit dialog waits, hidden")
dialog:SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-exit.png")
tapOn(exit._cancelBtn)
check(not dialog.activeSelf, "Cancel hides the dialog")
