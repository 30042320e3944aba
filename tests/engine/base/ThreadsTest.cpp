/*
 * Checks how work and data pass between threads: jobs posted to the main thread, a pool of workers
 * and a small lock. Posted jobs take effect when the test itself calls RunPosted, so a test
 * decides when a round runs. The lock is tried first with a single holder and then under
 * contention.
 */
#include <gmock/gmock.h>

#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/base/ShortLock.h"
#include "engine/base/WorkerPool.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace testing;

TEST(MainThread, RunsJobsInOrderAndLeavesNewOnesForTheNextRound) {
    const test::LogCapture log;
    std::string order;
    MainThread::Post([&] {
        order += 'a';
        MainThread::Post([&] { order += 'c'; });
        // The failure is logged and must not keep b, the next job of the same round, from running.
        throw Error("broken job");
    });
    MainThread::Post([&, letter = std::make_unique<char>('b')] { order += *letter; });
    MainThread::RunPosted();
    EXPECT_EQ(order, "ab");
    MainThread::RunPosted();
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(log.Contains("broken job"));
}

TEST(WorkerPool, RunsJobsSideBySideAndHandsResultsBack) {
    WorkerPool pool(3);
    std::latch allStarted(3);
    int results = 0;
    for (int job = 0; job < 3; ++job) {
        pool.Run([&] {
            // Blocks until three jobs have arrived, so a pool that ran fewer at once would hang
            // here.
            allStarted.arrive_and_wait();
            // wasMain is taken on the worker, but the body runs in RunPosted on the main thread,
            // so results needs no lock.
            MainThread::Post(
                [&, wasMain = MainThread::IsCurrent()] { results += !wasMain && MainThread::IsCurrent(); });
        });
    }
    pool.WaitUntilIdle();
    MainThread::RunPosted();
    EXPECT_EQ(results, 3);
}

TEST(WorkerPool, ParallelLoopsNestAndPassOnFailures) {
    WorkerPool pool(2);
    std::vector<int> visits(400);
    // With 20 rows on 2 workers, a loop that merely blocked its worker while waiting for the inner
    // one could deadlock. The index 20 * row + column differs for each call, so no two threads
    // write the same element.
    pool.ParallelFor(20, [&](int row) { pool.ParallelFor(20, [&](int column) { ++visits[20 * row + column]; }); });
    EXPECT_THAT(visits, Each(1));
    EXPECT_THROW(pool.ParallelFor(9, [](int) { throw Error("broken"); }), Error);
}

TEST(ShortLock, KeepsOthersOutUntilLeft) {
    ShortLock lock;
    lock.lock();
    bool tookIt = true;
    std::thread([&] { tookIt = lock.try_lock(); }).join();
    EXPECT_FALSE(tookIt);
    lock.unlock();
    std::thread([&] { tookIt = lock.try_lock(); }).join();
    EXPECT_TRUE(tookIt);
}

// More threads than cores, so that some find the lock held by one that was preempted.
TEST(ShortLock, LosesNoUpdateOfThreadsThatContendForIt) {
    constexpr int kThreads = 16;
    constexpr int kRounds = 20'000;
    ShortLock lock;
    int64_t total = 0;
    std::vector<int64_t> values;
    {
        // The threads join when this vector dies, before the totals are read.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&] {
                for (int round = 0; round < kRounds; ++round) {
                    const std::lock_guard guard(lock);
                    total += round;
                    values.push_back(round);
                }
            });
        }
    }
    // One thread adds 0 to 19,999, which is 199,990,000. Sixteen make 3,199,840,000, too much for
    // 32 bits.
    EXPECT_EQ(total, int64_t{kThreads} * kRounds * (kRounds - 1) / 2);
    EXPECT_EQ(values.size(), size_t{kThreads} * kRounds);
}

}  // namespace
}  // namespace engine
