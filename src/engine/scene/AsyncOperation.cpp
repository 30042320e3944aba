/*
 * Keeps the callbacks of a pending operation and runs them on completion, while one added later
 * runs at once.
 */
#include "engine/scene/AsyncOperation.h"

#include "engine/scene/FrameLoop.h"

namespace engine {

void AsyncOperation::WhenDone(const Action<std::shared_ptr<AsyncOperation>>& callback) {
    if (m_isDone) {
        callback(shared_from_this());
    } else {
        m_callbacks.push_back(callback);
    }
}

void AsyncOperation::Complete() {
    m_isDone = true;
    // Null, not an exception, when no shared pointer holds the operation; otherwise it keeps the
    // operation alive through the callbacks.
    const std::shared_ptr<AsyncOperation> self = weak_from_this().lock();
    for (const auto& callback : std::exchange(m_callbacks, {})) {
        Guarded("the callback of an operation", [&] { callback(self); });
    }
}

void AsyncOperation::Describe(ClassBuilder<AsyncOperation>& type) {
    type.Property("isDone", &AsyncOperation::IsDone, Scripted)
        .Property("progress", &AsyncOperation::Progress, Scripted)
        .Method("WhenDone", &AsyncOperation::WhenDone, Scripted);
}

}  // namespace engine
