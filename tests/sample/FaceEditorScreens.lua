-- The face editor's three screens as its start builds them on its 960x540 canvas: the character choice, the presets
-- and the morphing screen with its category tabs, undo and redo, tools and save button, each read back by name, label,
-- size and place; the step buttons lead from screen to screen through the event system, the step into the morphing
-- screen opens the second tab, and the category lists stand where the screen puts them.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local Scene = Scenario.Include("FaceEditorScene.lua")

Scene.Open()

local screens = find("CCManager"):GetComponent(CC.CCManager)._constructBuilder
check(screens and screens.builder, "the start built the screens and the categories")
local canvas = find("FaceEditorCanvas")
local W, H = 960, 540
local size = CC.BaseConstructBuilder.canvasRectTransform.sizeDelta
check(size.x == W and size.y == H, ("the canvas is %gx%g"):format(size.x, size.y))
-- Screen pixels a canvas unit: the canvas scales with the screen's height.
local S = Engine.Screen.height / H
local unit = canvas.transform.localScale.x
check(math.abs(unit - S) < 1e-4, "the canvas scales with the screen: " .. unit)

local function near(a, b)
    return math.abs(a - b) < 1e-3
end
local function label(object)
    return object.transform:GetChild(0):GetComponent(Engine.Text).text
end
-- Name, parent, label (or nil), size (or nil) and local place (or nil) of a built element.
local function element(object, name, parent, text, w, h, x, y)
    check(object and object.name == name, "an element is named " .. name .. ": " .. tostring(object and object.name))
    check(object.transform.parent == parent.transform, name .. " stands under " .. parent.name)
    if text then
        check(label(object) == text, name .. " is labelled " .. text .. ": " .. label(object))
    end
    local rect = object:GetComponent(Engine.RectTransform)
    if w then
        check(near(rect.sizeDelta.x, w) and near(rect.sizeDelta.y, h),
            ("%s is %gx%g: %s"):format(name, w, h, tostring(rect.sizeDelta)))
    end
    if x then
        local at = object.transform.localPosition
        check(near(at.x, x) and near(at.y, y) and near(at.z, 0), ("%s stands at (%g, %g): %s"):format(name, x, y,
            tostring(at)))
    end
end

-- The select screen.
local select, preset, morphing = screens._selectUI, screens._presetUI, screens._morphingUI
element(select, "seleting", canvas)
element(preset, "preseting", canvas)
element(morphing, "morphing", canvas)
check(select.activeSelf and not preset.activeSelf and not morphing.activeSelf, "only the select screen shows")
element(select.transform:Find("selectCaracter").gameObject, "selectCaracter", select, nil, nil, nil, 100 - W / 2, 0)
element(screens._nextStepBtnSToP, "nextBtn", select, "下一步", 100, 37, W / 2 - 61, 19 - H / 2)
check(CC.CharacterData.selectedCharacter == CC.CharacterData.characters[1]
    and CC.CharacterData.selectedCharacter.activeSelf, "the first character is chosen and shown")

-- The preset screen.
element(screens._nextStepBtnPToM, "nextBtn", preset, "下一步", 100, 37, W / 2 - 61, 19 - H / 2)
element(screens._preStepBtnPToS, "preBtn", preset, "上一步", 100, 37, 61 - W / 2, H / 2 - 19)

-- The morphing screen: tabs, contents, undo and redo, save.
element(screens._categoryTabGroup, "categoryTabGroup", morphing, nil, 0, 0)
element(screens._categoryContentGroup, "categoryContentGroup", morphing, nil, 0, 0)
local names = {"shaping", "makeup", "hairStyle", "preview"}
local labels = {"塑形", "妆容", "发型", "预览"}
check(screens._categoryCount == 4 and #screens._categoryTabs == 4 and #screens._categoryParents == 4,
    "four categories")
for i, name in ipairs(names) do
    local content = screens._categoryParents[i]._parent
    element(content, name .. "Category", screens._categoryContentGroup, nil, 0, 0)
    check(content.activeSelf == (i == 1), name .. "'s content starts " .. (i == 1 and "shown" or "hidden"))
    element(screens._categoryTabs[i], name .. "Tab", screens._categoryTabGroup, labels[i], 100, 30,
        50 - W / 2 + 100 * (i - 1), 15 - H / 2)
end
check(screens:GetShapingParent()._name == "shaping" and screens:GetPreviewParent()._name == "preview",
    "the categories' areas in order")
