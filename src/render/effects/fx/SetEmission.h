#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

/// Pulses the emission of the renderers on its direct children: each cycle of `Seconds` rises from `Low` to `High`
/// times `color` over `LowToHigh` seconds, falls back over `HighToLow`, and rests for the rest.
class SetEmission : public engine::Behaviour {
    BRASK_CLASS(SetEmission, engine::Behaviour)

public:
    engine::Color color;
    float Seconds = 5;
    float High = 2;
    float Low = 1;
    float HighToLow = 1;
    float LowToHigh = 1;
    std::vector<engine::Handle<engine::Renderer>> _renders;

protected:
    void Start() override;
    void Update() override;

private:
    void Write(const engine::Color& emission) const;
};
