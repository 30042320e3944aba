#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

/// A started routine, with the routines that it awaits in turn, and what the innermost of them waits for.
class RoutineRun {
public:
    enum class Queue : uint8_t { Frame, FixedStep, EndOfFrame, Count };

    explicit RoutineRun(Routine routine);

    /// Runs the first step, and queues the rest.
    static void Start(const std::shared_ptr<RoutineRun>& run);
    static void ResumeDue(Queue queue);
    static void StopAll();

    bool IsRunning() const;
    void Stop();

private:
    friend class RoutinePromise;

    struct Queued;
    struct RunQueue;
    static RunQueue& QueueOf(Queue queue);

    void WaitFor(Wait::Kind kind);
    void Enter(const Routine& nested);

    Queue WantedQueue() const;
    bool IsDue() const;
    /// The run's only routine while it waits for the next frame and its owner needs no pin: the queue then resumes it
    /// without visiting the run. Otherwise null.
    RoutinePromise* Alone() const;
    /// Resumes the routine that runs alone, and returns true when it waits for the next frame again. Otherwise, or
    /// when its owner has died, takes the run's step as the long path would.
    bool ResumeAlone(RoutinePromise& alone);
    /// Ends the outermost routine whose owner has died. Returns whether there was one.
    bool DropOrphan();
    void Step();
    void Resume(RoutinePromise& promise);
    /// Follows up on resuming `resumed`. Returns whether the run now waits.
    bool HasSuspended(RoutinePromise& resumed);
    /// Resumes until the run waits or is over.
    void Continue();
    void Finish();
    void Return();
    /// Logs what the innermost routine threw, when no routine is left to receive it.
    void LogError();

    RoutinePromise* m_innermost;
    Wait::Kind m_waitKind = Wait::Kind::NextFrame;
    /// Set while the run takes a step, and while another run's step is taken within one of its own. The short path
    /// of `ResumeDue` leaves it alone, as `Stop` also asks whether the run is the one executing.
    bool m_isExecuting = false;
    bool m_isOver = false;
    /// While the run is queued alone, its entry in the queue keeps the frame of its last wait.
    int m_waitFrame = 0;
    double m_waitSeconds = 0;
    double m_wakeTime = 0;
    Routine m_root;
    std::shared_ptr<const void> m_request;
    bool (*m_isRequestDone)(const void*) = nullptr;
    /// What the innermost routine threw, until its caller receives it.
    std::exception_ptr m_error;
};

}  // namespace engine