local shapingContent = screens._categoryParents[1]._parent
element(screens._undoBtn, "undo", shapingContent, "undo", 30, 30, W / 2 - 250, -60)
element(screens._redoBtn, "redo", shapingContent, "redo", 30, 30, W / 2 - 250, -100)
check(screens._commandManager.gameObject.name == "commandManager", "the undo and redo stacks' object")
element(screens._preStepBtnMToP, "preBtn", morphing, "上一步", 100, 37, 61 - W / 2, H / 2 - 19)
element(screens._saveBtn, "saveBtn", morphing, "保存结果", 100, 37, W / 2 - 61, 19 - H / 2)

-- The tools: the first two on the canvas, the lights' under the preset screen with its environment list.
local tools = {"bundleHair", "isLookAt", "changeLight"}
local toolLabels = {"束发", "视线", "环境"}
local toolObjects = {}
for i, name in ipairs(tools) do
    local parent = i == 3 and preset or canvas
    local tool = parent.transform:Find(name).gameObject
    toolObjects[i] = tool
    element(tool, name, parent, toolLabels[i], 25, 25, W / 2 - 200 + 40 * (i - 1), H / 2)
end
local lights = toolObjects[3]
local environmentPanel = lights.transform:GetChild(1).gameObject
check(lights:GetComponent(CC.PanelButton).panel == environmentPanel and not environmentPanel.activeSelf,
    "the lights' tool opens a hidden panel")
local at = environmentPanel.transform.localPosition
check(near(at.x, 0) and near(at.y, -220), "the environment panel hangs below its tool: " .. tostring(at))
local list = environmentPanel.transform:GetChild(0)
check(list.childCount == 2 and list:GetChild(0).name == "bright" and label(list:GetChild(1).gameObject) == "dark",
    "a button for each environment")
local listSize = list:GetComponent(Engine.RectTransform).sizeDelta
check(near(listSize.x, 200) and near(listSize.y, 50), "one row of environments: " .. tostring(listSize))
Scenario.WaitFrames(2)
Scenario.Screenshot("face-editor-select.png")

local function tap(object)
    local p = object.transform.position
    Scenario.Tap(p.x, p.y)
    Scenario.WaitFrames(3)
end

-- Select to preset: the model comes in place of the character, the camera on its head.
local Data = CC.OriginModelData
local rig = find("CameraControl"):GetComponent(CC.CameraControl)
tap(screens._nextStepBtnSToP)
check(not select.activeSelf and preset.activeSelf, "the next button opens the preset screen")
check(not CC.CharacterData.selectedCharacter.activeSelf and Data.GetCCModelRoot().activeSelf,
    "the model stands in for the character")
check(Data.GetCCModelRoot().transform.parent == rig.headPivot.transform and not rig._isInSelectCharacter,
    "the camera is on the head")
-- The new head's face carries each face layer's texture at the density of its slider, as preset 0 left them: the step
-- loaded the head anew, with an empty property block, and the preset's slider values fired no listener.
local faceBlock = Engine.MaterialPropertyBlock.New()
Data.skinnedMeshRenderer:GetPropertyBlock(faceBlock)
local layers = 0
for _, field in ipairs(screens.builder.makeup.morphFields) do
    for _, item in ipairs(field.morphItems) do
        local name = item:GetName()
        local onFace = name ~= "Eyebrow" and name ~= "Eyelash" and name ~= "Iris" and name ~= "lipStyle"
        if onFace and item._texDensity ~= "" then
            local density = item._makeupSliders[1].value * 0.08 + 0.2
            local shown = faceBlock:GetTexture(item._texNameInShader)
            check(math.abs(faceBlock:GetFloat(item._texDensity) - density) < 1e-4 and shown,
                ("%s on the new head at %s, not %s"):format(name, density, faceBlock:GetFloat(item._texDensity)))
            layers = layers + 1
        end
    end
end
check(layers > 0, "no face layer was checked")
Scenario.Screenshot("face-editor-preset.png")

-- The lights' tool opens its list, whose buttons choose the environment.
tap(lights)
check(environmentPanel.activeSelf, "the environment list opens")
tap(list:GetChild(1).gameObject)
check(SwitchScene._currentSceneIndex == 1 and SwitchScene._scenes[2].activeSelf, "dark is chosen")
tap(list:GetChild(0).gameObject)
check(SwitchScene._currentSceneIndex == 0, "bright again")

-- Preset to morphing opens the second tab.
tap(screens._nextStepBtnPToM)
check(not preset.activeSelf and morphing.activeSelf, "the next button opens the morphing screen")
local tabs = screens._categoryTabGroup:GetComponent(CC.TabGroup)
check(tabs.selectTab == screens._categoryTabs[2]:GetComponent(CC.TabButton), "the second tab is chosen")
for i = 1, 4 do
    check(screens._categoryParents[i]._parent.activeSelf == (i == 2), names[i] .. " shows only if chosen")
