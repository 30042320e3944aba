#pragma once

#include "engine/canvas/UIBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Sets the scale of the root canvas on its object from the size of the screen.
class CanvasScaler : public UIBehaviour {
    BRASK_CLASS(CanvasScaler, UIBehaviour)

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,
        Expand,  ///< The canvas is never smaller than the reference.
        Shrink,  ///< It is never larger.
    };

    ScaleMode UiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    /// For a constant pixel size.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 follows the width, 1 the height.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override;
    void Update() override { Apply(); }

private:
    void Apply();
    float ScaleFor(Vector2 screenSize) const;

    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1;
    Vector2 m_referenceResolution{800, 600};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0;
    float m_referencePixelsPerUnit = 100;
    float m_dynamicPixelsPerUnit = 1;  ///< How finely a world canvas renders its text.
};

}  // namespace engine
