/*
 * Controls speed, pausing and playback of animated objects, with one shared runtime each for
 * Animator, Animation and ParticleSystem components. ComplexEffectsRuntime passes a call for a
 * whole effect on to those three, and to the effect's Fx_Delay components, by walking child lists
 * saved with the effect. What has to be remembered between calls, such as component handles,
 * default speeds and the speeds held during a pause, lives in GameObjectValueManager under an
 * index, an object and a key. Default speeds must therefore be saved before they can be scaled or
 * restored, and a resume needs the index its pause was given.
 */
#include "skill/plugins/Runtimes.h"

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/Fx_Delay.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/GameObjectValueManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Child lists and component handles are stored under this index whatever index the caller passes;
// pause speeds go under the caller's own.
constexpr uint32_t kInstanceIndex = 1;

using Objects = std::vector<Handle<GameObject>>;

// The lists of an instance's animated children, saved by the template pool and read on every use of the instance.
const GameObjectValueManager::Key kFxDelayList("GameObject_child_Fx_Delay");
const GameObjectValueManager::Key kAnimatorList("GameObject_child_Animator");
const GameObjectValueManager::Key kAnimationList("GameObject_child_Animation");
const GameObjectValueManager::Key kParticleSystemList("GameObject_child_ParticleSystem");

/// A saved default: under the caller's index, else under the pooled instance's, where the template pool saves them.
Value SavedDefault(uint32_t index, const GameObject& object, std::string_view key) {
    Value value = GameObjectValueManager::GetValue(index, object, key);
    // The second look is for callers with an index of their own: with index 7 and nothing saved
    // there, the value under index 1 is used. For index 1 itself it would only repeat the first.
    if (value.IsEmpty() && index != kInstanceIndex) {
        value = GameObjectValueManager::GetValue(kInstanceIndex, object, key);
    }
    return value;
}

// Searches the object for the component once and keeps the handle in its values. A failed search
// is not stored, so a component added later is still found. A saved value of another type gives an
// empty handle and no new search.
template <class T>
Handle<T> CachedComponent(const GameObject& object, std::string_view key) {
    const Value saved = GameObjectValueManager::GetValue(kInstanceIndex, object, key);
    if (!saved.IsEmpty()) {
        const Handle<T>* component = saved.GetIf<Handle<T>>();
        return component ? *component : Handle<T>();
    }
    const Handle<T> component = object.GetComponent<T>();
    if (component) {
        GameObjectValueManager::Add(kInstanceIndex, object, key, component);
    }
    return component;
}

}  // namespace

// Reads exactly the index given, without the fallback to the instance's values that SavedDefault
// has.
Value IRuntime::GetObjValue(uint32_t index, Handle<GameObject> obj, std::string_view key) const {
    return obj ? GameObjectValueManager::GetValue(index, *obj, key) : Value();
}

// Scales the saved default, not the current speed, so repeated calls do not build up on each
// other. With nothing saved the speed stays as it is.
void IRuntime::SpeedFromSaved(uint32_t index, Handle<GameObject> obj, std::string_view key, float factor) {
    if (!obj) {
        return;
    }
    const Value saved = SavedDefault(index, *obj, key);
    if (!saved.IsEmpty()) {
        Speed(index, obj, saved.As<float>() * factor);
    }
}

AnimatorRuntime& AnimatorRuntime::instance() {
    // Created on first use and never deleted, so the reference stays good even while other static
    // objects are being destroyed at exit. The other runtimes do the same.
    static auto& runtime = *new AnimatorRuntime();
    return runtime;
}

// The index plays no part, as the handle is cached for the instance. isError governs only the
// message about a missing component; a missing object is logged either way.
Handle<Animator> AnimatorRuntime::GetAnimator(uint32_t, Handle<GameObject> obj, bool isError) {
    if (!obj) {
        Common::LogError("[Skill Editor]动画对象未设置！");
        return {};
    }
    const Handle<Animator> animator = CachedComponent<Animator>(*obj, "Animator_animaotr_Obj");
    if (!animator && isError) {
        Common::LogError("[Skill Editor]动画对象未挂载Animator脚本 " + obj->Name());
    }
    return animator;
}

// A result of 0 can mean a stopped animator or none at all, which is why SaveSpeed checks for the
// component first.
float AnimatorRuntime::GetSpeed(uint32_t index, Handle<GameObject> obj) {
    const Handle<Animator> animator = GetAnimator(index, obj, false);
    return animator ? animator->Speed() : 0;
}

void AnimatorRuntime::Speed(uint32_t index, Handle<GameObject> obj, float speed) {
    if (const Handle<Animator> animator = GetAnimator(index, obj, false)) {
        animator->SetSpeed(speed);
    }
}

