#pragma once

#include "engine/object/Handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

/// What the scripts' gameplay facade, `PerfTuner`, does with skills and their effects.
class PerfTunerSkills {
public:
    /// Shows or hides the effect registered under the id; nothing for an id without one.
    static void EffectControlSetActive(int id, bool active);
    static void EffectControlDestroy(int id);
    static void EffectSetNoShake(engine::Handle<engine::GameObject> go, bool needShake);
    static void SetDestructibleOutLine(engine::GameObject& go, bool value);
    /// Loads the action clip of every plug-in of the cached skill into the animator's slot of that name.
    static void PreLoadSkillAnimationRes(int skillId, engine::Handle<engine::Animator> animator);
};
