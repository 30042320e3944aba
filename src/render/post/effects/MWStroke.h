#pragma once

#include "render/post/core/PostProcessEffectSettings.h"

#include <optional>

namespace PostProcessing {

/// A soft outline around the objects that a gameplay component marks in the stencil.
class MWStroke : public PostProcessEffectSettings {
    BRASK_CLASS(MWStroke, PostProcessEffectSettings)

public:
    bool IsEnabledAndSupported(PostProcessRenderContext& context) override;

    BoolParameter m_EditorForceOpen{false};
    IntParameter m_StrokeBlurIteratorCount{0};
    Vector2Parameter m_StrokeOffset{{3, 3}, {0, 0}};
    FloatParameter m_StrokeStrength{1.0f, 0.0f};
};

/// Blurs a mask of the marked objects, and leaves the ring outside them for the uber pass.
class MWStrokeRenderer : public PostProcessEffectRenderer<MWStroke> {
    BRASK_CLASS(MWStrokeRenderer)

public:
    /// The stencil bit of an object to outline, written by the outline component's material.
    static constexpr int k_StrokeStencilBit = 64;
    static constexpr int k_MaxBlurIterations = 3;

    static void EnablePPStroke() { ++s_StrokeRefCount; }
    /// Not bounded below: the stroke stays off until as many enables follow.
    static void DisablePPStroke() { --s_StrokeRefCount; }
    static bool IsStrokeOn() { return s_StrokeRefCount > 0; }
    static void SetStrokeColor(const engine::Color& color) { m_StrokeColor = color; }

    /// The level that the device's last rating suggested, while the grade manager lives. Set by the boot.
    static inline std::optional<int> (*suggestedGradeLevel)() = nullptr;

    void Init() override;
    void Render(PostProcessRenderContext& context) override;

    static inline int s_StrokeRefCount = 0;
    static inline engine::Color m_StrokeColor = {0.75f, 0.105f, 0, 1};

private:
    engine::ShaderName m_StrokeBlurTex;
    engine::ShaderName m_StrokeOffsets;
    engine::ShaderName m_StrokeStrength;
    engine::ShaderName m_StrokeColorId;
    engine::ShaderName m_TempStrokeBlur1;
    engine::ShaderName m_TempStrokeBlur2;
    engine::ShaderName m_TempStroke;
    engine::ShaderName m_TempStrokeSolidColor;
};

}  // namespace PostProcessing