void AnimatorRuntime::Pause(uint32_t index, Handle<GameObject> obj) {
    if (!obj) {
        return;
    }
    // The speed has to be read before the next line sets it to 0, or there would be nothing to
    // resume with.
    GameObjectValueManager::Add(index, *obj, "Animator_speed_Pause", GetSpeed(index, obj));
    Speed(index, obj, 0);
}

void AnimatorRuntime::Start(uint32_t index, Handle<GameObject> obj) {
    if (!obj) {
        return;
    }
    // The saved value doubles as the mark of a pause: without it, Start leaves the speed alone.
    // Removing it afterwards keeps a second Start from overwriting a speed set in the meantime.
    const Value paused = GameObjectValueManager::GetValue(index, *obj, "Animator_speed_Pause");
    if (!paused.IsEmpty()) {
        Speed(index, obj, paused.As<float>());
        GameObjectValueManager::Remove(index, *obj, "Animator_speed_Pause");
    }
}

void AnimatorRuntime::SpeedDefalutAdd(uint32_t index, Handle<GameObject> obj, float speed) {
    SpeedFromSaved(index, obj, "Animator_speed_Default", speed);
}

// Factor 1 brings back the saved default itself.
void AnimatorRuntime::SpeedValueSetDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    SpeedFromSaved(index, obj, "Animator_speed_Default", 1);
}

void AnimatorRuntime::SaveDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    SaveSpeed(index, obj, "Animator_speed_Default");
}

// Overwrites what the key held with the present speed, so it has to run before the speed is
// changed if the original is wanted.
void AnimatorRuntime::SaveSpeed(uint32_t index, Handle<GameObject> obj, std::string_view key) {
    if (obj && GetAnimator(index, obj, false)) {
        GameObjectValueManager::Add(index, *obj, key, GetSpeed(index, obj));
    }
}

void AnimatorRuntime::SetTrigger(uint32_t index, const std::string& stateName, Handle<GameObject> obj) {
    if (const Handle<Animator> animator = GetAnimator(index, obj, true)) {
        animator->SetTrigger(stateName);
    }
}

// Starts a state from its beginning at time 0. At a later time a non-looping call leaves the state
// alone and a looping one starts it again; moving a state forward is the work of delteTime.
void AnimatorRuntime::Play(uint32_t index, const std::string& stateName, float time, Handle<GameObject> obj, int layer,
                           bool isCrossFade, float crossFadeTime, bool isLoop) {
    const Handle<Animator> animator = GetAnimator(index, obj, true);
    if (!animator) {
        return;
    }
    // A paused animator has speed 0, so it gets its speed back before the state starts. This
    // happens at a later time too, even if nothing is then played.
    if (!GameObjectValueManager::GetValue(index, *obj, "Animator_speed_Pause").IsEmpty()) {
        Start(index, obj);
    }
    const auto playFromStart = [&] {
        if (isCrossFade) {
            animator->CrossFadeInFixedTime(stateName, crossFadeTime, layer);
        } else {
            animator->Play(stateName, layer, 0);
        }
        // Both ways of starting end in an evaluation with no time elapsed, so the state is not
        // moved on from its start here.
        animator->Evaluate(0);
    };
    if (time == 0) {
        playFromStart();
        return;
    }
    if (!isLoop) {
        return;
    }
    // Every state's length reads 0 here, so a looping call with a later time starts the state again.
    const std::string lengthKey = "Animator_animaotr_Length_" + stateName;
    // The key ends in the state's name, so each state has its own entry on the object, and an
    // entry already there is kept.
    if (GameObjectValueManager::GetValue(index, *obj, lengthKey).IsEmpty()) {
        GameObjectValueManager::Add(index, *obj, lengthKey, 0.0f);
    }
    playFromStart();
}

void AnimatorRuntime::PlayFirst(uint32_t index, float, Handle<GameObject> obj, int, bool, float, bool) {
    const Handle<Animator> animator = GetAnimator(index, obj, true);
    if (animator && GetAnimatorFirst(animator).empty()) {
        Common::LogError("[Skill Editor]" + obj->Name() + ": its Animator has no states");
    }
}

// Moves the animator on by the given time until the current state has run through once; then a
// looping call begins the named state again and any other call leaves the animator where it is.
void AnimatorRuntime::delteTime(uint32_t index, const std::string& stateName, float time, Handle<GameObject> obj,
                                int layer, bool isLoop) {
    const Handle<Animator> animator = GetAnimator(index, obj, true);
    if (!animator) {
        return;
    }
    // A negative layer is taken as the first one, since the state query below needs an actual
    // layer.
    layer = layer < 0 ? 0 : layer;
    // Normalized time counts passes through the state: at 0.98 it still advances, at 1.02 it has
    // finished.
    if (animator->GetCurrentAnimatorStateInfo(layer).normalizedTime >= 1) {
        if (!isLoop) {
            return;
        }
        animator->Play(stateName, layer, 0);
        // Whatever time was asked for is dropped on a restart, so the new pass is evaluated at its
        // very start.
        time = 0;
    }
    animator->Evaluate(time);
}

