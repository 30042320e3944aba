#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

// Both give the image beside them a material of its own, and do nothing without an image. Their fields keep the values
// that the material began with.

/// Sets the three colours of an image that is drawn with "UI/Colorize".
class ColorizeImageHelper : public engine::Behaviour {
    BRASK_CLASS(ColorizeImageHelper, engine::Behaviour)

public:
    void UpdateColor(const engine::Color& color, const engine::Color& color1, const engine::Color& color2);

    engine::Color _color = engine::Color::White();
    engine::Color _color1 = engine::Color::White();
    engine::Color _color2 = engine::Color::White();

protected:
    void Awake() override { Init(); }

private:
    void Init();

    engine::Handle<engine::Material> m_material;
    bool m_init = false;
};

/// Sets the hue and value of an image that is drawn with "UI/Saturation".
class ColorizeSaturationHelper : public engine::Behaviour {
    BRASK_CLASS(ColorizeSaturationHelper, engine::Behaviour)

public:
    /// Both run from 0 to 1.
    void UpdateHSV(float h, float v);

    float m_H = 0;  ///< Degrees.
    float m_V = 0;

protected:
    void Awake() override { Init(); }

private:
    void Init();

    engine::Handle<engine::Material> m_material;
    bool m_init = false;
};
