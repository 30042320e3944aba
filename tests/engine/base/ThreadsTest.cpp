#include <gmock/gmock.h>

#include <latch>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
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
            allStarted.arrive_and_wait();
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
    pool.ParallelFor(20, [&](int row) { pool.ParallelFor(20, [&](int column) { ++visits[20 * row + column]; }); });
    EXPECT_THAT(visits, Each(1));
    EXPECT_THROW(pool.ParallelFor(9, [](int) { throw Error("broken"); }), Error);
}

}  // namespace
}  // namespace engine
