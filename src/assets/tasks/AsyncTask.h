#pragma once

#include <memory>
#include <string>

#include "engine/object/ClassBuilder.h"

namespace engine {
class AsyncOperation;
}

namespace BraskEngine {

/// A piece of asset work that the `AsyncTaskManager` advances once a frame. One that has ended is recycled, and so
/// cleared, late in the same frame. A routine can `co_await` it. Main thread only.
class AsyncTask : public std::enable_shared_from_this<AsyncTask> {
    BRASK_CLASS(AsyncTask)

public:
    enum class Result { Running, Completed };

    virtual ~AsyncTask() = default;

    /// One step. True while the task has more to do. `debug` switches its trace lines on for good.
    bool Update(bool debug);

    virtual bool MoveNext() const { return progress() < 1; }
    bool IsDone() const { return m_isRecycle || !MoveNext(); }
    void Reset() { OnReset(); }
    /// The engine's operation that the task waits for.
    virtual std::shared_ptr<engine::AsyncOperation> Current() const { return nullptr; }
    virtual float progress() const = 0;
    virtual std::string name() const = 0;

    virtual void Recycle();
    virtual void OnRecycle() {}
    /// Drops the callbacks that would run at the end.
    virtual void CleanCallback() = 0;
    /// The task will never be stepped again: it lets go of what it holds, and calls no requester.
    virtual void Abandon() {}

    bool IsRunning() const { return m_running; }
    bool Solo() const { return m_solo; }
    bool IsFast() const { return m_isFast; }
    void SetIsFast(bool isFast) { m_isFast = isFast; }

protected:
    /// False when it cannot start yet.
    virtual bool OnStart() = 0;
    virtual Result OnUpdate() = 0;
    virtual void OnEnd() = 0;
    /// Throws, unless overridden.
    virtual void OnReset();

    void SetSolo(bool solo) { m_solo = solo; }

    template <class Self>
    std::shared_ptr<Self> Shared(Self* self) {
        return {shared_from_this(), self};
    }

    bool m_debug = false;
    bool m_isRecycle = false;

private:
    friend class AsyncTaskManager;

    bool m_running = false;
    bool m_solo = false;
    bool m_isFast = false;
    bool m_isInFastList = false;
};

}  // namespace BraskEngine
