/*
 * Holds a sorted list of steps for each phase and runs a frame by walking the phases in their
 * declared order. Adding or removing a step builds a new list and swaps it in. The fixed phases
 * repeat within a frame as often as the clock asks, possibly not at all, and destroyed objects are
 * freed once the last phase is over.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <array>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/internal/BehaviourLists.h"
#include "engine/scene/internal/DestroyQueue.h"
#include "engine/scene/internal/RoutineRun.h"
#include "engine/scene/internal/TimedCalls.h"

namespace engine {
namespace {

struct Step {
    Action<> run;
    int order;
};

/// Replaced, never changed, so that a phase in progress keeps its own list.
using Steps = std::shared_ptr<const std::vector<Step>>;

Steps& StepsOf(Phase phase) {
    static auto& phases = *new std::array<Steps, static_cast<int>(Phase::Count)>;
    return phases.at(static_cast<int>(phase));
}

/// The phase's steps whose owners still live, without `unwanted`.
std::vector<Step> LivingSteps(Phase phase, const Action<>& unwanted = {}) {
    std::vector<Step> steps = StepsOf(phase) ? *StepsOf(phase) : std::vector<Step>();
    std::erase_if(steps, [&](const Step& step) { return !step.run || step.run == unwanted; });
    return steps;
}

void RunPhases(Phase first, Phase last) {
    for (int phase = static_cast<int>(first); phase <= static_cast<int>(last); ++phase) {
        FrameLoop::RunPhase(static_cast<Phase>(phase));
    }
}

}  // namespace

void FrameLoop::AddStep(Phase phase, Action<> step, int order) {
    std::vector<Step> steps = LivingSteps(phase);
    // The upper bound lies behind equal orders: with 0, 1, 1, 2 in the list, a new 1 goes in just
    // before the 2.
    steps.insert(std::ranges::upper_bound(steps, order, {}, &Step::order), {std::move(step), order});
    StepsOf(phase) = std::make_shared<const std::vector<Step>>(std::move(steps));
}

void FrameLoop::RemoveStep(Phase phase, const Action<>& step) {
    StepsOf(phase) = std::make_shared<const std::vector<Step>>(LivingSteps(phase, step));
}

void FrameLoop::AddSceneSteps() {
    using Queue = RoutineRun::Queue;
    // Routines has two entries of equal order, so their places here decide that routines resume
    // before timed calls run.
    const std::pair<Phase, void (*)()> steps[] = {
        {Phase::Input, &MainThread::RunPosted},
        {Phase::Loading, &SceneManager::RunOperations},
        {Phase::Start, &BehaviourLists::RunStart},
        {Phase::FixedUpdate, &BehaviourLists::RunFixedUpdate},
        {Phase::FixedRoutines, [] { RoutineRun::ResumeDue(Queue::FixedStep); }},
        {Phase::Update, &BehaviourLists::RunUpdate},
        {Phase::Routines, [] { RoutineRun::ResumeDue(Queue::Frame); }},
        {Phase::Routines, &TimedCalls::RunDue},
        {Phase::LateUpdate, &BehaviourLists::RunLateUpdate},
        {Phase::Gui, &BehaviourLists::RunGui},
        {Phase::EndOfFrame, [] { RoutineRun::ResumeDue(Queue::EndOfFrame); }},
        {Phase::Destruction, &DestroyDueObjects},
    };
    for (const auto& [phase, step] : steps) {
        AddStep(phase, step, 0);
    }
}

void FrameLoop::RunPhase(Phase phase) {
    // This copy of the pointer keeps the list alive if a step adds or removes steps of its own
    // phase; such a change shows from the phase's next run.
    if (const Steps steps = StepsOf(phase)) {
        for (const Step& step : *steps) {
            Guarded("a step of the frame", step.run);
        }
    }
}

void FrameLoop::RunFrame() {
    Time::BeginFrame(-1);
    RunAllPhases();
}

void FrameLoop::RunFrame(double seconds) {
    // Written as a negation so that NaN is refused too, while 0 passes. Callers therefore cannot
    // pass the -1 that the wall-clock overload uses.
    if (!(seconds >= 0)) {
        throw Error("A frame cannot last {} seconds.", seconds);
    }
    Time::BeginFrame(seconds);
    RunAllPhases();
}

void FrameLoop::RunAllPhases() {
    RunPhases(Phase::Input, Phase::Start);
    while (Time::NextFixedStep()) {
        RunPhases(Phase::FixedUpdate, Phase::FixedRoutines);
    }
    RunPhases(Phase::Update, Phase::Destruction);
    FreeDestroyedObjects();
}

void FrameLoop::Shutdown() {
    SceneManager::Shutdown();
    RoutineRun::StopAll();
    // Taking the scenes down may itself queue objects, so this phase runs once more before memory
    // is freed.
    RunPhase(Phase::Destruction);
    FreeDestroyedObjects();
}

}  // namespace engine
