#pragma once

#include "engine/scene/Behaviour.h"

/// The scene-bound host of `CoroutineManager`'s routines.
class CoroutineBehaviour : public engine::Behaviour {
    BRASK_CLASS(CoroutineBehaviour, engine::Behaviour)
};

/// Hosts routines for code that has no component of its own.
class CoroutineManager {
public:
    static void Init(engine::Handle<engine::Behaviour> main) { Main = main; }

    /// With `bDestroyWhenLoadLevel` the routine ends at the next scene load. Without, it throws before `Init`.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine, bool bDestroyWhenLoadLevel = false);
    /// Leaves a scene-bound routine running.
    static void CancelCoroutine(const engine::RoutineHandle& routine);

private:
    static inline engine::Handle<engine::Behaviour> Main;
    static inline engine::Handle<CoroutineBehaviour> Private;
};