float AnimatorRuntime::GetAnimatorLen(uint32_t index, Handle<GameObject> obj, const std::string& name, int layer) {
    const Handle<Animator> animator = GetAnimator(index, obj, true);
    return animator ? GetStateLength(animator, name, layer) : 0;
}

AnimationRuntime& AnimationRuntime::instance() {
    static auto& runtime = *new AnimationRuntime();
    return runtime;
}

// Works as AnimatorRuntime::GetAnimator does: cached for the instance whatever the index, with a
// missing object always logged and a missing component only on request.
Handle<Animation> AnimationRuntime::GetAnimation(uint32_t, Handle<GameObject> obj, bool isError) {
    if (!obj) {
        Common::LogError("[Skill Editor]动画对象未设置！");
        return {};
    }
    const Handle<Animation> animation = CachedComponent<Animation>(*obj, "Animation_animation_Obj");
    if (!animation && isError) {
        Common::LogError("[Skill Editor]动画对象未挂载Animation脚本");
    }
    return animation;
}

// Finds the playback state of the component's default clip by the clip's name. An Animation's
// speed is kept on that state, so GetSpeed and Speed both go through here; null when the component
// or its clip is missing.
std::shared_ptr<AnimationState> AnimationRuntime::DefaultState(uint32_t index, Handle<GameObject> obj) {
    const Handle<Animation> animation = GetAnimation(index, obj, false);
    if (!animation || !animation->Clip()) {
        return nullptr;
    }
    return animation->GetState(animation->Clip()->Name());
}

Handle<AnimationClip> AnimationRuntime::GetAnimationClip(uint32_t index, Handle<GameObject> obj, bool isError) {
    const Handle<Animation> animation = GetAnimation(index, obj, isError);
    return animation ? animation->Clip() : Handle<AnimationClip>();
}

// The same lookup as DefaultState, except that the caller decides whether a missing component is
// logged.
std::shared_ptr<AnimationState> AnimationRuntime::GetAnimationState(uint32_t index, Handle<GameObject> obj,
                                                                    bool isError) {
    const Handle<Animation> animation = GetAnimation(index, obj, isError);
    if (!animation || !animation->Clip()) {
        return nullptr;
    }
    return animation->GetState(animation->Clip()->Name());
}

float AnimationRuntime::GetSpeed(uint32_t index, Handle<GameObject> obj) {
    const std::shared_ptr<AnimationState> state = DefaultState(index, obj);
    return state ? state->Speed() : 0;
}

// Reaches the default clip's state only; the states of other clips on the component keep their
// speeds.
void AnimationRuntime::Speed(uint32_t index, Handle<GameObject> obj, float speed) {
    if (const std::shared_ptr<AnimationState> state = DefaultState(index, obj)) {
        state->SetSpeed(speed);
    }
}

void AnimationRuntime::Pause(uint32_t index, Handle<GameObject> obj) {
    if (!obj) {
        return;
    }
    // The key differs from the Animator's, so an object carrying both components can be paused by
    // both runtimes without one saved speed replacing the other.
    GameObjectValueManager::Add(index, *obj, "Animation_speed_Pause", GetSpeed(index, obj));
    Speed(index, obj, 0);
}

void AnimationRuntime::Start(uint32_t index, Handle<GameObject> obj) {
    if (!obj) {
        return;
    }
    const Value paused = GameObjectValueManager::GetValue(index, *obj, "Animation_speed_Pause");
    // As for the Animator, an entry under the pause key is what marks the object as paused, and it
    // is used up by the resume.
    if (!paused.IsEmpty()) {
        Speed(index, obj, paused.As<float>());
        GameObjectValueManager::Remove(index, *obj, "Animation_speed_Pause");
    }
}

void AnimationRuntime::SpeedDefalutAdd(uint32_t index, Handle<GameObject> obj, float speed) {
    SpeedFromSaved(index, obj, "Animation_speed_Default", speed);
}

void AnimationRuntime::SpeedValueSetDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    SpeedFromSaved(index, obj, "Animation_speed_Default", 1);
}

void AnimationRuntime::SaveDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    SaveSpeed(index, obj, "Animation_speed_Default");
}

void AnimationRuntime::SaveSpeed(uint32_t index, Handle<GameObject> obj, std::string_view key) {
    if (obj && GetAnimation(index, obj, false)) {
        GameObjectValueManager::Add(index, *obj, key, GetSpeed(index, obj));
    }
}

