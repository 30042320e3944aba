#pragma once

#include <exception>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/object/Delegate.h"

namespace engine {

/// The phases of a frame, in order. What the scene does itself has order 0 within its phase.
enum class Phase {
    Input,        ///< Input, and the results that threads and the host have queued.
    Loading,      ///< Scenes and bundles that have become ready.
    Start,        ///< `Start`; new behaviours also get it before the next phase that would call them.
    FixedUpdate,  ///< This phase and the next three run once for each fixed step.
    Physics,
    Contacts,
    FixedRoutines,
    Update,
    Routines,  ///< Routines, then timed calls.
    Tweens,
    Directors,
    Animation,
    LateUpdate,
    Particles,
    Canvas,  ///< Layout, clipping and meshes.
    Render,
    Gui,         ///< `OnGUI`. Immediate-mode drawing wraps it in steps of its own.
    EndOfFrame,  ///< Routines that wait for it.
    Present,
    Destruction,
    Count,
};

/// Runs frames. Higher folders attach their steps to its phases, usually from `RegisterTypes`.
class FrameLoop {
public:
    /// Steps run by `order`, then as they were added. One whose owner has died is dropped.
    static void AddStep(Phase phase, Action<> step, int order = 1);
    static void RemoveStep(Phase phase, const Action<>& step);

    /// Runs a frame that follows the wall clock.
    static void RunFrame();
    /// Runs a frame that advances the clock by exactly this much.
    static void RunFrame(double seconds);

    /// Runs one phase by itself, as a manual physics step does with `Contacts`.
    static void RunPhase(Phase phase);

    /// Destroys all scenes' objects, the kept ones last, so that they are told while everything else still stands.
    static void Shutdown();

    /// For this folder's `RegisterTypes`.
    static void AddSceneSteps();

private:
    static void RunAllPhases();
};

/// Calls `function`, and logs what it throws. `where` names it in the log. Returns false when it threw.
template <class Function>
bool Guarded(std::string_view where, Function&& function) {
    try {
        function();
        return true;
    } catch (const std::exception& error) {
        Log::Exception(error, where);
        return false;
    }
}

}  // namespace engine
