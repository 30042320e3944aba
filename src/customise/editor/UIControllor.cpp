/*
 * Applies names, labels, sizes and positions to UI objects through small static helpers, and tests
 * by raycast whether the pointer is on the UI. The ReSetUIElement overloads are built from the
 * single-step helpers and rename first. An empty object therefore throws before any size or
 * position is touched, whereas the size, position and scale helpers called alone ignore it.
 */
#include "customise/editor/UIControllor.h"

#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// Folds a missing object and a missing rect transform into one empty handle, so each setter below
// needs a single test.
Handle<RectTransform> RectOf(const Handle<GameObject>& obj) {
    return obj ? obj->GetComponent<RectTransform>() : Handle<RectTransform>();
}

}  // namespace

void UIControllor::ReNameUIElement(Handle<GameObject> obj, const std::string& name, const std::string& textName) {
    ReNameUIElement(obj, name);
    // An object without children is still renamed; it just has no label to set, and GetChild(0)
    // must not be reached for it.
    if (!obj || obj->GetTransform()->ChildCount() == 0) {
        return;
    }
    // Only the first child itself is searched. A text on the second child, or deeper down, keeps
    // its old words.
    if (const Handle<TextGraphic> text =
            obj->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<TextGraphic>()) {
        text->SetText(textName);
    }
}

void UIControllor::ReNameUIElement(Handle<GameObject> obj, const std::string& name) {
    if (!obj) {
        throw std::invalid_argument("UIControllor.ReNameUIElement: no object to rename " + name);
    }
    obj->SetName(name);
}

void UIControllor::ReSizeUIElement(Handle<GameObject> obj, Vector2 newSize) {
    if (const Handle<RectTransform> rect = RectOf(obj)) {
        rect->SetSizeDelta(newSize);
    }
}

void UIControllor::RePosUIElement(Handle<GameObject> obj, Vector3 newPos) {
    if (const Handle<RectTransform> rect = RectOf(obj)) {
        // The position is local, so newPos is measured in the space of the object's parent.
        rect->SetLocalPosition(newPos);
    }
}

void UIControllor::ReScaleUIElement(Handle<GameObject> obj, Vector2 newScale) {
    if (const Handle<RectTransform> rect = RectOf(obj)) {
        rect->SetLocalScale(Vector3(newScale.x, newScale.y, 0));
    }
}

void UIControllor::ReSetUIElement(Handle<GameObject> obj, const std::string& name, const std::string& textName,
                                  Vector2 newSize, Vector3 newPos) {
    ReNameUIElement(obj, name, textName);
    ReSizeUIElement(obj, newSize);
    RePosUIElement(obj, newPos);
}

void UIControllor::ReSetUIElement(Handle<GameObject> obj, const std::string& name, Vector2 newSize, Vector3 newPos) {
    ReNameUIElement(obj, name);
    ReSizeUIElement(obj, newSize);
    RePosUIElement(obj, newPos);
}

// Leaves the size as it is, unlike the other two overloads.
void UIControllor::ReSetUIElement(Handle<GameObject> obj, const std::string& name, Vector3 newPos) {
    ReNameUIElement(obj, name);
    RePosUIElement(obj, newPos);
}

bool UIControllor::IsPointerOverUIObject() {
    // Without a current event system there is nothing to cast the ray with, so the pointer counts
    // as off the UI.
    const Handle<EventSystem> system = EventSystem::Current();
    if (!system) {
        return false;
    }
    PointerEventData event;
    if (Input::TouchCount() > 0) {
        event.position = Input::GetTouch(0).position;
    } else {
        const Vector3 mouse = Input::MousePosition();
        // The mouse position has three parts, but the event takes only x and y.
        event.position = Vector2(mouse.x, mouse.y);
    }
    std::vector<RaycastResult> results;
    system->RaycastAll(event, results);
    // Looked up once per call, so the loop compares plain layer numbers.
    const int uiLayer = Layers::NameToLayer("UI");
    for (const RaycastResult& hit : results) {
        // A hit on another layer does not end the search: with hits on a model first and a panel
        // of the layer "UI" second, the answer is still true.
        if (hit.gameObject && hit.gameObject->Layer() == uiLayer) {
            return true;
        }
    }
    return false;
}

void UIControllor::Describe(ClassBuilder<UIControllor>& type) {
    using Obj = Handle<GameObject>;
    using S = const std::string&;
    // An overloaded name has no single address, so Overload picks the signature by its parameter
    // list. The variants share one registered name and differ only in their arguments.
    type.Method("ReNameUIElement", Overload<Obj, S, S>(&UIControllor::ReNameUIElement), Scripted)
        .Method("ReNameUIElement", Overload<Obj, S>(&UIControllor::ReNameUIElement), Scripted)
        .Method("ReSizeUIElement", &UIControllor::ReSizeUIElement, Scripted)
        .Method("RePosUIElement", &UIControllor::RePosUIElement, Scripted)
        .Method("ReScaleUIElement", &UIControllor::ReScaleUIElement, Scripted)
        .Method("ReSetUIElement", Overload<Obj, S, S, Vector2, Vector3>(&UIControllor::ReSetUIElement), Scripted)
        .Method("ReSetUIElement", Overload<Obj, S, Vector2, Vector3>(&UIControllor::ReSetUIElement), Scripted)
        .Method("ReSetUIElement", Overload<Obj, S, Vector3>(&UIControllor::ReSetUIElement), Scripted)
        .Method("IsPointerOverUIObject", &UIControllor::IsPointerOverUIObject, Scripted);
}

}  // namespace CharacterCustomize