EffectsRuntime& EffectsRuntime::instance() {
    static auto& runtime = *new EffectsRuntime();
    return runtime;
}

// Looks on the object itself, not below it, and logs nothing when there is no system, unlike the
// lookups of the two animation runtimes.
Handle<ParticleSystem> EffectsRuntime::GetParticleSystem(uint32_t, Handle<GameObject> obj) {
    return obj ? CachedComponent<ParticleSystem>(*obj, "Effects_ParticleSystem_Obj") : Handle<ParticleSystem>();
}

float EffectsRuntime::GetSpeed(uint32_t index, Handle<GameObject> obj) {
    const Handle<ParticleSystem> system = GetParticleSystem(index, obj);
    return system ? system->settings.simulationSpeed : 0;
}

void EffectsRuntime::Speed(uint32_t index, Handle<GameObject> obj, float speed) {
    if (const Handle<ParticleSystem> system = GetParticleSystem(index, obj)) {
        system->settings.simulationSpeed = speed;
    }
}

// The particle system keeps its own paused state, so no speed is saved and simulationSpeed stays
// untouched; a speed set during the pause survives the resume.
void EffectsRuntime::Pause(uint32_t index, Handle<GameObject> obj) {
    if (const Handle<ParticleSystem> system = GetParticleSystem(index, obj)) {
        system->Pause(true);
    }
}

void EffectsRuntime::Start(uint32_t index, Handle<GameObject> obj) {
    const Handle<ParticleSystem> system = GetParticleSystem(index, obj);
    // Only a paused system is played, so a resume does not set off one that was not paused.
    if (system && system->IsPaused()) {
        system->Play(true);
    }
}

void EffectsRuntime::SpeedDefalutAdd(uint32_t index, Handle<GameObject> obj, float speed) {
    SpeedFromSaved(index, obj, "ParticleSystem_speed_Default", speed);
}

void EffectsRuntime::SpeedValueSetDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    SpeedFromSaved(index, obj, "ParticleSystem_speed_Default", 1);
}

void EffectsRuntime::SaveDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    SaveSpeed(index, obj, "ParticleSystem_speed_Default");
}

void EffectsRuntime::SaveSpeed(uint32_t index, Handle<GameObject> obj, std::string_view key) {
    if (obj && GetParticleSystem(index, obj)) {
        GameObjectValueManager::Add(index, *obj, key, GetSpeed(index, obj));
    }
}

// Steps the system on by the given time, so callers pass the time elapsed since the last call, not
// a position.
void EffectsRuntime::Play(uint32_t index, Handle<GameObject> effects, float time, bool isLoop) {
    const Handle<ParticleSystem> system = GetParticleSystem(index, effects);
    if (!system) {
        return;
    }
    // Either side can ask for looping: the caller or the system's own settings.
    const bool loops = isLoop || system->settings.loop;
    // A looping system at the end of its cycle starts over instead of advancing: with a duration
    // of 2 and a cycle time of 2.01 the step is dropped and it is simulated from 0. A system that
    // does not loop keeps being advanced past its duration.
    if (loops && system->CycleTime() >= system->settings.duration) {
        system->Simulate(0, true, true);
    } else {
        system->Simulate(time, true, false);
    }
}

// Here the time is a position counted from the start, not a step: for a system at 1.2, a time of
// 0.5 leads back to 0.5, where Play would go on from 1.2.
void EffectsRuntime::PlayJump(uint32_t index, Handle<GameObject> effects, float time) {
    const Handle<ParticleSystem> system = GetParticleSystem(index, effects);
    if (!system) {
        return;
    }
    // The reset has to come first, as the last call only adds time to wherever the system stands.
    system->Simulate(0, true, true);
    system->SetTime(0);
    system->Simulate(time, true, false);
}

// Fetching the three runtimes creates them if need be. They are never deleted, so the stored
// pointers stay valid for good.
ComplexEffectsRuntime::ComplexEffectsRuntime()
    : _animationRuntime(&AnimationRuntime::instance()),
      _animatiorRuntime(&AnimatorRuntime::instance()),
      _effectsRuntime(&EffectsRuntime::instance()) {}

ComplexEffectsRuntime& ComplexEffectsRuntime::instance() {
    static auto& runtime = *new ComplexEffectsRuntime();
    return runtime;
}

// Finds the object's saved values, then leaves the walk to the overload below; an empty object is
// not an error and visits nothing.
template <class Visit>
void ComplexEffectsRuntime::ForChildren(Handle<GameObject> obj, const GameObjectValueManager::Key& listKey,
                                        bool activeOnly, Visit visit) const {
    if (obj) {
        ForChildren(GameObjectValueManager::FindValues(kInstanceIndex, *obj), listKey, activeOnly, visit);
    }
}

