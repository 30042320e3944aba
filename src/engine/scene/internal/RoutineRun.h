#pragma once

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

    bool IsRunning() const { return !m_isOver && m_root.m_frame.promise().m_owner.IsAlive(); }
    void Stop();

private:
    friend class RoutinePromise;

    void WaitFor(Wait wait);
    void Enter(const Routine& nested);

    Queue WantedQueue() const;
    bool IsDue() const;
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

    RoutinePromise* m_innermost;
    Wait::Kind m_waitKind = Wait::Kind::NextFrame;
    bool m_isExecuting = false;
    bool m_isOver = false;
    int m_waitFrame = 0;
    double m_wakeTime = 0;
    Routine m_root;
    std::shared_ptr<const void> m_request;
    bool (*m_isRequestDone)(const void*) = nullptr;
};

}  // namespace engine
