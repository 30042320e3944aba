#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"

namespace engine {
class Animation;
class AnimationState;
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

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
    void SaveDefaultSpeed(uint32_t index, engine::Handle<engine::GameObject> obj);
    /// Effects run on their own clocks once shown.
    void playGameObject(uint32_t, engine::Handle<engine::GameObject>, int, float, float, bool, float) {}

private:
    template <class Visit>
    void ForChildren(engine::Handle<engine::GameObject> obj, const char* listKey, bool activeOnly, Visit visit) const;
};

}  // namespace SkillsEditor::Framework
