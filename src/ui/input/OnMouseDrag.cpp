/*
 * Moves a panel with the pointer and, on release, clamps it to the UI root. The start of a drag
 * stores the object under the pointer and the offset from pointer to panel; each later step adds
 * that offset to the new pointer position, so the panel does not jump to the pointer. The clamp
 * relies on the sizes taken at waking.
 */
#include "ui/input/OnMouseDrag.h"

#include "engine/base/Error.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"

using namespace engine;

namespace {

/// The high edge wins when the panel is larger than the root.
float KeptInside(float centre, float size, float rootSize) {
    // The furthest the centre may lie from the root's middle: a panel 400 wide in a root of 1920
    // gives 760, so a centre at 900 comes back to 760.
    const float slack = (rootSize - size) / 2;
    return centre >= slack ? slack : Mathf::Max(centre, -slack);
}

}  // namespace

void OnMouseDrag::OnBeginDrag(PointerEventData& event) {
    // Must be set before GrabPoint, which compares it with this object.
    beginDragEnterObj = event.pointerEnter;
    if (const std::optional<Vector3> point = GrabPoint(event)) {
        deltaPos = rt->Position() - *point;
    }
}

void OnMouseDrag::OnEndDrag(PointerEventData& event) {
    if (!Follow(event)) {
        return;
    }
    // The clamp works in the root's local space and is symmetric about its origin, so it expects
    // central pivots on both.
    const Vector3 local = parentR->InverseTransformPoint(rt->Position());
    const Vector3 inside(KeptInside(local.x, rtW, SceenWidth), KeptInside(local.y, rtH, SceenHeigh), 0);
    rt->SetPosition(parentR->TransformPoint(inside));
}

void OnMouseDrag::Awake() {
    const Handle<GameObject> root = GameObject::Find("UIManager");
    parentR = root ? root->GetComponent<RectTransform>() : nullptr;
    if (!parentR) {
        // Leaves `rt` empty, so GrabPoint then refuses every drag.
        throw Error("\"{}\" cannot be dragged: there is no UI root named \"UIManager\".", Name());
    }
    SceenWidth = parentR->GetRect().width;
    SceenHeigh = parentR->GetRect().height;
    rt = GetComponent<RectTransform>();
    rtW = rt->GetRect().width;
    rtH = rt->GetRect().height;
}

std::optional<Vector3> OnMouseDrag::GrabPoint(const PointerEventData& event) const {
    Vector3 globalMousePos;
    const bool isGrabbed = rt && beginDragEnterObj == GetGameObject() &&
                           RectTransformUtility::ScreenPointToWorldPointInRectangle(
                               *rt, event.position, event.PressEventCamera(), globalMousePos);
    return isGrabbed ? std::optional(globalMousePos) : std::nullopt;
}

bool OnMouseDrag::Follow(const PointerEventData& event) {
    const std::optional<Vector3> point = GrabPoint(event);
    if (point) {
        rt->SetPosition(*point + deltaPos);
    }
    return point.has_value();
}

void OnMouseDrag::Describe(ClassBuilder<OnMouseDrag>& type) {
    type.Requires<RectTransform>();
}
