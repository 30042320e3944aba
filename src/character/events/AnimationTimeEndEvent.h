#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class ActionListener;

namespace engine {
class Animator;
}

/// Tells the `ActionListener` beside it when the state of a layer reaches its end, and again when it is left.
class AnimationTimeEndEvent : public engine::Behaviour {
    BRASK_CLASS(AnimationTimeEndEvent, engine::Behaviour)

public:
    void LayerCheck(int layer);
    void SendEvent(int layer, int anmationHash);

protected:
    void Start() override;
    void Update() override;

private:
    /// What was last seen on a layer.
    struct AnimatorData {
        float time = 0;  ///< The normalised time at which the end was reported.
        int animationHash = 0;
        bool isNotNull = false;
        bool isEnd = false;
    };

    engine::Handle<ActionListener> _actionListener;
    engine::Handle<engine::Animator> _animator;
    std::vector<AnimatorData> _list;
};
