/*
 * Implements the small components beside an animator and describes their members to the engine.
 * Two of them react to pooling, DynamicState turns its type into a clip name prefix, and the rest
 * mainly carry data.
 */
#include "character/animator/AnimatorCompanions.h"

#include "engine/base/Error.h"

using namespace engine;

void RootMotion::OnAnimatorMove() {
    if (_animator) {
        // Only notes the position. Nothing is written to the transform, which is why the object
        // stays where it is.
        m_position = _animator->RootPosition();
    }
}

void AnimatorPoolReset::Start() {
    // The field is saved, so a template may name its animator; the search on the same object is
    // only the fallback.
    if (!ani) {
        ani = GetComponent<Animator>();
    }
    enableAnimator(false);
}

void AnimatorPoolReset::enableAnimator(bool enabled) {
    if (ani) {
        ani->SetEnabled(enabled);
    }
}

std::string DynamicState::GetPrefix() const {
    // The cast turns a negative value into a huge index, so one comparison catches both ends: -1
    // and 5 throw, while 3 (NpcMale) gives "act@npc_male^". Prefixes must keep the order of
    // StateType.
    const auto index = static_cast<size_t>(Type);
    if (index >= Prefixes.size()) {
        throw Error("{} is no DynamicState.StateType.", static_cast<int>(Type));
    }
    return std::string(Prefixes[index]);
}

void RootMotion::Describe(ClassBuilder<RootMotion>& type) {
    type.Property("Position", &RootMotion::Position, Scripted)
        .Method("PoolReset", &RootMotion::PoolReset, Scripted)
        .Method("PoolReuse", &RootMotion::PoolReuse, Scripted)
        .Method("LuaReuse", &RootMotion::LuaReuse, Scripted);
}

void AnimatorPoolReset::Describe(ClassBuilder<AnimatorPoolReset>& type) {
    type.Field("ani", &AnimatorPoolReset::ani, Saved)
        .Method("enableAnimator", &AnimatorPoolReset::enableAnimator, ByName);
}

void DynamicState::Describe(ClassBuilder<DynamicState>& type) {
    BRASK_ENUM(StateType, None, PlayerMale, PlayerFemale, NpcMale, NpcFemale);
    type.Field("Type", &DynamicState::Type, Saved | Scripted).Method("GetPrefix", &DynamicState::GetPrefix, Scripted);
}

void NpcInfo::Describe(ClassBuilder<NpcInfo>& type) {
    type.Field("ID", &NpcInfo::ID, Saved | Scripted)
        .Field("RoleType", &NpcInfo::RoleType, Saved | Scripted)
        .Field("RefreshTime", &NpcInfo::RefreshTime, Saved | Scripted);
}

void CustomAnimationCurve::Describe(ClassBuilder<CustomAnimationCurve>& type) {
    type.Field("curve", &CustomAnimationCurve::curve, Saved | Scripted);
}

void StateMachineChecker::Describe(ClassBuilder<StateMachineChecker>&) {}
