#pragma once

#include <array>
#include <string_view>

#include "core/lifetime/IPoolReset.h"
#include "engine/animation/Animator.h"
#include "engine/math/AnimationCurve.h"

// The small components that templates put beside an animator.

/// Keeps the root motion from moving the object, and notes where it would lead.
class RootMotion : public engine::Behaviour, public engine::IAnimatorMove, public IPoolReset {
    BRASK_CLASS(RootMotion, engine::Behaviour)

public:
    engine::Vector3 Position() const { return m_position; }

    void OnAnimatorMove() override;
    void PoolReset() override { m_position = {}; }
    void PoolReuse() override {}
    void LuaReuse() override {}

protected:
    void Awake() override { _animator = GetComponent<engine::Animator>(); }

private:
    engine::Handle<engine::Animator> _animator;
    engine::Vector3 m_position;
};

/// Switches the animator off at the start, and at each step of pooling.
class AnimatorPoolReset : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(AnimatorPoolReset, engine::Behaviour)

public:
    void enableAnimator(bool enabled);

    void PoolReset() override { enableAnimator(false); }
    void PoolReuse() override { enableAnimator(false); }
    void LuaReuse() override { enableAnimator(false); }

protected:
    void Start() override;

private:
    engine::Handle<engine::Animator> ani;
};

/// Tells the scripts how the model's clips are named.
class DynamicState : public engine::Behaviour {
    BRASK_CLASS(DynamicState, engine::Behaviour)

public:
    enum class StateType { None, PlayerMale, PlayerFemale, NpcMale, NpcFemale };

    static constexpr std::array<std::string_view, 5> Prefixes = {"", "act@role_male^", "act@role_female^",
                                                                 "act@npc_male^", "act@npc_female^"};

    /// Throws when `Type` is no known type.
    std::string GetPrefix() const;

    StateType Type = StateType::None;
};

/// Data for the scripts.
class NpcInfo : public engine::Behaviour {
    BRASK_CLASS(NpcInfo, engine::Behaviour)

public:
    int ID = 0;
    int RoleType = 0;
    float RefreshTime = 0;
};

/// A curve for the scripts.
class CustomAnimationCurve : public engine::Behaviour {
    BRASK_CLASS(CustomAnimationCurve, engine::Behaviour)

public:
    engine::AnimationCurve curve;
};

/// Only marks a template.
class StateMachineChecker : public engine::Behaviour {
    BRASK_CLASS(StateMachineChecker, engine::Behaviour)
};
