/*
 * Derives a scale from the settings and the screen, and hands it to the canvas on the same object.
 * Setters, enabling and the per-frame update all end in Apply, which recomputes everything, so a
 * resized screen is picked up without an event.
 */
#include "engine/canvas/CanvasScaler.h"

#include "engine/canvas/Canvas.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

/// Before the behaviours that read the canvas's size.
constexpr int kExecutionOrder = -1000;

}  // namespace

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    m_uiScaleMode = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    m_scaleFactor = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // At least 1 on each axis, since ScaleFor divides by both.
    m_referenceResolution = Vector2::Max(resolution, Vector2::One());
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    m_screenMatchMode = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = match;
    Apply();
}

// Takes the scale back to the neutral 1, which would otherwise keep the last computed value.
void CanvasScaler::OnDisable() {
    if (const Handle<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1);
    }
}

// Leaves a nested canvas alone, since its scale is read from the root. The size passed to ScaleFor
// is in pixels and does not depend on the scale, so repeated calls do not build on each other.
void CanvasScaler::Apply() {
    const Handle<Canvas> canvas = IsActive() ? GetComponent<Canvas>() : nullptr;
    if (!canvas || !canvas->IsRootCanvas()) {
        return;
    }
    const bool isInWorld = canvas->GetRenderMode() == RenderMode::WorldSpace;
    canvas->SetReferencePixelsPerUnit(m_referencePixelsPerUnit);
    canvas->SetScaleFactor(isInWorld ? m_dynamicPixelsPerUnit : ScaleFor(canvas->PixelRect().Size()));
    // SetScaleFactor refits only when the factor changes. With a constant pixel size the factor
    // stays put while the screen is resized, and this call catches that.
    canvas->FitToScreen();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) {
        return m_scaleFactor;
    }
    const float byWidth = screenSize.x / m_referenceResolution.x;
    const float byHeight = screenSize.y / m_referenceResolution.y;
    switch (m_screenMatchMode) {
        case ScreenMatchMode::Expand:
            // On a 1600 x 600 screen with an 800 x 600 reference the ratios are 2 and 1. Expand
            // takes 1, for a canvas of 1600 x 600 units; Shrink takes 2, for 800 x 300.
            return Mathf::Min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(byWidth, byHeight);
        default:
            // A geometric mean, so that twice the width and half the height even out.
            const float match = Mathf::Clamp01(m_matchWidthOrHeight);
            // Ratios of 2 and 0.5 with a match of 0.5 give 1, where an arithmetic mean would give
            // 1.25.
            return std::pow(byWidth, 1 - match) * std::pow(byHeight, match);
    }
}

void CanvasScaler::Describe(ClassBuilder<CanvasScaler>& type) {
    BRASK_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
    BRASK_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
    using Self = CanvasScaler;
    type.Requires<Canvas>()
        .ExecutionOrder(kExecutionOrder)
        .Property("uiScaleMode", &Self::UiScaleMode, &Self::SetUiScaleMode, Saved | Scripted)
        .Property("scaleFactor", &Self::ScaleFactor, &Self::SetScaleFactor, Saved | Scripted)
        .Property("referenceResolution", &Self::ReferenceResolution, &Self::SetReferenceResolution, Saved | Scripted)
        .Property("screenMatchMode", &Self::GetScreenMatchMode, &Self::SetScreenMatchMode, Saved | Scripted)
        .Property("matchWidthOrHeight", &Self::MatchWidthOrHeight, &Self::SetMatchWidthOrHeight, Saved | Scripted)
        .Field("referencePixelsPerUnit", &Self::m_referencePixelsPerUnit, Saved | Scripted)
        .Field("dynamicPixelsPerUnit", &Self::m_dynamicPixelsPerUnit, Saved | Scripted);
}

}  // namespace engine