end
check(screens._index == 1, "the makeup lists were placed last")

-- The lists stand in the select area at the canvas's left, the controls at its right, all within the canvas.
local function screenRect(object)
    local rect = object:GetComponent(Engine.RectTransform)
    local corners = {}
    rect:GetWorldCorners(corners)
    return corners[1].x, corners[1].y, corners[3].x, corners[3].y
end
local function inside(object, left, right)
    local x0, y0, x1, y1 = screenRect(object)
    local inX = x0 >= left * S - 1 and x1 <= right * S + 1
    local spans = ("%s spans (%.0f, %.0f)-(%.0f, %.0f)"):format(object.name, x0, y0, x1, y1)
    return inX and y0 >= -1 and y1 <= H * S + 1, spans
end
Scenario.WaitSeconds(0.5)
local makeup = screens.builder.makeup
local firstField = makeup.morphFields[1]
check(firstField.panelSelectObj.activeSelf and firstField.panelControlObj.activeSelf,
    "the first makeup field is chosen, its section and controls shown")
check(inside(firstField.btn, 0, 220))
check(inside(firstField.panelSelectObj.transform:GetChild(0).gameObject, 0, 330))
local control = screens:GetMakeupParent():GetControlArea()
local cx = control.transform.position.x
check(math.abs(cx - (W - 110) * S) < 0.01, "the control area stands 110 in from the right: " .. cx)
Scenario.Screenshot("face-editor-morphing-makeup.png")

-- The shaping tab places its lists and chooses its first field.
tap(screens._categoryTabs[1])
check(shapingContent.activeSelf and screens._index == 0, "the shaping tab shows its content")
Scenario.WaitSeconds(0.5)
local shaping = screens.builder.shaping
local shapingField = shaping.morphFields[1]
check(shapingField.panelSelectObj.activeSelf, "the first shaping field is chosen")
check(inside(shapingField.btn, 0, 220))
check(inside(shapingField.panelSelectObj.transform:GetChild(0).gameObject, 0, 330))
Scenario.Screenshot("face-editor-morphing-shaping.png")

-- The hair tool hides the chosen hair and shows it again.
local hairMesh = screens.builder.hair.morphFields[1].morphItems[1]:GetSelectHairMesh().gameObject
check(hairMesh.activeSelf, "the chosen hair shows")
tap(toolObjects[1])
check(not hairMesh.activeSelf, "the hair tool hides it")
tap(toolObjects[1])
check(hairMesh.activeSelf, "and shows it again")
-- The look-at tool turns the line-of-sight lock over.
local before = CC.ViewDirection.enableViewDir
tap(toolObjects[2])
check(CC.ViewDirection.enableViewDir ~= before, "the look-at tool turns the lock over")
tap(toolObjects[2])
check(CC.ViewDirection.enableViewDir == before, "and back")

-- Back from the morphing screen to the presets, and to the characters.
Engine.Shader.EnableKeyword("_LALALA")
tap(screens._preStepBtnMToP)
check(preset.activeSelf and not morphing.activeSelf and not Engine.Shader.IsKeywordEnabled("_LALALA"),
    "the previous button goes back to the presets and clears the face mask")
tap(screens._preStepBtnPToS)
check(select.activeSelf and not preset.activeSelf, "and back to the select screen")
check(CC.CharacterData.selectedCharacter.activeSelf and not Data.GetCCModelRoot().activeSelf
    and rig._isInSelectCharacter, "the character shows again in the selection view")

-- Forward again, and save: the save and the way back go.
tap(screens._nextStepBtnSToP)
tap(screens._nextStepBtnPToM)
check(morphing.activeSelf, "the morphing screen again")
tap(screens._saveBtn)
check(not screens._saveBtn.activeSelf and not screens._preStepBtnMToP.activeSelf,
    "after a save neither the save nor the way back is offered")
local Switch = CC.SwitchHighAndLow
check(Switch.switchHighAndLowUI.activeSelf and Switch.switchHighAndLowUI.transform.parent == canvas.transform,
    "the high and low switch shows on the canvas")
element(Switch.switchToHigh.gameObject, "highModelBtn", Switch.switchHighAndLowUI, "显示高模", 100, 37, W / 2 - 61,
    20 - H / 2)
element(Switch.switchToLow.gameObject, "LowModelBtn", Switch.switchHighAndLowUI, "显示低模", 100, 37, W / 2 - 61,
    60 - H / 2)
element(Switch.switchHighAndLowUI.transform:Find("exitBtn").gameObject, "exitBtn", Switch.switchHighAndLowUI, "退出",
    100, 37, 61 - W / 2, 60 - H / 2)
Scenario.Screenshot("face-editor-saved.png")
