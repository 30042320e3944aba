#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "engine/scene/Behaviour.h"
#include "skill/runtime/GameObjectValueManager.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

/// The base of the scripts that sit on effect objects. Every frame it is called with frame -1, the time since start-up,
/// the frame time and no jump; nothing calls it with skill frames.
class SkillScriptBase : public engine::Behaviour {
    BRASK_CLASS(SkillScriptBase, engine::Behaviour)

public:
    virtual void TimeLineUpdate(int frame, float time, float deltaTime, bool isJump);

protected:
    void Update() override;
};

namespace SkillsEditor::Framework {

/// Speed, pause and restart of one kind of animated component of a scene object. What a runtime remembers (the
/// component, default speeds, the speed before a pause) it saves per object in `GameObjectValueManager`, so the
/// runtimes themselves hold nothing per object.
class IRuntime {
public:
    virtual ~IRuntime() = default;

    virtual void SpeedDefalutAdd(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) = 0;
    virtual void Speed(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) = 0;
    virtual void Pause(uint32_t index, engine::Handle<engine::GameObject> obj) = 0;
    virtual void Start(uint32_t index, engine::Handle<engine::GameObject> obj) = 0;
    virtual float GetSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) = 0;
    virtual void SpeedValueSetDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) = 0;
    virtual void SaveDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) = 0;
    virtual void SaveSpeed(uint32_t index, engine::Handle<engine::GameObject> obj, std::string_view key) = 0;

    /// The saved value, or empty.
    engine::Value GetObjValue(uint32_t index, engine::Handle<engine::GameObject> obj, std::string_view key) const;

protected:
    /// Sets the speed to a saved one, when there is one.
    void SpeedFromSaved(uint32_t index, engine::Handle<engine::GameObject> obj, std::string_view key, float factor);
};

class AnimatorRuntime : public IRuntime {
    BRASK_CLASS(AnimatorRuntime)

public:
    static AnimatorRuntime& instance();

