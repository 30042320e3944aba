#pragma once

#include "core/lifetime/IPoolReset.h"
#include "engine/animation/Animator.h"

namespace ClimbingSystem {
class ClimbingAbility;
}

/// During a climb, pulls a hand to its place on the ledge when the ledge is lower or missing under it. The events of
/// the climbing clips switch it on, and only the pool switches it off.
class JumpClimbing : public engine::Behaviour, public engine::IAnimatorIK, public IPoolReset {
    BRASK_CLASS(JumpClimbing, engine::Behaviour)

public:
    /// Binds at full weight: 1 the left hand, 2 the right, 3 either.
    void OnAnimatorEventIK(int isBinding);
    /// Binds either hand, over this many frames of the clip.
    void OnAnimatorEventIKExcessive(int passValue);

    void OnAnimatorIK(int layer) override;

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

protected:
    void Start() override { _animator = GetComponent<engine::Animator>(); }

private:
    static constexpr int kOff = -3;

    void Bind(int hands, float fadeSeconds, float elapsed);
    void AdvanceWeight();
    bool Pulls(int hand) const;
    void Pull(engine::AvatarIKGoal hand, const engine::Vector3& position) const;

    engine::Handle<ClimbingSystem::ClimbingAbility> climbingAbility;
    engine::Handle<engine::Animator> _animator;
    int isBinding = kOff;
    float _weight = 1;
    float _weightTime = 0;
    float _time = 0;
};
