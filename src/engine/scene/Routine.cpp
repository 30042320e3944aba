#include "engine/scene/Routine.h"

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/RoutineRun.h"

namespace engine {
namespace {

using Frame = std::coroutine_handle<RoutinePromise>;
using Runs = std::vector<std::shared_ptr<RoutineRun>>;

// Never destroyed: a routine's locals must not be unwound among the destructors of statics.
Runs& RunsIn(RoutineRun::Queue queue) {
    static Runs* const queues = new Runs[static_cast<int>(RoutineRun::Queue::Count)];
    return queues[static_cast<int>(queue)];
}

}  // namespace

RoutineRun::RoutineRun(Routine routine) : m_root(std::move(routine)) {
    if (!m_root.m_frame) {
        throw Error("A routine can be started only once.");
    }
    m_innermost = &m_root.m_frame.promise();
    m_innermost->m_run = this;
}

void RoutineRun::Start(const std::shared_ptr<RoutineRun>& run) {
    run->DropOrphan();
    run->Step();
    if (!run->m_isOver) {
        RunsIn(run->WantedQueue()).push_back(run);
    }
}

void RoutineRun::ResumeDue(Queue queue) {
    Runs& runs = RunsIn(queue);
    bool hasHoles = false;
    const int frameCount = Time::FrameCount();
    for (size_t index = 0, end = runs.size(); index < end; ++index) {
        RoutineRun& run = *runs[index];
        RoutinePromise& innermost = *run.m_innermost;
        // Most runs are a single routine that waits for the next frame, and goes on waiting for it.
        if (run.m_waitKind == Wait::Kind::NextFrame && !run.m_isOver && !innermost.m_caller &&
            innermost.m_owner.IsAlive()) [[likely]] {
            if (run.m_waitFrame == frameCount) {
                continue;
            }
            run.m_isExecuting = true;
            run.Resume(innermost);
            if (!run.m_isOver && run.m_innermost == &innermost && innermost.m_wait.kind == Wait::Kind::NextFrame &&
                !Frame::from_promise(innermost).done()) [[likely]] {
                run.m_waitFrame = frameCount;
                run.m_isExecuting = false;
                continue;
            }
            if (run.HasSuspended(innermost)) {
                run.Finish();
            } else {
                run.Continue();
            }
        } else if (!run.m_isOver && (run.DropOrphan() || run.IsDue())) {
            run.Step();
        }
        if (run.m_isOver) {
            runs[index].reset();
            hasHoles = true;
        } else if (run.WantedQueue() != queue) {
            RunsIn(run.WantedQueue()).push_back(std::move(runs[index]));
            hasHoles = true;
        }
    }
    if (hasHoles) {
        std::erase(runs, nullptr);
    }
}

void RoutineRun::StopAll() {
    for (const Queue queue : {Queue::Frame, Queue::FixedStep, Queue::EndOfFrame}) {
        for (const std::shared_ptr<RoutineRun>& run : std::exchange(RunsIn(queue), {})) {
            run->Stop();
        }
    }
}

void RoutineRun::Stop() {
    m_isOver = true;
    if (!m_isExecuting) {
        const Routine finished = std::move(m_root);
        m_request.reset();
    }
}

void RoutineRun::WaitFor(Wait wait) {
    m_waitKind = wait.kind;
    m_waitFrame = Time::FrameCount();
    if (wait.kind == Wait::Kind::Seconds) {
        m_wakeTime = Time::PreciseNow() + wait.seconds - Time::kTolerance;
    } else if (wait.kind == Wait::Kind::RealSeconds) {
        m_wakeTime = Time::PreciseUnscaledTime() + wait.seconds - Time::kTolerance;
    }
}

void RoutineRun::Enter(const Routine& nested) {
    if (!nested.m_frame) {
        throw Error("A routine can be awaited only once.");
    }
    RoutinePromise& promise = nested.m_frame.promise();
    promise.m_run = this;
    promise.m_caller = std::exchange(m_innermost, &promise);
}

RoutineRun::Queue RoutineRun::WantedQueue() const {
    if (m_waitKind == Wait::Kind::FixedStep) {
        return Queue::FixedStep;
    }
    return m_waitKind == Wait::Kind::EndOfFrame ? Queue::EndOfFrame : Queue::Frame;
}

bool RoutineRun::IsDue() const {
    const bool isLaterFrame = m_waitFrame != Time::FrameCount();
    if (m_waitKind == Wait::Kind::NextFrame) [[likely]] {
        return isLaterFrame;
    }
    switch (m_waitKind) {
        case Wait::Kind::Seconds:
            return isLaterFrame && !(Time::PreciseNow() < m_wakeTime);
        case Wait::Kind::RealSeconds:
            return isLaterFrame && !(Time::PreciseUnscaledTime() < m_wakeTime);
        case Wait::Kind::Request:
            return m_isRequestDone(m_request.get());
        default:
            return true;
    }
}

inline bool RoutineRun::DropOrphan() {
    const RoutinePromise* orphan = nullptr;
    for (const RoutinePromise* promise = m_innermost; promise; promise = promise->m_caller) {
        orphan = promise->m_owner.IsAlive() ? orphan : promise;
    }
    if (orphan) [[unlikely]] {
        // Its frame belongs to its caller, who destroys it on resuming.
        m_innermost = orphan->m_caller;
        m_isOver = !m_innermost;
    }
    return orphan != nullptr;
}

void RoutineRun::Step() {
    m_isExecuting = true;
    Continue();
}

[[gnu::always_inline]] inline void RoutineRun::Resume(RoutinePromise& promise) {
    const auto pin = promise.m_owner.Pin();
    Frame::from_promise(promise).resume();
}

bool RoutineRun::HasSuspended(RoutinePromise& resumed) {
    if (Frame::from_promise(resumed).done()) {
        Return();
    } else if (m_innermost == &resumed) {
        WaitFor(resumed.m_wait);
        return true;
    }
    if (!m_isOver) {
        DropOrphan();
    }
    return false;
}

void RoutineRun::Continue() {
    while (!m_isOver) {
        RoutinePromise& promise = *m_innermost;
        Resume(promise);
        if (HasSuspended(promise)) {
            break;
        }
    }
    Finish();
}

void RoutineRun::Finish() {
    m_isExecuting = false;
    if (m_isOver) {
        Stop();
    }
}

void RoutineRun::Return() {
    const std::exception_ptr error = m_innermost->m_error;
    m_innermost = m_innermost->m_caller;
    m_isOver = m_isOver || !m_innermost;
    if (error && m_isOver) {
        Guarded("a routine", [&error] { std::rethrow_exception(error); });
    }
}

void RoutinePromise::Nested::await_resume() const {
    if (const std::exception_ptr& error = routine.m_frame.promise().m_error) {
        std::rethrow_exception(error);
    }
}

RoutinePromise::Nested RoutinePromise::await_transform(Routine routine) {
    m_run->Enter(routine);
    return {{}, std::move(routine)};
}

RoutinePromise::Pause RoutinePromise::await_transform(const RoutineHandle& other) {
    return AwaitRequest(other.m_run, [](const void* run) { return !detail::At<RoutineRun>(run).IsRunning(); });
}

RoutinePromise::Pause RoutinePromise::AwaitRequest(std::shared_ptr<const void> request, bool (*isDone)(const void*)) {
    if (!request || isDone(request.get())) {
        return {{}, true};
    }
    m_wait = {Wait::Kind::Request};
    m_run->m_request = std::move(request);
    m_run->m_isRequestDone = isDone;
    return {{}, false, &m_run->m_request};
}

bool RoutineHandle::IsRunning() const {
    return m_run && m_run->IsRunning();
}

void RoutineHandle::Stop() const {
    // The copy keeps the run alive should this handle live in the routine's own frame.
    if (const std::shared_ptr<RoutineRun> run = m_run) {
        run->Stop();
    }
}

RoutineHandle StartDetachedRoutine(Routine routine) {
    const auto run = std::make_shared<RoutineRun>(std::move(routine));
    RoutineRun::Start(run);
    return RoutineHandle(run);
}

void RoutineHandle::Describe(ClassBuilder<RoutineHandle>& type) {
    type.Property("isRunning", &RoutineHandle::IsRunning, Scripted).Method("Stop", &RoutineHandle::Stop, Scripted);
}

}  // namespace engine
