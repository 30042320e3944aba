#pragma once

#include "engine/scene/Behaviour.h"

/// On a UI element: at creation, replaces its graphic's alpha a by 1 - (1 - a)^0.45, so that it blends in linear
/// space as it was drawn to in gamma space.
class ImageAlphaToLinear : public engine::Behaviour {
    BRASK_CLASS(ImageAlphaToLinear, engine::Behaviour)

public:
    static constexpr float kExponent = 0.45f;

    static float ToLinear(float alpha);

protected:
    void Awake() override;
};
