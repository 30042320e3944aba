/*
 * Runs queued jobs on threads that are started as needed, up to a fixed number. `Run` queues a job
 * and either starts a thread or wakes one; each thread loops in `State::Work`, taking jobs from
 * the front. `ParallelFor` is built on the same queue, with the caller working alongside its
 * helpers. One mutex guards the queue and its counters, and is released while a job runs.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

/// One `ParallelFor`. A helper that starts after the last index was taken finds nothing to do, and never touches the
/// body.
class SharedLoop {
public:
    SharedLoop(int count, const std::function<void(int)>& body) : m_count(count), m_body(body), m_unfinished(count) {}

    void Help() {
        // Counts down after the body has returned or thrown, so each index counts once and a
        // failure does not stop the others.
        for (int index; (index = m_next++) < m_count; m_unfinished.count_down()) {
            try {
                m_body(index);
            } catch (...) {
                // The first failure wins the flag and alone writes `m_failure`. The count-down
                // that follows makes it visible to `Finish`.
                if (!m_failed.test_and_set()) {
                    m_failure = std::current_exception();
                }
            }
        }
    }

    void Finish() {
        Help();
        m_unfinished.wait();
        if (m_failure) {
            std::rethrow_exception(std::exchange(m_failure, nullptr));
        }
    }

private:
    const int m_count;
    // The caller's function, which lives only until `ParallelFor` returns. By then all indices are
    // done.
    const std::function<void(int)>& m_body;
    std::atomic<int> m_next = 0;
    std::latch m_unfinished;
    std::atomic_flag m_failed;
    std::exception_ptr m_failure;
};

}  // namespace

struct WorkerPool::State {
    void Work() {
        std::unique_lock lock(mutex);
        while (true) {
            ++waiting;
            hasWork.wait(lock, [this] { return stopping || !jobs.empty(); });
            --waiting;
            if (stopping) {
                return;
            }
            RunNext(lock);
            lock.lock();
            // Counted down after the job is destroyed, so `WaitUntilIdle` also waits for what the
            // job held.
            if (--unfinished == 0) {
                idle.notify_all();
            }
        }
    }

    /// Gives up the lock, so that the job runs, and is destroyed, without it.
    void RunNext(std::unique_lock<std::mutex>& lock) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job.Run("a worker's job");
    }

    std::mutex mutex;
    std::condition_variable hasWork;
    std::condition_variable idle;
    std::deque<Job> jobs;
    // Jobs that are queued or running.
    size_t unfinished = 0;
    size_t waiting = 0;  ///< Threads that wait for a job.
    bool stopping = false;
    size_t mostThreads = 1;
    std::vector<std::thread> threads;
};

WorkerPool& WorkerPool::Shared() {
    constexpr int kFewestThreads = 2;
    constexpr int kMostThreads = 8;
    static WorkerPool pool(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, kFewestThreads, kMostThreads));
    return pool;
}

// A thread starts when a job finds none waiting, so that a process that needs few of them does not pay for all.
WorkerPool::WorkerPool(int threadCount) : m_state(std::make_unique<State>()) {
    m_state->mostThreads = static_cast<size_t>(std::max(1, threadCount));
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->hasWork.notify_all();
    // Joined without the lock, which the workers need to see `stopping` and leave.
    for (std::thread& thread : m_state->threads) {
        thread.join();
    }
}

int WorkerPool::ThreadCount() const {
    return static_cast<int>(m_state->mostThreads);
}

void WorkerPool::Run(Job job) {
    const std::lock_guard lock(m_state->mutex);
    m_state->jobs.push_back(std::move(job));
    ++m_state->unfinished;
    // Threads that were woken but have not yet taken a job still count as waiting, so the queue's
    // size is compared. With one waiting, a second job queued at once makes 2 > 1 and starts a
    // thread.
    if (m_state->jobs.size() > m_state->waiting && m_state->threads.size() < m_state->mostThreads) {
        m_state->threads.emplace_back(&State::Work, m_state.get());
    } else {
        m_state->hasWork.notify_one();
    }
}

void WorkerPool::ParallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0) {
        return;
    }
    const auto loop = std::make_shared<SharedLoop>(count, body);
    // The caller takes indices too, so 3 indices need at most 2 helpers. If no worker is free it
    // does them all, which lets a job call this as well.
    for (int helper = 0; helper < std::min(count - 1, ThreadCount()); ++helper) {
        Run([loop] { loop->Help(); });
    }
    loop->Finish();
}

void WorkerPool::WaitUntilIdle() {
    std::unique_lock lock(m_state->mutex);
    // A job that called this would wait for itself, as it is counted until it ends.
    m_state->idle.wait(lock, [this] { return m_state->unfinished == 0; });
}

}  // namespace engine
