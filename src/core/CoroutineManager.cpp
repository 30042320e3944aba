/*
 * Starts routines on one of two hosts, a scene-bound one made on demand or the lasting one given
 * to Init, and cancels only those on the latter.
 */
#include "core/CoroutineManager.h"

#include "engine/base/Error.h"

using namespace engine;

RoutineHandle CoroutineManager::StartCoroutine(Routine routine, bool bDestroyWhenLoadLevel) {
    if (bDestroyWhenLoadLevel) {
        // Made on first use, and anew whenever the handle no longer holds a host.
        if (!Private) {
            Private = GameObject::Create("CoroutineManager")->AddComponent<CoroutineBehaviour>();
        }
        return Private->StartRoutine(std::move(routine));
    }
    if (!Main) {
        throw Error("CoroutineManager has no host. Call Init first.");
    }
    return Main->StartRoutine(std::move(routine));
}

void CoroutineManager::CancelCoroutine(const RoutineHandle& routine) {
    if (Main) {
        Main->StopRoutine(routine);
    }
}

void CoroutineBehaviour::Describe(ClassBuilder<CoroutineBehaviour>&) {}
