#include "engine/scene/Routine.h"

#include <new>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/RoutineRun.h"

namespace engine {

using Frame = std::coroutine_handle<RoutinePromise>;

struct RoutineRun::Queued {
    std::shared_ptr<RoutineRun> run;
    /// `run->Alone()` as the run was queued or last stepped, and the frame in which that was.
    RoutinePromise* alone;
    int waitFrame;
};

struct RoutineRun::RunQueue {
    std::vector<Queued> runs;
    /// While `s_stopCount` has this value, no run that the queue holds alone is over.
    uint64_t checkedStops = 0;
};

// Never destroyed: a routine's locals must not be unwound among the destructors of statics.
RoutineRun::RunQueue& RoutineRun::QueueOf(Queue queue) {
    static RunQueue* const queues = new RunQueue[static_cast<int>(Queue::Count)];
    return queues[static_cast<int>(queue)];
}

namespace {

/// The run whose routine is executing now; null between steps.
constinit RoutineRun* s_running = nullptr;
/// Counts the runs stopped by anyone. While it stays put, a queue need not ask each run whether it is over.
constinit uint64_t s_stopCount = 0;

/// Free lists of frames by their size in cache lines. A routine's frame is small, and most of its resumptions touch
/// only the first line: whole lines, given out in order, keep a queue's frames dense.
class FramePool {
public:
    static bool Serves(size_t size) { return size <= kLargest && !__has_feature(address_sanitizer); }

    void* Take(size_t size) {
        Block*& first = m_free[IndexOf(size)];
        if (!first) [[unlikely]] {
            Refill(first, IndexOf(size) * kLine);
        }
        return std::exchange(first, first->next);
    }

    void Give(void* frame, size_t size) {
        Block*& first = m_free[IndexOf(size)];
        first = new (frame) Block{first};
    }

private:
    static constexpr size_t kLine = 64;
    static constexpr size_t kLargest = 8 * kLine;
    static constexpr size_t kChunk = 16 << 10;

    struct Block {
        Block* next;
    };

    static size_t IndexOf(size_t size) { return (size + kLine - 1) / kLine; }

    // Chunks are never given back, as frames of one size come and go.
    static void Refill(Block*& first, size_t size) {
        auto* chunk = static_cast<std::byte*>(::operator new(kChunk, std::align_val_t{kLine}));
        for (size_t block = kChunk / size; block > 0; --block) {
            first = new (chunk + (block - 1) * size) Block{first};
        }
    }

