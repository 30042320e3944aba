/*
 * Answers raycasts for masks and tells the canvas when a mask's state changes what is drawn.
 */
#include "engine/canvas/masks/Mask.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

// Tests the rectangle alone, so a `Mask` with a round graphic still accepts the pointer in its
// empty corners.
bool BaseMask::IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> eventCamera) {
    return RectTransformUtility::RectangleContainsScreenPoint(*GetRectTransform(), screenPoint, eventCamera);
}

void BaseMask::OnEnable() {
    Canvas::NotifyContentChanged(*GetTransform());
}

void BaseMask::OnDisable() {
    Canvas::NotifyContentChanged(*GetTransform());
}

void Mask::SetShowMaskGraphic(bool show) {
    // The exchange stores the value in any case and yields the old one. An inactive mask keeps the
    // setting silently, as `OnEnable` notifies the canvas later.
    if (std::exchange(m_showMaskGraphic, show) != show && IsActive()) {
        Canvas::NotifyContentChanged(*GetTransform());
    }
}

void BaseMask::Describe(ClassBuilder<BaseMask>& type) {
    type.Requires<RectTransform>();
}

void RectMask2D::Describe(ClassBuilder<RectMask2D>&) {}

void Mask::Describe(ClassBuilder<Mask>& type) {
    type.Property("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic, Saved | Scripted);
}

}  // namespace engine
