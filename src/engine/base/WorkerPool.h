#pragma once

#include <functional>
#include <memory>

#include "engine/base/Job.h"

namespace engine {

/// Threads that run jobs in the order of arrival. A job hands its result back with `MainThread::Post`.
/// Work that blocks for long, such as a download, belongs in a pool of its own.
class WorkerPool {
public:
    /// For short work that needs the processor or the disk.
    static WorkerPool& Shared();

    explicit WorkerPool(int threadCount);
    /// Drops the jobs that have not started, and waits for the others.
    ~WorkerPool();

    int ThreadCount() const;

    /// Any thread may call it. What a job throws is logged.
    void Run(Job job);
    /// Calls `body` for 0 to count - 1, here and on idle workers, and returns when all are done. Passes on the first
    /// exception.
    void ParallelFor(int count, const std::function<void(int)>& body);
    /// Returns once no job is queued or running. Not for use inside a job.
    void WaitUntilIdle();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
