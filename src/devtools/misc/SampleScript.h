#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskEngine {

/// Logs its two texts when it is made, to show that a scene's fields arrived.
class SampleScript : public engine::Behaviour {
    BRASK_CLASS(SampleScript, engine::Behaviour)

public:
    std::string test1;
    std::string test3;

protected:
    void Awake() override;
};

/// A marker for effect tests; it does nothing.
class TestEffect : public engine::Behaviour {
    BRASK_CLASS(TestEffect, engine::Behaviour)
};

}  // namespace BraskEngine
