#pragma once

#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

/// Marks an effect that an effect box has put on a character.
class EffectBoxFlag : public engine::Behaviour {
    BRASK_CLASS(EffectBoxFlag, engine::Behaviour)
};

/// A trigger volume that puts a copy of `mEffPrefab` on each character of `mLayerMask` that enters it, and takes the
/// effects off again when it leaves. A character gets an effect once in its life, from whichever box it meets first:
/// every box shares one registry of the characters it has seen, which holds only weak references.
class EffectBoxTrigger : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(EffectBoxTrigger, engine::Behaviour)

public:
    /// Whether the registry holds the object; if not, it is registered, and the answer is false.
    static bool HaveWeakObj(engine::Handle<engine::GameObject> obj);

    engine::Handle<engine::GameObject> mEffPrefab;
    int mLayerMask = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    bool Counts(const engine::GameObject& root) const;

    static inline std::vector<engine::Handle<engine::GameObject>> s_received;
};
