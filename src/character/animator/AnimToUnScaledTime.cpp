/*
 * Drives an animation, an animator and a particle system by real time, each in its own way: the
 * first by setting its position, the second by its update mode, the third by stepping it. Start
 * looks the three up once, and each may be missing.
 */
#include "character/animator/AnimToUnScaledTime.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

void AnimToUnScaledTime::Start() {
    anim = GetComponentInChildren<Animation>();
    animator = GetComponentInChildren<Animator>();
    particleSys = GetComponentInChildren<ParticleSystem>();
}

void AnimToUnScaledTime::Update() {
    PlayAnimation();
    PlayAnimator();
    PlayParticleSystem();
}

std::shared_ptr<AnimationState> AnimToUnScaledTime::getAnimaStateByAnim(Animation& animation) {
    for (const std::shared_ptr<AnimationState>& state : animation.States()) {
        if (animation.IsPlaying(state->Name())) {
            return state;
        }
    }
    return nullptr;
}

void AnimToUnScaledTime::PlayAnimation() {
    if (!anim) {
        return;
    }
    const float curTime = Time::RealtimeSinceStartup();
    // The differences add up to the time since startup, because lastFrameTime begins at 0: frames
    // at 12.5 and 12.6 give progress 12.5, then 12.6.
    progressTime += curTime - std::exchange(lastFrameTime, curTime);
    if (const std::shared_ptr<AnimationState> animState = getAnimaStateByAnim(*anim)) {
        animState->SetNormalizedTime(progressTime);
    }
    // Applies the time just set to the pose, so it has to follow SetNormalizedTime.
    anim->Sample();
}

void AnimToUnScaledTime::PlayAnimator() {
    if (animator) {
        animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    }
}

void AnimToUnScaledTime::PlayParticleSystem() {
    if (particleSys) {
        particleSys->Simulate(Time::UnscaledDeltaTime(), true, false);
    }
}

void AnimToUnScaledTime::Describe(ClassBuilder<AnimToUnScaledTime>&) {}
