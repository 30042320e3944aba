#pragma once

#include <memory>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// Work that ends in a later frame. It is held by `std::shared_ptr`, which a routine can `co_await`. Main thread only.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
    BRASK_CLASS(AsyncOperation)

public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_isDone; }
    /// From 0 to 1.
    float Progress() const { return m_isDone ? 1 : PendingProgress(); }

    /// Called once; at once, when the operation is already done.
    void WhenDone(const Action<std::shared_ptr<AsyncOperation>>& callback);

protected:
    virtual float PendingProgress() const { return 0; }
    /// Does nothing the second time.
    void Complete();

private:
    bool m_isDone = false;
    std::vector<Action<std::shared_ptr<AsyncOperation>>> m_callbacks;
};

}  // namespace engine
