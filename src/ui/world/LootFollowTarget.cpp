/*
 * Runs the base class's placing once for each label in the list.
 */
#include "ui/world/LootFollowTarget.h"

using namespace engine;

void LootFollowTarget::LateStep() {
    // Looping over a copy keeps the iteration valid if lootChildren changes during a SetTransform
    // call.
    for (const Handle<Transform>& child : std::vector(lootChildren)) {
        SetTransform(child);
    }
}

void LootFollowTarget::DestroyStep() {
    UIFollowTarget::DestroyStep();
    lootChildren.clear();
}

void LootFollowTarget::Describe(ClassBuilder<LootFollowTarget>& type) {
    type.Field("lootChildren", &LootFollowTarget::lootChildren, Saved)
        .Method("AddChild", &LootFollowTarget::AddChild, Scripted)
        .Method("LateUpdate", &LootFollowTarget::LateStep, Scripted);
}