template <class Visit>
void ComplexEffectsRuntime::ForChildren(const GameObjectValueManager::KeyMap* saved,
                                        const GameObjectValueManager::Key& listKey, bool activeOnly,
                                        Visit visit) const {
    // No saved values, no list under the key and a value of another type all end the same way,
    // with no child visited.
    const Value* value = saved ? GameObjectValueManager::FindValue(*saved, listKey) : nullptr;
    const Objects* list = value ? value->GetIf<Objects>() : nullptr;
    if (!list) {
        return;
    }
    // A copy, as a visit may change the values of the object itself.
    const Objects children = *list;
    for (const Handle<GameObject>& child : children) {
        // Empty handles in the list are passed over, so a visit may dereference its child
        // unchecked. activeOnly looks at the child's own flag.
        if (child && (!activeOnly || child->ActiveSelf())) {
            visit(child);
        }
    }
}

namespace {

// Reads the saved handle and never searches the object, so a child whose Fx_Delay was not saved is
// treated as having none.
Handle<SkillsEditor::Fx_Delay> FxDelayOf(const Handle<GameObject>& child) {
    const Value saved = GameObjectValueManager::GetValue(kInstanceIndex, *child, "Fx_Delay_Obj");
    const auto* delay = saved.GetIf<Handle<SkillsEditor::Fx_Delay>>();
    return delay ? *delay : Handle<SkillsEditor::Fx_Delay>();
}

}  // namespace

// Pauses each kind whose m_Is switch is on, for active children only. Objects that an Fx_Delay has
// yet to show need no pause of their own: while it is paused its count stands still and they stay
// hidden.
void ComplexEffectsRuntime::Pause(uint32_t index, Handle<GameObject> obj) {
    if (m_IsFxDelay) {
        ForChildren(obj, kFxDelayList, true, [](const Handle<GameObject>& child) {
            if (const auto delay = FxDelayOf(child)) {
                delay->Pause(true);
            }
        });
    }
    if (m_IsAnimator) {
        ForChildren(obj, kAnimatorList, true,
                    [this, index](const Handle<GameObject>& child) { _animatiorRuntime->Pause(index, child); });
    }
    if (m_IsAnimation) {
        ForChildren(obj, kAnimationList, true,
                    [this, index](const Handle<GameObject>& child) { _animationRuntime->Pause(index, child); });
    }
    if (m_IsEffect) {
        ForChildren(obj, kParticleSystemList, true,
                    [this, index](const Handle<GameObject>& child) { _effectsRuntime->Pause(index, child); });
    }
}

// Takes the same index as Pause, because the animation speeds to go back to were saved under it.
void ComplexEffectsRuntime::Start(uint32_t index, Handle<GameObject> obj) {
    if (m_IsFxDelay) {
        ForChildren(obj, kFxDelayList, true, [](const Handle<GameObject>& child) {
            if (const auto delay = FxDelayOf(child)) {
                delay->Pause(false);
            }
        });
    }
    if (m_IsAnimator) {
        ForChildren(obj, kAnimatorList, true,
                    [this, index](const Handle<GameObject>& child) { _animatiorRuntime->Start(index, child); });
    }
    if (m_IsAnimation) {
        ForChildren(obj, kAnimationList, true,
                    [this, index](const Handle<GameObject>& child) { _animationRuntime->Start(index, child); });
    }
    if (m_IsEffect) {
        ForChildren(obj, kParticleSystemList, true,
                    [this, index](const Handle<GameObject>& child) { _effectsRuntime->Start(index, child); });
    }
}

// Gives all children the same speed, whatever their defaults: children made for 1 and 2 both run
// at 3 after a speed of 3, where SpeedDefalutAdd would give 3 and 6. Inactive children are
// included, so those shown later already have the right speed.
void ComplexEffectsRuntime::Speed(uint32_t index, Handle<GameObject> obj, float speed) {
    if (m_IsFxDelay) {
        ForChildren(obj, kFxDelayList, false, [speed](const Handle<GameObject>& child) {
            if (const auto delay = FxDelayOf(child)) {
                delay->speed = speed;
            }
        });
    }
    if (m_IsAnimator) {
        ForChildren(obj, kAnimatorList, false, [this, index, speed](const Handle<GameObject>& child) {
            _animatiorRuntime->Speed(index, child, speed);
        });
    }
    if (m_IsAnimation) {
        ForChildren(obj, kAnimationList, false, [this, index, speed](const Handle<GameObject>& child) {
            _animationRuntime->Speed(index, child, speed);
        });
    }
    if (m_IsEffect) {
        ForChildren(obj, kParticleSystemList, false, [this, index, speed](const Handle<GameObject>& child) {
            _effectsRuntime->Speed(index, child, speed);
        });
    }
}