    engine::Handle<engine::Animator> GetAnimator(uint32_t index, engine::Handle<engine::GameObject> obj, bool isError);
    void SpeedDefalutAdd(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) override;
    void Speed(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) override;
    void Pause(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void Start(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    float GetSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SpeedValueSetDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SaveDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SaveSpeed(uint32_t index, engine::Handle<engine::GameObject> obj, std::string_view key) override;
    void SetTrigger(uint32_t index, const std::string& stateName, engine::Handle<engine::GameObject> obj);
    void Play(uint32_t index, const std::string& stateName, float time, engine::Handle<engine::GameObject> obj,
              int layer, bool isCrossFade, float crossFadeTime, bool isLoop);
    /// Without a state: the component has no first state to name, so this reports it and plays nothing.
    void PlayFirst(uint32_t index, float time, engine::Handle<engine::GameObject> obj, int layer, bool isCrossFade,
                   float crossFadeTime, bool isLoop);
    /// Steps the component by `time`, first restarting a looping state that has come to its end.
    void delteTime(uint32_t index, const std::string& stateName, float time, engine::Handle<engine::GameObject> obj,
                   int layer, bool isLoop);
    /// The name of the component's first state. The controllers carry no order of states, so there is none.
    static std::string GetAnimatorFirst(engine::Handle<engine::Animator>) { return {}; }
    static float GetStateLength(engine::Handle<engine::Animator>, const std::string&, int) { return 0; }
    float GetAnimatorLen(uint32_t index, engine::Handle<engine::GameObject> obj, const std::string& name, int layer);
    static int GetStateNameLayer(engine::Handle<engine::Animator>, const std::string&) { return 0; }
    static void ResetAnimator(engine::Handle<engine::Animator>) {}
};

class AnimationRuntime : public IRuntime {
    BRASK_CLASS(AnimationRuntime)

public:
    static AnimationRuntime& instance();

    engine::Handle<engine::Animation> GetAnimation(uint32_t index, engine::Handle<engine::GameObject> obj,
                                                   bool isError);
    void SpeedDefalutAdd(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) override;
    void Speed(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) override;
    void Pause(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void Start(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    float GetSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SpeedValueSetDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SaveDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SaveSpeed(uint32_t index, engine::Handle<engine::GameObject> obj, std::string_view key) override;
    /// The default clip, or null.
    engine::Handle<engine::AnimationClip> GetAnimationClip(uint32_t index, engine::Handle<engine::GameObject> obj,
                                                           bool isError);
    std::shared_ptr<engine::AnimationState> GetAnimationState(uint32_t index, engine::Handle<engine::GameObject> obj,
                                                              bool isError);
    /// The tooling's sampling hooks, which the game does not need.
    void Play(uint32_t, float, engine::Handle<engine::GameObject>) {}
    void BeginSampling() {}
    void EndSampling() {}

private:
    std::shared_ptr<engine::AnimationState> DefaultState(uint32_t index, engine::Handle<engine::GameObject> obj);
};

class EffectsRuntime : public IRuntime {
    BRASK_CLASS(EffectsRuntime)

public:
    static EffectsRuntime& instance();

    engine::Handle<engine::ParticleSystem> GetParticleSystem(uint32_t index, engine::Handle<engine::GameObject> obj);
    void SpeedDefalutAdd(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) override;
    void Speed(uint32_t index, engine::Handle<engine::GameObject> obj, float speed) override;
    void Pause(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void Start(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    float GetSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SpeedValueSetDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SaveDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj) override;
    void SaveSpeed(uint32_t index, engine::Handle<engine::GameObject> obj, std::string_view key) override;
    void Play(uint32_t index, engine::Handle<engine::GameObject> effects, float time, bool isLoop);
    /// Restarts the effect and runs it to `time`.
    void PlayJump(uint32_t index, engine::Handle<engine::GameObject> effects, float time);
};

/// Applies the runtimes to every animated child of an effect object, through the child lists that the template
/// pool saved on the instance.
class ComplexEffectsRuntime {
    BRASK_CLASS(ComplexEffectsRuntime)

public:
    ComplexEffectsRuntime();
    static ComplexEffectsRuntime& instance();

    bool m_IsEffect = true;
    bool m_IsFxDelay = true;
    bool m_IsAnimator = true;
    bool m_IsAnimation = true;
    static constexpr const char* SkillScriptBasesKey = "ComplexEffectsRuntime_SkillScriptBases";

    void Pause(uint32_t index, engine::Handle<engine::GameObject> obj);
    void Start(uint32_t index, engine::Handle<engine::GameObject> obj);
    void Speed(uint32_t index, engine::Handle<engine::GameObject> obj, float speed);
    void SpeedDefalutAdd(uint32_t index, engine::Handle<engine::GameObject> obj, float speed);
    void SpeedValueSetDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj);
    /// The same for a caller that has looked up the instance's saved values already
    /// (`GameObjectValueManager::FindValues` with the pooled instance's index).
    void SpeedValueSetDefaultSpeedFrom(uint32_t index, const GameObjectValueManager::KeyMap* saved);
    void SaveDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj);
    /// Effects run on their own clocks once shown.
    void playGameObject(uint32_t, engine::Handle<engine::GameObject>, int, float, float, bool, float) {}
    static void _ActiveChildren(engine::Transform& transform, bool isActive);
    /// The object, then every descendant, depth first.
    static void _SaveObject(engine::Handle<engine::GameObject> obj,
                            std::vector<engine::Handle<engine::GameObject>>& list);
    /// The objects with a particle system, depth first, not below one that has one; each system is saved on its object.
    static void _SaveParticleScript(engine::Handle<engine::GameObject> obj,
                                    std::vector<engine::Handle<engine::GameObject>>& list);
    /// Collects the effect scripts at and below `obj` into the list saved on `root` (on `obj` without a root).
    void SaveSkillScriptBase(uint32_t index, engine::Handle<engine::GameObject> obj,
                             engine::Handle<engine::GameObject> root);

private:
    AnimationRuntime* _animationRuntime;
    AnimatorRuntime* _animatiorRuntime;
    EffectsRuntime* _effectsRuntime;

    template <class Visit>
    void ForChildren(engine::Handle<engine::GameObject> obj, const GameObjectValueManager::Key& listKey,
                     bool activeOnly, Visit visit) const;
    /// The same over the saved values of the instance, looked up once for several lists.
    template <class Visit>
    void ForChildren(const GameObjectValueManager::KeyMap* saved, const GameObjectValueManager::Key& listKey,
                     bool activeOnly, Visit visit) const;
};

}  // namespace SkillsEditor::Framework