    Block* m_free[kLargest / kLine + 1] = {};
};

// Per thread, as a routine may be made, though not run, away from the main thread.
constinit thread_local FramePool t_frames;

}  // namespace

void* RoutinePromise::operator new(size_t size) {
    return FramePool::Serves(size) ? t_frames.Take(size) : ::operator new(size);
}

void RoutinePromise::operator delete(void* frame, size_t size) {
    if (FramePool::Serves(size)) {
        t_frames.Give(frame, size);
    } else {
        ::operator delete(frame);
    }
}

RoutineRun::RoutineRun(Routine routine) : m_root(std::move(routine)) {
    if (!m_root.m_frame) {
        throw Error("A routine can be started only once.");
    }
    m_innermost = &m_root.m_frame.promise();
}

void RoutineRun::Start(const std::shared_ptr<RoutineRun>& run) {
    run->DropOrphan();
    run->Step();
    if (!run->m_isOver) {
        QueueOf(run->WantedQueue()).runs.push_back({run, run->Alone(), run->m_waitFrame});
    }
}

[[gnu::always_inline]] inline bool RoutineRun::ResumeAlone(RoutinePromise& alone) {
    if (!alone.IsOwnerObjectAlive()) [[unlikely]] {
        DropOrphan();
        Step();
        return false;
    }
    const uint64_t stops = s_stopCount;
    RoutineRun* const outer = std::exchange(s_running, this);
    Frame::from_promise(alone).resume();
    s_running = outer;
    if (s_stopCount == stops && alone.m_waitKind == Wait::Kind::NextFrame && !Frame::from_promise(alone).done())
        [[likely]] {
        return true;
    }
    m_isExecuting = true;
    if (HasSuspended(alone)) {
        Finish();
    } else {
        Continue();
    }
    return false;
}

void RoutineRun::ResumeDue(Queue queue) {
    RunQueue& queued = QueueOf(queue);
    std::vector<Queued>& runs = queued.runs;
    RoutineRun* const outer = s_running;
    const bool wasOuterExecuting = outer && std::exchange(outer->m_isExecuting, true);
    const uint64_t checkedStops = queued.checkedStops;
    const uint64_t stopsBefore = s_stopCount;
    const int frameCount = Time::FrameCount();
    bool hasHoles = false;
    for (size_t index = 0, end = runs.size(); index < end; ++index) {
        RoutineRun& run = *runs[index].run;
        // Most runs are a single routine that waits for the next frame, and goes on waiting for it. Such a run is
        // resumed from its entry and its frame, without a visit to the run, while no run anywhere has been stopped
        // since the queue last asked each whether it is over.
        if (RoutinePromise* const alone = runs[index].alone; alone && (s_stopCount == checkedStops || !run.m_isOver))
            [[likely]] {
            if (runs[index].waitFrame == frameCount) {
                continue;
            }
            if (run.ResumeAlone(*alone)) [[likely]] {
                runs[index].waitFrame = frameCount;
                continue;
            }
        } else if (!run.m_isOver && (run.DropOrphan() || run.IsDue())) {
            run.Step();
        }
        // The step may have started routines, which moves the entries.
        Queued& entry = runs[index];
        if (run.m_isOver) {
            entry.run.reset();
            hasHoles = true;
        } else if (run.WantedQueue() != queue) {
            QueueOf(run.WantedQueue()).runs.push_back({std::move(entry.run), run.Alone(), run.m_waitFrame});
            hasHoles = true;
        } else {
            entry.alone = run.Alone();
            entry.waitFrame = run.m_waitFrame;
        }
    }
    if (hasHoles) {
        std::erase_if(runs, [](const Queued& entry) { return !entry.run; });
    }
    // Each run was asked, unless one was stopped after its turn.
    if (s_stopCount == stopsBefore) {
        queued.checkedStops = s_stopCount;
    }
    if (outer) {
        outer->m_isExecuting = wasOuterExecuting;
    }
}

void RoutineRun::StopAll() {
    for (const Queue queue : {Queue::Frame, Queue::FixedStep, Queue::EndOfFrame}) {
        for (const Queued& entry : std::exchange(QueueOf(queue).runs, {})) {
            entry.run->Stop();
        }
    }
}

bool RoutineRun::IsRunning() const {
    return !m_isOver && m_root.m_frame.promise().IsOwnerAlive();
}

void RoutineRun::Stop() {
    s_stopCount += m_isOver ? 0 : 1;
    m_isOver = true;
    if (!m_isExecuting && s_running != this) {
        const Routine finished = std::move(m_root);
        m_request.reset();
    }
}

void RoutineRun::WaitFor(Wait::Kind kind) {
    m_waitKind = kind;
    m_waitFrame = Time::FrameCount();
    if (kind == Wait::Kind::Seconds) {
        m_wakeTime = Time::PreciseNow() + m_waitSeconds - Time::kTolerance;
    } else if (kind == Wait::Kind::RealSeconds) {
        m_wakeTime = Time::PreciseUnscaledTime() + m_waitSeconds - Time::kTolerance;
    }
}

void RoutineRun::Enter(const Routine& nested) {
    if (!nested.m_frame) {
        throw Error("A routine can be awaited only once.");
    }
    RoutinePromise& promise = nested.m_frame.promise();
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

RoutinePromise* RoutineRun::Alone() const {
    if (m_isOver || m_waitKind != Wait::Kind::NextFrame) {
        return nullptr;
    }
    RoutinePromise& root = m_root.m_frame.promise();
    return m_innermost == &root && !root.m_sharedOwner ? &root : nullptr;
}

bool RoutineRun::DropOrphan() {
    const RoutinePromise* orphan = nullptr;
    for (const RoutinePromise* promise = m_innermost; promise; promise = promise->m_caller) {
        orphan = promise->IsOwnerAlive() ? orphan : promise;
    }
    if (orphan) [[unlikely]] {
        // Its frame belongs to its caller, who destroys it on resuming.
        m_innermost = orphan->m_caller;
        m_isOver = !m_innermost;
        // What a routine threw was for the innermost, which is among the dropped.
        LogError();
    }
    return orphan != nullptr;
}

void RoutineRun::Step() {
    RoutineRun* const outer = s_running;
    const bool wasOuterExecuting = outer && std::exchange(outer->m_isExecuting, true);
    m_isExecuting = true;
    Continue();
    if (outer) {
        outer->m_isExecuting = wasOuterExecuting;
    }
}

[[gnu::always_inline]] inline void RoutineRun::Resume(RoutinePromise& promise) {
    const auto pin = promise.m_sharedOwner ? promise.m_sharedOwner->Pin() : nullptr;
    RoutineRun* const outer = std::exchange(s_running, this);
    Frame::from_promise(promise).resume();
    s_running = outer;
}

bool RoutineRun::HasSuspended(RoutinePromise& resumed) {
    if (Frame::from_promise(resumed).done()) {
        Return();
    } else if (m_innermost == &resumed) {
        WaitFor(resumed.m_waitKind);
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
    m_innermost = m_innermost->m_caller;
    m_isOver = m_isOver || !m_innermost;
    if (m_isOver) {
        LogError();
    }
}

void RoutineRun::LogError() {
    if (const std::exception_ptr error = std::exchange(m_error, {})) {
        Guarded("a routine", [&error] { std::rethrow_exception(error); });
    }
}

void RoutinePromise::unhandled_exception() {
    s_running->m_error = std::current_exception();
}

void RoutinePromise::NoteSeconds(double seconds) {
    s_running->m_waitSeconds = seconds;
}

void RoutinePromise::Nested::await_resume() const {
    if (const std::exception_ptr error = std::exchange(s_running->m_error, {})) {
        std::rethrow_exception(error);
    }
}

RoutinePromise::Nested RoutinePromise::await_transform(Routine routine) {
    s_running->Enter(routine);
    m_waitKind = Wait::Kind::Routine;
    return {{}, std::move(routine)};
}

RoutinePromise::Pause RoutinePromise::await_transform(const RoutineHandle& other) {
    return AwaitRequest(other.m_run, [](const void* run) { return !detail::At<RoutineRun>(run).IsRunning(); });
}

RoutinePromise::Pause RoutinePromise::AwaitRequest(std::shared_ptr<const void> request, bool (*isDone)(const void*)) {
    if (!request || isDone(request.get())) {
        return {{}, true};
    }
    m_waitKind = Wait::Kind::Request;
    s_running->m_request = std::move(request);
    s_running->m_isRequestDone = isDone;
    return {{}, false, &s_running->m_request};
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
