/*
 * Puts the physics below a loader's object to sleep or wakes it, for derived loaders that decide
 * when.
 */
#include "world/streaming/sectors/SectorLoader.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void SectorLoader::LockSelf(bool lockSelf) {
    // Only a change of state goes further, so a loader may call this in every frame without waking
    // or putting to sleep the same bodies again.
    if (lockSelf == locked) {
        return;
    }
    locked = lockSelf;
    for (const Handle<Rigidbody> body : GetGameObject()->GetComponentsInChildren<Rigidbody>()) {
        if (lockSelf) {
            body->Sleep();
        } else {
            body->WakeUp();
        }
    }
    for (const Handle<Collider> collider : GetGameObject()->GetComponentsInChildren<Collider>()) {
        collider->SetEnabled(!lockSelf);
    }
}

void SectorLoader::Describe(ClassBuilder<SectorLoader>& type) {
    type.Field("locked", &SectorLoader::locked, Scripted).Method("Loaded", &SectorLoader::Loaded, Scripted);
}
