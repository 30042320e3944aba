/*
 * Drives the canvas classes from Lua, to show that scripts can build a screen, measure it, listen
 * to controls and send events. The checks are asserts inside the scripts.
 */
#include "engine/canvas/RectTransform.h"
#include "tests/engine/script/support/LuaFixture.h"

using CanvasScriptTest = test::LuaFixture;

// Two full-width characters at font size 20 give the preferred width of 40. With both anchors at
// the parent's lower left corner, the 40 by 20 rect is centred on that corner, so its upper right
// one, the third in Lua's count from 1, lies at 20, 10. The rect's centre is then the screen's
// origin, which is why the screen point 5, 6 keeps its numbers as a local point.
TEST_F(CanvasScriptTest, ScriptsBuildAndMeasureAScreen) {
    Run(R"(
        local root = Engine.GameObject.New("Root")
        root:AddComponent(Engine.Canvas)
        local label = Engine.GameObject.New("Label"):AddComponent(Engine.Text)
        local rect = label.rectTransform
        rect:SetParent(root.transform, false)
        label.fontSize, label.alignment, label.text = 20, Engine.TextAnchor.MiddleCenter, "你好"
        assert(label.preferredWidth == 40)

        rect.anchorMin, rect.anchorMax = Engine.Vector2.New(0, 0), Engine.Vector2.New(0, 0)
        rect.sizeDelta = Engine.Vector2.New(40, 20)
        local corners = {}
        rect:GetWorldCorners(corners)
        assert(corners[3].x == 20 and corners[3].y == 10 and rect.rect.width == 40)

        local hit, point = Engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, {x = 5, y = 6}, nil, nil)
        assert(hit and point.x == 5 and point.y == 6)
        assert(label.canvas.isRootCanvas and label.material == Engine.Graphic.defaultMaterial)
    )");
}

// The click turns the toggle on and the assignment turns it off, which notes "true" and "false";
// the Drop listener then adds the clickCount of the event passed to Execute. The layout group has
// no children, so its minimum height is just the padding above and below, 3 + 4 = 7.
TEST_F(CanvasScriptTest, ScriptsListenToControlsAndReplayEvents) {
    Run(R"(
        local object, heard = Engine.GameObject.New("Control"), {}
        local toggle = object:AddComponent(Engine.Toggle)
        toggle.onValueChanged:Add(function(isOn) heard[#heard + 1] = tostring(isOn) end)
        toggle:OnPointerClick(Engine.PointerEventData.New())
        toggle.isOn = false

        local trigger, event = object:AddComponent(Engine.EventTrigger), Engine.PointerEventData.New()
        event.clickCount = 2
        trigger:AddListener(Engine.EventTriggerType.Drop, function(data) heard[#heard + 1] = data.clickCount end)
        trigger:Execute(Engine.EventTriggerType.Drop, event)
        assert(table.concat(heard, " ") == "true false 2")

        local group = object:AddComponent(Engine.VerticalLayoutGroup)
        group.padding = Engine.RectOffset.New(1, 2, 3, 4)
        assert(Engine.LayoutUtility.GetMinHeight(object.transform) == 7)
    )");
}
