/*
 * Lets one drag handler move, turn or resize a sticker. OnBeginDrag remembers the object under the
 * pointer, and Follow picks the action from it on every later event, so the action stays the same
 * even when the pointer leaves the handle. Turning and resizing compare the pointer with the
 * handle's position, both in the sticker's own space.
 */
#include "customise/editor/StickerController.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

void StickerController::Start() {
    rt = GetGameObject()->GetComponent<RectTransform>();
}

void StickerController::OnBeginDrag(PointerEventData& event) {
    beginDragEnterObj = event.pointerEnter;
    Follow(event);
}

void StickerController::OnDrag(PointerEventData& event) {
    Follow(event);
}

void StickerController::OnEndDrag(PointerEventData& event) {
    Follow(event);
}

Vector3 StickerController::PointerInSticker(const PointerEventData& event) const {
    // On a 1920 by 1080 screen, a pointer at (1060, 640) becomes (100, 100).
    const Vector3 onParent(event.position.x - static_cast<float>(Screen::Width() / 2),
                           event.position.y - static_cast<float>(Screen::Height() / 2), 0);
    const Handle<Transform> parent = GetTransform()->Parent();
    const Vector3 world = parent ? parent->TransformPoint(onParent) : onParent;
    return GetTransform()->InverseTransformPoint(world);
}

void StickerController::Follow(const PointerEventData& event) {
    if (!beginDragEnterObj || !rt) {
        return;
    }
    const Vector3 p = PointerInSticker(event);
    if (RotateBtn && beginDragEnterObj == RotateBtn) {
        const Vector3 h = RotateBtn->GetTransform()->LocalPosition();
        float angle = Vector3::Angle(Vector3(h.x, h.y, 0), Vector3(p.x, p.y, 0));
        // The sign of the cross product gives the direction: handle (50, 50) and pointer (-50, 50)
        // give z = 5000, a positive quarter turn. The pointer is measured in the turned space each
        // time, so only the remaining angle is added.
        if (Vector3::Cross(h, p).z <= 0) {
            angle = -angle;
        }
        GetTransform()->Rotate(Vector3::Forward(), angle, Space::Self);
    } else if (ScaleBtn && beginDragEnterObj == ScaleBtn) {
        const Vector3 h = ScaleBtn->GetTransform()->LocalPosition();
        const Vector2 size = rt->SizeDelta();
        // Width grows as the pointer goes right and height as it goes down, by twice the offset:
        // size 200 by 100, handle (100, -50) and pointer (110, -60) give 220 by 120. Neither side
        // drops below 0.
        const Vector2 resized(std::max(0.0f, size.x + 2 * (p.x - h.x)), std::max(0.0f, size.y - 2 * (p.y - h.y)));
        rt->SetSizeDelta(resized);
        if (Img) {
            Img->SetSizeDelta(resized);
        }
    } else if (beginDragEnterObj == GetGameObject()) {
        GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + Vector3(event.delta.x, event.delta.y, 0));
    }
}

void StickerController::Describe(ClassBuilder<StickerController>& type) {
    type.Field("RotateBtn", &StickerController::RotateBtn, Saved)
        .Field("ScaleBtn", &StickerController::ScaleBtn, Saved)
        .Field("Img", &StickerController::Img, Saved);
}

}  // namespace CharacterCustomize
