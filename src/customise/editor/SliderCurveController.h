#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Slider;
}

namespace CharacterCustomize {

/// Moves its object along a cubic curve through four local points as a slider goes from 0 to 1.
class SliderCurveController : public engine::Behaviour {
    BRASK_CLASS(SliderCurveController, engine::Behaviour)

public:
    engine::Handle<engine::Slider> slider;
    engine::Vector3 Pos1;
    engine::Vector3 Pos2;
    engine::Vector3 Pos3;
    engine::Vector3 Pos4;

protected:
    void Update() override;
};

}  // namespace CharacterCustomize
