/*
 * Records the default state of a scene object once, as keyed entries in `GameObjectValueManager`:
 * the handles of its animated components, the list of objects that hold them, its local scale and
 * its default speeds. Two classes offer the same entry point. One searches the object's children,
 * the other reads the arrays of the object's effect control and falls back to the search when
 * there is none. Both test the "SaveGameObjectValue" flag first, and `Finish` sets it as the last
 * step, so later calls return at once while the flag stands.
 */
#include "skill/runtime/TRGameObectValueCache.h"

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/Fx_Delay.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/GameObjectValueManager.h"

using namespace engine;
using GameFramework::Battle::Core::EffectManager;

namespace SkillsEditor::Framework {

namespace {

// The guards read the flag under the same index that `Finish` writes it with; if the two differed,
// the guards would not find it and each call would save again.
constexpr uint32_t kInstanceIndex = 1;

/// Stores each component on its object and the list of those objects on the instance.
template <class T>
void SaveKind(GameObject& instance, const std::vector<Handle<T>>& components, const char* componentKey,
              const char* listKey, std::string_view kindName, const GameObject& owner) {
    // With no components the list key is not written at all, so a kind that is absent leaves no
    // empty list behind.
    if (components.empty()) {
        return;
    }
    // Sized up front so that positions match `components`. With three components of which the
    // second is null, the list has three slots, slot 1 stays a null handle, one error is logged
    // and two objects get a component entry.
    std::vector<Handle<GameObject>> objects(components.size());
    for (size_t i = 0; i < components.size(); ++i) {
        const Handle<T>& component = components[i];
        if (!component) {
            Log::Error(std::string(kindName) + owner.Name());
            continue;
        }
        objects[i] = component->GetGameObject();
        GameObjectValueManager::Add(kInstanceIndex, *component->GetGameObject(), componentKey, component);
    }
    GameObjectValueManager::Add(kInstanceIndex, instance, listKey, objects);
}

// The flag goes in last: an exception in an earlier step leaves the object unmarked, and the next
// call saves it again.
void Finish(GameObject& object) {
    GameObjectValueManager::Add(kInstanceIndex, object, "GameObject_localScale", object.GetTransform()->LocalScale());
    ComplexEffectsRuntime::instance().SaveDefaultSpeed(kInstanceIndex, &object);
    GameObjectValueManager::Add(kInstanceIndex, object, "SaveGameObjectValue", true);
}

template <class T>
std::vector<Handle<T>> ActiveBelow(GameObject& object) {
    return object.GetComponentsInChildren<T>(false);
}

}  // namespace

void GameObectValueCache::SaveGameObjectValue(GameObject& object) {
    if (GameObjectValueManager::GetValueBool(kInstanceIndex, object, "SaveGameObjectValue")) {
        return;
    }
    const ComplexEffectsRuntime& runtime = ComplexEffectsRuntime::instance();
    // The runtime's switches are read only at this moment. A kind that is switched off now is
    // skipped, yet the object is still marked as saved, so switching the kind on later adds
    // nothing while the flag stands.
    if (runtime.m_IsAnimator) {
        SaveKind(object, ActiveBelow<Animator>(object), "Animator_animaotr_Obj", "GameObject_child_Animator",
                 "Animator reference is null ", object);
    }
    if (runtime.m_IsFxDelay) {
        SaveKind(object, ActiveBelow<Fx_Delay>(object), "Fx_Delay_Obj", "GameObject_child_Fx_Delay",
                 "FxDelay reference is null ", object);
    }
    if (runtime.m_IsAnimation) {
        SaveKind(object, ActiveBelow<Animation>(object), "Animation_animation_Obj", "GameObject_child_Animation",
                 "Animation reference is null ", object);
    }
    if (runtime.m_IsEffect) {
        SaveKind(object, ActiveBelow<ParticleSystem>(object), "Effects_ParticleSystem_Obj",
                 "GameObject_child_ParticleSystem", "ParticleSystem reference is null ", object);
    }
    Finish(object);
}

void TRGameObectValueCache::SaveGameObjectValue(GameObject& object) {
    if (GameObjectValueManager::GetValueBool(kInstanceIndex, object, "SaveGameObjectValue")) {
        return;
    }
    const Handle<GameFramework::Battle::Core::EffectControl> control =
        EffectManager::GetEffectControl(object.InstanceId());
    if (!control) {
        // The search version calls `Finish` itself, hence the return without a second call.
        GameObectValueCache::SaveGameObjectValue(object);
        return;
    }
    const ComplexEffectsRuntime& runtime = ComplexEffectsRuntime::instance();
    // Used only to name the control's object in error messages; the entries themselves go to
    // `object`.
    const GameObject& owner = *control->GetGameObject();
    if (runtime.m_IsAnimator) {
        SaveKind(object, control->animatorArr, "Animator_animaotr_Obj", "GameObject_child_Animator",
                 "Animator reference is null ", owner);
    }
    if (runtime.m_IsFxDelay) {
        SaveKind(object, control->fxDelayArr, "Fx_Delay_Obj", "GameObject_child_Fx_Delay", "FxDelay reference is null ",
                 owner);
    }
    if (runtime.m_IsAnimation) {
        SaveKind(object, control->animationArr, "Animation_animation_Obj", "GameObject_child_Animation",
                 "Animation reference is null ", owner);
    }
    if (runtime.m_IsEffect) {
        SaveKind(object, control->particleSystemArr, "Effects_ParticleSystem_Obj", "GameObject_child_ParticleSystem",
                 "ParticleSystem reference is null ", owner);
    }
    Finish(object);
}

void GameObectValueCache::Describe(ClassBuilder<GameObectValueCache>& type) {
    type.Method("SaveGameObjectValue", &GameObectValueCache::SaveGameObjectValue, Scripted);
}

void TRGameObectValueCache::Describe(ClassBuilder<TRGameObectValueCache>& type) {
    type.Method("SaveGameObjectValue", &TRGameObectValueCache::SaveGameObjectValue, Scripted);
}

}  // namespace SkillsEditor::Framework
