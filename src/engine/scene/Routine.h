#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/object/ClassBuilder.h"

namespace engine {

class RoutineRun;

/// What a routine waits for.
struct Wait {
    /// `Routine` is for a routine that awaits another, and is not a `Wait` of its own.
    enum class Kind : uint8_t { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Request, Routine };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
};

constexpr Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}
/// Scaled time. Like `RealSeconds`, it waits for one frame at least.
constexpr Wait Seconds(double seconds) {
    return {Wait::Kind::Seconds, seconds};
}
constexpr Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
/// After rendering, while the frame's picture can still be read.
constexpr Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
constexpr Wait FixedStep() {
    return {Wait::Kind::FixedStep};
}

/// Refers to a started routine. An empty or finished one is harmless.
class RoutineHandle {
    BRASK_RECORD(RoutineHandle)

public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineRun> run) : m_run(std::move(run)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// A routine that stops itself goes on to its next suspension, and is destroyed there.
    void Stop() const;

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutinePromise;
    std::shared_ptr<RoutineRun> m_run;
};

class RoutinePromise;

/// A coroutine that the frame loop steps. Start it with `Behaviour::StartRoutine`, or `co_await` it from another.
///
/// It may `co_await` a `Wait`, another `Routine` (whose exception passes on), a `RoutineHandle`, or a `std::shared_ptr`
/// to anything with `IsDone()`, which does not suspend when it is null or already done.
/// A member routine of something `Ownable` ends when that dies, whoever hosts it; one that awaited it then goes on.
/// Take parameters by value, and keep no pointer, reference or view to an object across a `co_await`.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_frame) {
            m_frame.destroy();
        }
    }

private:
    friend class RoutinePromise;
    friend class RoutineRun;
    explicit Routine(std::coroutine_handle<RoutinePromise> frame) : m_frame(frame) {}

    std::coroutine_handle<RoutinePromise> m_frame;
};

/// The compiler's side of a `Routine`.
class RoutinePromise {
public:
    RoutinePromise() = default;

    /// For a member routine the first argument is `*this`.
    template <Ownable Self, class... Rest>
    explicit RoutinePromise(const Self& self, const Rest&...) {
        if constexpr (std::is_base_of_v<Object, Self>) {
            m_ownerObject = self.Id();
        } else {
            m_sharedOwner = std::make_unique<const Owner>(&self);
        }
    }

    /// Frames come from free lists, in whole cache lines, so that the queues step through few of them.
    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size);

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Pause : std::suspend_always {
        bool isOver = false;
        std::shared_ptr<const void>* request = nullptr;

        bool await_ready() const noexcept { return isOver; }
        void await_resume() const {
            if (request) {
                request->reset();
            }
        }
    };

    struct Nested : std::suspend_always {
        Routine routine;
        void await_resume() const;
    };

    std::suspend_always await_transform(Wait wait) {
        m_waitKind = wait.kind;
        if (wait.kind != Wait::Kind::NextFrame) [[unlikely]] {
            NoteSeconds(wait.seconds);
        }
        return {};
    }
    Nested await_transform(Routine routine);
    Pause await_transform(const RoutineHandle& other);

    template <class Request>
    Pause await_transform(const std::shared_ptr<Request>& request) {
        return AwaitRequest(request, [](const void* pending) -> bool { return detail::At<Request>(pending).IsDone(); });
    }

private:
    friend class RoutineRun;
    void NoteSeconds(double seconds);
    Pause AwaitRequest(std::shared_ptr<const void> request, bool (*isDone)(const void*));

    bool IsOwnerAlive() const { return m_sharedOwner ? m_sharedOwner->IsAlive() : IsOwnerObjectAlive(); }
    bool IsOwnerObjectAlive() const { return Resolve(m_ownerObject) || m_ownerObject.slot == 0; }

    // The first few bytes, with the frame's own, are all that resuming a routine that waits for the next frame reads
    // and writes: the run keeps the rest.
    Wait::Kind m_waitKind = Wait::Kind::NextFrame;
    /// The object whose member this is, if it is one; otherwise all zero.
    ObjectId m_ownerObject;
    RoutinePromise* m_caller = nullptr;
    /// The owner of a member of anything else `Ownable`.
    std::unique_ptr<const Owner> m_sharedOwner;
};

/// Starts a routine that no behaviour hosts. It ends by itself, with its owner, or through the handle.
RoutineHandle StartDetachedRoutine(Routine routine);

}  // namespace engine
