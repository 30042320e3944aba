#pragma once

#include "engine/canvas/graphics/Image.h"

/// An image whose colour is authored in linear space.
class UIImageGamma : public engine::Image {
    BRASK_CLASS(UIImageGamma, engine::Image)

public:
    /// For tools: shows the authored colour, in gamma space.
    void Test() { SetColor(m_GammaColor.Gamma()); }

    engine::Color m_GammaColor = engine::Color::White();
};

inline void UIImageGamma::Describe(engine::ClassBuilder<UIImageGamma>& type) {
    type.Field("m_GammaColor", &UIImageGamma::m_GammaColor, engine::Saved)
        .Method("Test", &UIImageGamma::Test, engine::ByName);
}
