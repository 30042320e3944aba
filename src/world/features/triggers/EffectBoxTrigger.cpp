/*
 * Tracks characters by the root object of the collider that touched the box, so a character with
 * several colliders counts as one. Enter and exit both filter by layer first and then ask the
 * shared registry, whose lookup also registers what it doesn't find. A marker component added to
 * the new effect on entry is what the exit later searches for under the root.
 */
#include "world/features/triggers/EffectBoxTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"

using namespace engine;

bool EffectBoxTrigger::HaveWeakObj(Handle<GameObject> obj) {
    for (const Handle<GameObject> entry : s_received) {
        if (entry && entry == obj) {
            return true;
        }
    }
    // Reuses the last slot whose object is gone, so the list grows only when every entry is alive:
    // with A, gone, B, gone, a new object lands at index 3.
    for (auto entry = s_received.rbegin(); entry != s_received.rend(); ++entry) {
        if (!*entry) {
            *entry = obj;
            return false;
        }
    }
    s_received.push_back(obj);
    return false;
}

void EffectBoxTrigger::Awake() {
    // Zero means no mask was set; a mask saved with the object is kept.
    if (mLayerMask == 0) {
        mLayerMask = Layers::GetMask({"LocalPlayer", "Player", "Monster", "NPC"});
    }
}

bool EffectBoxTrigger::Counts(const GameObject& root) const {
    return (mLayerMask & Layers::Bit(root.Layer())) != 0;
}

void EffectBoxTrigger::OnTriggerEnter(Collider& other) {
    const Handle<GameObject> root = other.GetTransform()->Root()->GetGameObject();
    if (!Counts(*root) || HaveWeakObj(root) || !mEffPrefab) {
        return;
    }
    const Handle<GameObject> effect = Instantiate(mEffPrefab, root->GetTransform());
    effect->GetOrAddComponent<EffectBoxFlag>();
}

void EffectBoxTrigger::OnTriggerExit(Collider& other) {
    const Handle<GameObject> root = other.GetTransform()->Root()->GetGameObject();
    if (!Counts(*root) || !HaveWeakObj(root)) {
        return;
    }
    for (const Handle<EffectBoxFlag> flag : root->GetComponentsInChildren<EffectBoxFlag>(true)) {
        // Destroying one effect at once may take flags nested under it, so each handle is tested
        // first.
        if (flag) {
            DestroyImmediate(flag->GetGameObject());
        }
    }
}

void EffectBoxFlag::Describe(ClassBuilder<EffectBoxFlag>&) {}

void EffectBoxTrigger::Describe(ClassBuilder<EffectBoxTrigger>& type) {
    type.Field("mEffPrefab", &EffectBoxTrigger::mEffPrefab, Saved | Scripted)
        .Field("mLayerMask", &EffectBoxTrigger::mLayerMask, Saved | Scripted)
        .Method("HaveWeakObj", &EffectBoxTrigger::HaveWeakObj, ByName);
}
