/*
 * Creates a named child object that keeps to its parent's size.
 */
#include "engine/canvas/controls/Overlay.h"

#include "engine/canvas/RectTransform.h"

namespace engine {

RectTransform& CreateOverlay(std::string name, RectTransform& parent) {
    const Handle<GameObject> object = GameObject::Create(std::move(name));
    object->SetLayer(parent.GetGameObject()->Layer());
    RectTransform& rect = *object->AddComponent<RectTransform>();
    rect.SetParent(&parent, false);
    rect.SetAnchorMin(Vector2::Zero());
    rect.SetAnchorMax(Vector2::One());
    // With the anchors at opposite corners, a zero size delta means exactly the parent's size.
    rect.SetSizeDelta(Vector2::Zero());
    return rect;
}

}  // namespace engine
