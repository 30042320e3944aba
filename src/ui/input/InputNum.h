#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class TextGraphic;
}

/// Shows the length of an input against its maximum, in the text on its object.
class InputNum : public engine::Behaviour {
    BRASK_CLASS(InputNum, engine::Behaviour)

public:
    /// An empty input hides the counter.
    void OnStrinChanged(std::string_view Value);

    int MaxNum = kDefaultMax;  ///< Reset when it wakes.

protected:
    void Awake() override;

private:
    static constexpr int kDefaultMax = 60;

    engine::Handle<engine::TextGraphic> inputNum;
};