void ComplexEffectsRuntime::SpeedDefalutAdd(uint32_t index, Handle<GameObject> obj, float speed) {
    if (m_IsFxDelay) {
        ForChildren(obj, kFxDelayList, false, [speed](const Handle<GameObject>& child) {
            if (const auto delay = FxDelayOf(child)) {
                // A delay has no saved default. The factor is set as its speed outright, as though
                // the default were 1, and shortens the wait accordingly: factor 2 halves it.
                delay->speed = speed;
            }
        });
    }
    if (m_IsAnimator) {
        ForChildren(obj, kAnimatorList, false, [this, index, speed](const Handle<GameObject>& child) {
            _animatiorRuntime->SpeedDefalutAdd(index, child, speed);
        });
    }
    if (m_IsAnimation) {
        ForChildren(obj, kAnimationList, false, [this, index, speed](const Handle<GameObject>& child) {
            _animationRuntime->SpeedDefalutAdd(index, child, speed);
        });
    }
    if (m_IsEffect) {
        ForChildren(obj, kParticleSystemList, false, [this, index, speed](const Handle<GameObject>& child) {
            _effectsRuntime->SpeedDefalutAdd(index, child, speed);
        });
    }
}

void ComplexEffectsRuntime::SpeedValueSetDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    // The lists are stored for the instance, hence the fixed index here, while the caller's index
    // goes on to pick the default speeds.
    SpeedValueSetDefaultSpeedFrom(index, obj ? GameObjectValueManager::FindValues(kInstanceIndex, *obj) : nullptr);
}

// Lets a caller that already holds the object's values skip the lookup. They must be those under
// kInstanceIndex, where the lists are, and must stay valid until the last of the four walks, each
// of which reads them again.
void ComplexEffectsRuntime::SpeedValueSetDefaultSpeedFrom(uint32_t index, const GameObjectValueManager::KeyMap* saved) {
    // Every effect that ends comes here: its lists are found in one look at its values.
    if (!saved) {
        return;
    }
    if (m_IsFxDelay) {
        ForChildren(saved, kFxDelayList, false, [](const Handle<GameObject>& child) {
            if (const auto delay = FxDelayOf(child)) {
                // Matches the base speed of 1 that SpeedDefalutAdd assumes for delays.
                delay->speed = 1;
            }
        });
    }
    if (m_IsAnimator) {
        ForChildren(saved, kAnimatorList, false, [this, index](const Handle<GameObject>& child) {
            _animatiorRuntime->SpeedValueSetDefaultSpeed(index, child);
        });
    }
    if (m_IsAnimation) {
        ForChildren(saved, kAnimationList, false, [this, index](const Handle<GameObject>& child) {
            _animationRuntime->SpeedValueSetDefaultSpeed(index, child);
        });
    }
    if (m_IsEffect) {
        ForChildren(saved, kParticleSystemList, false, [this, index](const Handle<GameObject>& child) {
            _effectsRuntime->SpeedValueSetDefaultSpeed(index, child);
        });
    }
}

// Runs once per object, whatever the index: a later call could find speeds already scaled and
// would save those as the defaults. Speeds saved under kInstanceIndex serve every index through
// SavedDefault; those saved under another index serve only that one.
void ComplexEffectsRuntime::SaveDefaultSpeed(uint32_t index, Handle<GameObject> obj) {
    if (!obj || GameObjectValueManager::GetValueBool(kInstanceIndex, *obj, "GameObject_DefaultSpeed_isSave")) {
        return;
    }
    // Set before the walks and regardless of the switches, so a kind switched off during this call
    // is not saved by a later one either. Delays are left out, as their reset value is fixed.
    GameObjectValueManager::Add(kInstanceIndex, *obj, "GameObject_DefaultSpeed_isSave", true);
    if (m_IsAnimator) {
        ForChildren(obj, kAnimatorList, false, [this, index](const Handle<GameObject>& child) {
            _animatiorRuntime->SaveDefaultSpeed(index, child);
        });
    }
    if (m_IsAnimation) {
        ForChildren(obj, kAnimationList, false, [this, index](const Handle<GameObject>& child) {
            _animationRuntime->SaveDefaultSpeed(index, child);
        });
    }
    if (m_IsEffect) {
        ForChildren(obj, kParticleSystemList, false, [this, index](const Handle<GameObject>& child) {
            _effectsRuntime->SaveDefaultSpeed(index, child);
        });
    }
}

void ComplexEffectsRuntime::_ActiveChildren(Transform& transform, bool isActive) {
    // Only direct children are switched, over a copy of the list so that a change to it during
    // SetActive does not upset the loop.
    for (Transform* child : std::vector<Transform*>(transform.Children().begin(), transform.Children().end())) {
        child->GetGameObject()->SetActive(isActive);
    }
}

