/*
 * Lays out one category's select and control areas as empty objects under its content object, at
 * distances worked out from the width of the root canvas. The constructor does all the placing,
 * once; the getters then find the two halves of the select area by their child order. The static
 * canvas helpers keep no state and also serve callers that have no category.
 */
#include "customise/editor/CategoryParentUI.h"

#include <stdexcept>

#include "customise/AssetsManager.h"
#include "customise/editor/UIControllor.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// Two halves of 100, centred 50 to either side of the middle, exactly fill the select area's width
// of 200. Change the three values together.
const Vector2 kSelectSize{200, 300};
const Vector2 kHalfSelectSize{100, 300};
constexpr float kHalfSelectOffset = 50;

Handle<GameObject> Empty(Handle<GameObject> parent) {
    return AssetsManager::GetAsset(AssetsManager::AssetsType::EMPTY, parent->GetTransform());
}

// Goes from the nearest canvas to its root, so nested canvases do not alter the measured size.
// Gives null for an empty handle or when no canvas is found.
Canvas* RootCanvasOf(Handle<GameObject> inside) {
    if (!inside) {
        return nullptr;
    }
    const Handle<Canvas> canvas = inside->GetComponentInParent<Canvas>(true);
    return canvas ? canvas->RootCanvas() : nullptr;
}

}  // namespace

// The parent must already hang in its canvas, as the width is read only here and a later resize
// does not move the areas. For a width of 1000 the select area is placed at x = -390 and the
// control area at x = 390, raised by 50.
CategoryParentUI::CategoryParentUI(const std::string& name, Handle<GameObject> parent) : _name(name), _parent(parent) {
    if (!parent) {
        throw std::invalid_argument("CategoryParentUI: the category " + name + " needs a content object");
    }
    const float width = CanvasSize(parent).x;
    _selectField = Empty(parent);
    UIControllor::ReSetUIElement(_selectField, name + "SelectArea", kSelectSize,
                                 Vector3(-width / 2 + kEdgeInset, 0, 0));
    const Handle<GameObject> first = Empty(_selectField);
    UIControllor::ReSetUIElement(first, name + "FirstSelectArea", kHalfSelectSize, Vector3(-kHalfSelectOffset, 0, 0));
    const Handle<GameObject> second = Empty(_selectField);
    UIControllor::ReSetUIElement(second, name + "SecondSelectArea", kHalfSelectSize, Vector3(kHalfSelectOffset, 0, 0));
    _controlField = Empty(parent);
    UIControllor::ReSetUIElement(_controlField, name + "ControlArea", kSelectSize,
                                 Vector3(width / 2 - kEdgeInset, kControlRise, 0));
}

// Relies on the constructor making the first half before the second; swapping those calls would
// swap the two getters.
Handle<GameObject> CategoryParentUI::GetFirstSelectArea() const {
    return _selectField->GetTransform()->GetChild(0)->GetGameObject();
}

Handle<GameObject> CategoryParentUI::GetSecondSelectArea() const {
    return _selectField->GetTransform()->GetChild(1)->GetGameObject();
}

Vector2 CategoryParentUI::CanvasSize(Handle<GameObject> inside) {
    Canvas* canvas = RootCanvasOf(inside);
    if (!canvas) {
        return Vector2(0, 0);
    }
    // The size comes from the canvas's own rectangle, before its scale; CanvasScaleX gives the
    // factor for that.
    const Handle<RectTransform> rect = canvas->GetGameObject()->GetComponent<RectTransform>();
    return rect ? rect->GetRect().Size() : Vector2(0, 0);
}

float CategoryParentUI::CanvasScaleX(Handle<GameObject> inside) {
    Canvas* canvas = RootCanvasOf(inside);
    return canvas ? canvas->GetTransform()->LocalScale().x : 1;
}

// The argument types must match the constructor's, and the two static helpers are not registered.
void CategoryParentUI::Describe(ClassBuilder<CategoryParentUI>& type) {
    type.Constructor<const std::string&, Handle<GameObject>>()
        .Field("_name", &CategoryParentUI::_name, Scripted)
        .Field("_parent", &CategoryParentUI::_parent, Scripted)
        .Field("_selectField", &CategoryParentUI::_selectField, Scripted)
        .Field("_controlField", &CategoryParentUI::_controlField, Scripted)
        .Method("GetFirstSelectArea", &CategoryParentUI::GetFirstSelectArea, Scripted)
        .Method("GetSecondSelectArea", &CategoryParentUI::GetSecondSelectArea, Scripted)
        .Method("GetControlArea", &CategoryParentUI::GetControlArea, Scripted);
}

}  // namespace CharacterCustomize
