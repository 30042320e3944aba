#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Animation;
class AnimationState;
class Animator;
class ParticleSystem;
}  // namespace engine

/// Keeps the first clip player, animator and particle system below it going while the game's time stands still.
class AnimToUnScaledTime : public engine::Behaviour {
    BRASK_CLASS(AnimToUnScaledTime, engine::Behaviour)

public:
    /// The first state that is playing, or null.
    static std::shared_ptr<engine::AnimationState> getAnimaStateByAnim(engine::Animation& animation);

    /// Shows one length of the clip for each second since the program started.
    void PlayAnimation();
    void PlayAnimator();
    void PlayParticleSystem();

protected:
    void Start() override;
    void Update() override;

private:
    float lastFrameTime = 0;
    float progressTime = 0;
    engine::Handle<engine::Animation> anim;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::ParticleSystem> particleSys;
};