// Appends the object and everything below it, each parent ahead of its children and inactive
// objects included. The list is not cleared first.
void ComplexEffectsRuntime::_SaveObject(Handle<GameObject> obj, std::vector<Handle<GameObject>>& list) {
    if (!obj) {
        return;
    }
    list.push_back(obj);
    for (const Transform* child : obj->GetTransform()->Children()) {
        _SaveObject(child->GetGameObject(), list);
    }
}

// Goes down each branch only as far as the first particle system; systems nested below that one
// are not added to the list.
void ComplexEffectsRuntime::_SaveParticleScript(Handle<GameObject> obj, std::vector<Handle<GameObject>>& list) {
    if (!obj) {
        return;
    }
    if (const Handle<ParticleSystem> system = obj->GetComponent<ParticleSystem>()) {
        list.push_back(obj);
        // The key is the one GetParticleSystem reads, so its first use finds the handle without
        // searching.
        GameObjectValueManager::Add(kInstanceIndex, *obj, "Effects_ParticleSystem_Obj", system);
        return;
    }
    for (const Transform* child : obj->GetTransform()->Children()) {
        _SaveParticleScript(child->GetGameObject(), list);
    }
}

// Collects the scripts at and below obj in the values of root, or of obj itself without a root.
// Several objects can so gather their scripts under one root.
void ComplexEffectsRuntime::SaveSkillScriptBase(uint32_t index, Handle<GameObject> obj, Handle<GameObject> root) {
    if (!obj) {
        return;
    }
    GameObject& owner = root ? *root : *obj;
    using Scripts = std::vector<Handle<SkillScriptBase>>;
    // Earlier entries are read back and added to, since storing only the new ones would lose them.
    // Nothing is compared: saving the same object twice lists its scripts twice.
    Value saved = GameObjectValueManager::GetValue(index, owner, SkillScriptBasesKey);
    Scripts scripts = saved.IsEmpty() ? Scripts() : saved.As<Scripts>();
    for (const Handle<SkillScriptBase>& script : obj->GetComponentsInChildren<SkillScriptBase>(true)) {
        scripts.push_back(script);
    }
    GameObjectValueManager::Add(index, owner, SkillScriptBasesKey, scripts);
}

// The strings are the names scripts call by, so they have to keep their spelling even if a method
// is renamed. Play stands for two methods, the second being PlayFirst, which takes no state name.
void AnimatorRuntime::Describe(ClassBuilder<AnimatorRuntime>& type) {
    type.Method("instance", &AnimatorRuntime::instance, Scripted)
        .Method("Speed", &AnimatorRuntime::Speed, Scripted)
        .Method("GetSpeed", &AnimatorRuntime::GetSpeed, Scripted)
        .Method("Pause", &AnimatorRuntime::Pause, Scripted)
        .Method("Start", &AnimatorRuntime::Start, Scripted)
        .Method("Play", &AnimatorRuntime::Play, Scripted)
        .Method("Play", &AnimatorRuntime::PlayFirst, Scripted)
        .Method("delteTime", &AnimatorRuntime::delteTime, Scripted)
        .Method("GetAnimatorLen", &AnimatorRuntime::GetAnimatorLen, Scripted)
        .Method("ResetAnimator", &AnimatorRuntime::ResetAnimator, Scripted)
        .Method("SpeedDefalutAdd", &AnimatorRuntime::SpeedDefalutAdd, Scripted)
        .Method("SpeedValueSetDefaultSpeed", &AnimatorRuntime::SpeedValueSetDefaultSpeed, Scripted)
        .Method("SaveDefaultSpeed", &AnimatorRuntime::SaveDefaultSpeed, Scripted)
        .Method("SaveSpeed", &AnimatorRuntime::SaveSpeed, Scripted)
        .Method("GetObjValue", &AnimatorRuntime::GetObjValue, Scripted)
        .Method("GetAnimator", &AnimatorRuntime::GetAnimator, Scripted)
        .Method("SetTrigger", &AnimatorRuntime::SetTrigger, Scripted)
        .Method("GetAnimatorFirst", &AnimatorRuntime::GetAnimatorFirst, Scripted)
        .Method("GetStateLength", &AnimatorRuntime::GetStateLength, Scripted)
        .Method("GetStateNameLayer", &AnimatorRuntime::GetStateNameLayer, Scripted);
}

void AnimationRuntime::Describe(ClassBuilder<AnimationRuntime>& type) {
    type.Method("instance", &AnimationRuntime::instance, Scripted)
        .Method("Speed", &AnimationRuntime::Speed, Scripted)
        .Method("GetSpeed", &AnimationRuntime::GetSpeed, Scripted)
        .Method("Pause", &AnimationRuntime::Pause, Scripted)
        .Method("Start", &AnimationRuntime::Start, Scripted)
        .Method("SpeedDefalutAdd", &AnimationRuntime::SpeedDefalutAdd, Scripted)
        .Method("SpeedValueSetDefaultSpeed", &AnimationRuntime::SpeedValueSetDefaultSpeed, Scripted)
        .Method("SaveDefaultSpeed", &AnimationRuntime::SaveDefaultSpeed, Scripted)
        .Method("SaveSpeed", &AnimationRuntime::SaveSpeed, Scripted)
        .Method("GetObjValue", &AnimationRuntime::GetObjValue, Scripted)
        .Method("GetAnimation", &AnimationRuntime::GetAnimation, Scripted)
        .Method("GetAnimationClip", &AnimationRuntime::GetAnimationClip, Scripted)
        .Method("GetAnimationState", &AnimationRuntime::GetAnimationState, Scripted)
        .Method("Play", &AnimationRuntime::Play, Scripted)
        .Method("BeginSampling", &AnimationRuntime::BeginSampling, Scripted)
        .Method("EndSampling", &AnimationRuntime::EndSampling, Scripted);
}

void EffectsRuntime::Describe(ClassBuilder<EffectsRuntime>& type) {
    type.Method("instance", &EffectsRuntime::instance, Scripted)
        .Method("Speed", &EffectsRuntime::Speed, Scripted)
        .Method("GetSpeed", &EffectsRuntime::GetSpeed, Scripted)
        .Method("Pause", &EffectsRuntime::Pause, Scripted)
        .Method("Start", &EffectsRuntime::Start, Scripted)
        .Method("Play", &EffectsRuntime::Play, Scripted)
        .Method("PlayJump", &EffectsRuntime::PlayJump, Scripted)
        .Method("SpeedDefalutAdd", &EffectsRuntime::SpeedDefalutAdd, Scripted)
        .Method("SpeedValueSetDefaultSpeed", &EffectsRuntime::SpeedValueSetDefaultSpeed, Scripted)
        .Method("SaveDefaultSpeed", &EffectsRuntime::SaveDefaultSpeed, Scripted)
        .Method("SaveSpeed", &EffectsRuntime::SaveSpeed, Scripted)
        .Method("GetObjValue", &EffectsRuntime::GetObjValue, Scripted)
        .Method("GetParticleSystem", &EffectsRuntime::GetParticleSystem, Scripted);
}

// The switches are open to scripts as fields. They sit on the one shared instance, so a change
// holds for every effect handled afterwards, not for a single call.
void ComplexEffectsRuntime::Describe(ClassBuilder<ComplexEffectsRuntime>& type) {
    type.Method("instance", &ComplexEffectsRuntime::instance, Scripted)
        .Field("m_IsEffect", &ComplexEffectsRuntime::m_IsEffect, Scripted)
        .Field("m_IsFxDelay", &ComplexEffectsRuntime::m_IsFxDelay, Scripted)
        .Field("m_IsAnimator", &ComplexEffectsRuntime::m_IsAnimator, Scripted)
        .Field("m_IsAnimation", &ComplexEffectsRuntime::m_IsAnimation, Scripted)
        .Method("Pause", &ComplexEffectsRuntime::Pause, Scripted)
        .Method("Start", &ComplexEffectsRuntime::Start, Scripted)
        .Method("Speed", &ComplexEffectsRuntime::Speed, Scripted)
        .Method("SpeedDefalutAdd", &ComplexEffectsRuntime::SpeedDefalutAdd, Scripted)
        .Method("SpeedValueSetDefaultSpeed", &ComplexEffectsRuntime::SpeedValueSetDefaultSpeed, Scripted)
        .Method("SaveDefaultSpeed", &ComplexEffectsRuntime::SaveDefaultSpeed, Scripted)
        .Method("SaveSkillScriptBase", &ComplexEffectsRuntime::SaveSkillScriptBase, Scripted)
        .Method("playGameObject", &ComplexEffectsRuntime::playGameObject, Scripted);
}

}  // namespace SkillsEditor::Framework

// Does nothing in the base class, so Update below has no effect for a script without a
// TimeLineUpdate of its own.
void SkillScriptBase::TimeLineUpdate(int, float, float, bool) {}

// Turns the frame callback into a TimeLineUpdate with the current time and the frame's length, so
// a script can keep its work in that one method whether a frame or another caller drives it.
void SkillScriptBase::Update() {
    TimeLineUpdate(-1, engine::Time::Now(), engine::Time::DeltaTime(), false);
}

void SkillScriptBase::Describe(engine::ClassBuilder<SkillScriptBase>& type) {
    type.Method("TimeLineUpdate", &SkillScriptBase::TimeLineUpdate, engine::Scripted);
}

namespace SkillsEditor::Framework {}  // namespace SkillsEditor::Framework
