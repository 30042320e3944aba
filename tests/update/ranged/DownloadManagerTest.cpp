/*
 * Runs the download manager against a local server whose answers can be cut, stalled or wrong, and
 * checks the ranges requested and the files that result. Tasks enter through the manager, worker
 * threads fetch them in blocks into a temporary folder, and repeated updates in real frames bring
 * completions and failures back to the test. Small files go in one block, files from 1 MiB up in
 * one block per active worker. Several settings are static, so Start sets the worker counts anew
 * and the destructor stops the manager.
 */
#include "update/ranged/DownloadManager.h"

#include <gmock/gmock.h>

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Stopwatch.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/update/support/Noise.h"
#include "update/ranged/DownloadFileBlock.h"
#include "update/ranged/DownloadTaskInfo.h"
#include "update/ranged/HttpDownload.h"

namespace {

using namespace engine;
using namespace testing;
using namespace ZelvaneGT;
using test::Noise;
using test::Reply;

constexpr int kMiB = 1 << 20;

class DownloadManagerTest : public Test {
protected:
    // Stops the manager before the members are destroyed, since its handlers write to the log and
    // to the two lists of names.
    ~DownloadManagerTest() override { manager.OnManagerQuit(); }

    // The priority count is set before the manager is initialized, and the handlers are registered
    // before a task can be added. With high-priority load switched on, the second count applies
    // instead of the first.
    void Start(int concurrency = 1, int priorityCount = 1) {
        HttpDownload::PRIORITY_COUNT = priorityCount;
        manager.InitManager(concurrency);
        manager.RegisterWarningHandler([](const std::string& text) { Debugger::LogWarning(text); });
        manager.RegisterErrorHandler([](const std::string& text) { Debugger::LogError(text); });
        manager.RegiestTaskCompletedEvent([this](const std::string& name) { completed.push_back(name); });
        manager.RegiestLoadFailedEvent([this](const std::string& name) { givenUp.push_back(name); });
    }

    // The size and the MD5 are taken from the body before the reply is moved to the server.
    // Offering a name again replaces the answer, while a task made earlier keeps its own size and
    // MD5.
    TaskData Offer(const std::string& name, Reply reply) {
        const TaskData task(server.Url("/" + name), name, std::ssize(reply.body), Md5::Hex(reply.body), "");
        server.Serve("/" + name, std::move(reply));
        return task;
    }

    void RunUntil(const std::function<bool()>& isDone) {
        test::RunRealFramesUntil([&] {
            manager.Update();
            return isDone();
        });
    }

    void RunFor(double seconds) {
        const Stopwatch watch;
        RunUntil([&] { return watch.Seconds() > seconds; });
    }

    // The queue also holds tasks that failed and wait for another try, so this returns only when
    // none is left.
    void RunToEnd() {
        RunUntil([this] { return manager.TasksQueue().empty(); });
    }

    // Progress is a fraction of the file, so the bytes are converted the same way. A task that is
    // not being loaded can report -1, which stays below the target.
    void RunUntilLoaded(const TaskData& task, int bytes) {
        RunUntil([&] { return manager.GetTaskProcess(task.fileName) >= float(bytes) / float(task.fileSize); });
    }

    std::vector<std::string> Ranges(const std::string& name) const {
        std::vector<std::string> ranges;
        for (const test::SeenRequest& request : server.Requests("/" + name)) {
            ranges.push_back(request.Header("Range"));
        }
        return ranges;
    }

    // A missing file gives an empty optional, which equals no content, not even an empty one.
    bool Holds(const std::string& name, const std::string& content) const {
        return Files::TryRead(application.persistent / name) == content;
    }

    test::TestApplication application;
    test::GameLog log;
    test::HttpServer server;
    DownloadManager manager;
    std::vector<std::string> completed;
    std::vector<std::string> givenUp;
};

TEST_F(DownloadManagerTest, OnlyLargeFilesAreSplitAndTheLastBlockTakesTheRemainder) {
    Start(3);
    const std::string large = Noise(1'200'001);
    TaskData small = Offer("small", {Noise(kMiB - 1)});
    // One byte below 1 MiB the MD5 is not compared: with this false value the file is still
    // fetched just once. A file of exactly 1 MiB is checked, as the "Corrupt" case further down
    // shows.
    small.fileMD5 = "not checked";
    manager.AddTaskList({Offer("large", {large}), small}, false);
    RunToEnd();

    // 1,200,001 bytes in three blocks are 400,000 each with one left over, so the last block has
    // 400,001. Range ends are inclusive.
    EXPECT_THAT(Ranges("large"), UnorderedElementsAre("bytes=0-399999", "bytes=400000-799999", "bytes=800000-1200000"));
    EXPECT_THAT(Ranges("small"), ElementsAre("bytes=0-1048574"));
    EXPECT_TRUE(Holds("large", large));
    EXPECT_THAT(Files::ListFiles(application.persistent / "MTDTemp", Files::Depth::All), IsEmpty());
    EXPECT_FALSE(application.persistent.Has("large.merge"));
}

TEST_F(DownloadManagerTest, FilesOfUnknownSizeAndOfOneByteArriveWhole) {
    Start();
    std::vector tasks = {Offer("probed", {Noise(9000)}), Offer("endless", {.body = Noise(9000), .sendsLength = false}),
                         Offer("one", {"x"})};
    // A size of 0 stands for unknown. The first file is therefore asked for once without a range
    // to learn its 9000 bytes, and then by range.
    tasks[0].fileSize = tasks[1].fileSize = 0;
    manager.AddTaskList(tasks, false);
    RunToEnd();

    EXPECT_THAT(Ranges("probed"), ElementsAre("", "bytes=0-8999"));
    EXPECT_TRUE(Holds("probed", Noise(9000)) && Holds("endless", Noise(9000)) && Holds("one", "x"));
}

TEST_F(DownloadManagerTest, ABodyThatIsCutIsResumed) {
    Start();
    manager.AddTaskList({Offer("a", {.body = Noise(5000), .cutAfter = 2000})}, false);
    RunToEnd();

    // Each answer ends after 2000 bytes, and the next request begins where the file on disk stops.
    EXPECT_THAT(Ranges("a"), ElementsAre("bytes=0-4999", "bytes=2000-4999", "bytes=4000-4999"));
    EXPECT_TRUE(Holds("a", Noise(5000)));
    EXPECT_TRUE(log.Contains("less or equal to zerro, but loadedSize:2000 < blockSize:5000"));
}

TEST_F(DownloadManagerTest, AWholeFileInAnswerToARangeReplacesWhatWasThere) {
    Start(4);
    // Five bytes left from earlier make the request begin at 5. The server ignores the range and
    // sends the whole file, which has to replace these bytes and not follow them.
    application.persistent.Write("MTDTemp/partial_0", "stale");
    const std::string large = Noise(2 * kMiB);
    manager.AddTaskList({Offer("partial", {.body = Noise(5000), .honoursRange = false}),
                         Offer("large", {.body = large, .honoursRange = false})},
                        false);
    RunToEnd();

    EXPECT_THAT(Ranges("partial"), ElementsAre("bytes=5-4999"));
    EXPECT_TRUE(Holds("partial", Noise(5000)) && Holds("large", large));
    EXPECT_FALSE(log.HasErrors());
}

// Half of the file is 3,000,000,000 bytes, more than the 2,147,483,647 that fit in a signed 32-bit
// number. Nothing is served at this address; the request alone is checked. Value is qualified
// because the engine has that name too.
TEST_F(DownloadManagerTest, OffsetsBeyondTwoGiBAreSentWhole) {
    Start(2);
    manager.AddTaskList({{server.Url("/huge"), "huge", 6'000'000'000, "", ""}}, false);
    RunUntil([&] { return testing::Value(Ranges("huge"), Contains("bytes=3000000000-5999999999")); });
}

struct Failure {
    const char* name;
    Reply reply;
    const char* logged;
};

class GivingUpTest : public DownloadManagerTest, public WithParamInterface<Failure> {};

TEST_P(GivingUpTest, TheFourthFailureGivesUpButKeepsTheTask) {
    Start();
    const TaskData task = Offer("a", {Noise(kMiB)});
    // Replaces the good answer, while the task keeps the size and the MD5 of the right content.
    server.Serve("/a", GetParam().reply);
    application.persistent.Write("a", "old");
    manager.AddTaskList({task}, false);
    RunUntil([&] { return !givenUp.empty(); });

    EXPECT_THAT(server.Requests(), SizeIs(4));
    EXPECT_EQ(log.Count(GetParam().logged), 4);
    // The file from before stays untouched as long as no correct download can replace it.
    EXPECT_TRUE(Holds("a", "old"));

    // The task was reported as given up but is still queued, so it completes without being added
    // again once the server sends the right bytes.
    Offer("a", {Noise(kMiB)});
    RunToEnd();
    EXPECT_TRUE(Holds("a", Noise(kMiB)));
}

// An error status, the right length with other content, and a partial answer for a range that was
// not asked for. The first and the last fail while the block loads, the second only when the
// finished file is checked.
INSTANTIATE_TEST_SUITE_P(
    , GivingUpTest,
    Values(Failure{"ErrorStatus", {"gone", 404}, "block load1 has"},
           Failure{"Corrupt", {Noise(kMiB, 2)}, "Check MD5 failed, a"},
           Failure{"OtherRange", {"bytes", 206, {{"Content-Range", "bytes 7-11/12"}}}, "block load1 has"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DownloadManagerTest, AFileThatCannotBeMovedIsNotCompleteAndAHighOneIsNeverGivenUp) {
    Start();
    // A folder with something in it stands where the file should go, so the final move fails each
    // time. More than four failures are awaited because a normal task is given up at the fourth.
    application.persistent.Write("a/in the way", "");
    manager.AddTaskList({Offer("a", {"content"})}, true);
    RunUntil([&] { return log.Count("Move file error: ") > 4; });
    EXPECT_THAT(completed, IsEmpty());
    EXPECT_THAT(givenUp, IsEmpty());

    Files::RemoveFolder(application.persistent / "a");
    RunToEnd();
    EXPECT_TRUE(Holds("a", "content"));
}

TEST_F(DownloadManagerTest, NamesStayInsideTheFolderAndApartFromEachOther) {
    Start(2);
    // Two names that differ only in their folder, both stalled so that their temporary files exist
    // at the same time. The third has a working address, so its refusal is due to the name alone.
    const std::vector tasks = {Offer("a/x", {.body = Noise(5000, 1), .stallAfter = 100}),
                               Offer("b/x", {.body = Noise(5000, 2), .stallAfter = 100}),
                               TaskData(server.Url("/a/x"), "../x", 5000, "", "")};
    manager.AddTaskList(tasks, false);
    RunUntilLoaded(tasks[0], 100);
    RunUntilLoaded(tasks[1], 100);
    server.Resume();
    RunToEnd();

    EXPECT_TRUE(Holds("a/x", Noise(5000, 1)) && Holds("b/x", Noise(5000, 2)));
    EXPECT_THAT(completed, SizeIs(2));
    EXPECT_TRUE(log.Contains("'../x' is refused"));
}

TEST_F(DownloadManagerTest, APauseBreaksOffAStalledTransferAndHoldsBackOnlyNormalTasks) {
    Start();
    const TaskData slow = Offer("slow", {.body = Noise(5000), .stallAfter = 3000});
    manager.AddTaskList({slow, Offer("next", {"next"})}, false);
    RunUntilLoaded(slow, 3000);
    EXPECT_THAT(HttpDownload::TempDebugGetCoreInfo(), HasSubstr("\n0-Runing-slow-3000\nWaitGetSizeFileCount:0, "));
    // Frees the single worker although its server sends nothing more; otherwise the high tasks
    // could not start.
    manager.PauseAllTask();
    manager.AddTaskList({Offer("high1", {"high1"}), Offer("high2", {"high2"})}, true);
    RunUntil([&] { return completed.size() == 2; });
    // Gives the normal tasks time to start wrongly before the order is checked.
    RunFor(0.3);
    EXPECT_THAT(completed, ElementsAre("high1", "high2"));
    // Two of four tasks are complete. The paused one counts as not loading and reports -1.
    EXPECT_FLOAT_EQ(manager.GetAllTaskProcess(), 0.5f);
    EXPECT_EQ(manager.GetTaskProcess("slow"), -1);

    manager.ContinueAllTask();
    RunToEnd();
    // The 3000 bytes received before the pause are kept, and the remaining 2000 end before the
    // stall.
    EXPECT_THAT(Ranges("slow"), ElementsAre("bytes=0-4999", "bytes=3000-4999"));
    EXPECT_TRUE(Holds("slow", Noise(5000)));
}

TEST_F(DownloadManagerTest, RaisedTasksGoFirstAndNothingIsFetchedTwice) {
    Start();
    const std::vector tasks = {Offer("a", {"aa"}), Offer("b", {"bb"}), Offer("c", {"cc"}), Offer("d", {"dd"})};
    manager.AddTaskList(tasks, false);
    // Adding known tasks again with high priority moves them ahead, and naming one of them twice
    // has no further effect.
    manager.AddTaskList({tasks[0], tasks[3], tasks[3]}, true);
    RunToEnd();
    // These are complete by now, so adding them again must not cause a request.
    manager.AddTaskList(tasks, true);
    RunFor(0.2);

    EXPECT_THAT(completed, ElementsAre("a", "d", "b", "c"));
    EXPECT_THAT(server.Requests(), SizeIs(4));
    std::vector<std::string> kept;
    for (const DownloadManager::TaskPtr& task : manager.commpleteList()) {
        EXPECT_EQ(task->State(), DOWNLOAD_TASK_STATE::Complete);
        kept.push_back(task->Data().fileName);
    }
    EXPECT_THAT(kept, ElementsAre("a", "d", "b", "c"));

    // A reset forgets what was completed, so the same task is fetched a second time.
    manager.Reset();
    EXPECT_THAT(manager.commpleteList(), IsEmpty());
    manager.AddTaskList({tasks[0]}, false);
    RunToEnd();
    EXPECT_THAT(Ranges("a"), SizeIs(2));
}

// The file is begun in four blocks of 524,288 bytes, of which each gets 1000. One worker then
// takes the whole file as a single block and continues at 1000. It gets 600,000 bytes more and so
// passes the start of the old second block. Back at four blocks, that second block is requested
// from its beginning once more, and its old bytes must not be mixed in.
TEST_F(DownloadManagerTest, ResumingWithAnotherBlockCountMisplacesNothing) {
    Start(1, 4);
    const TaskData task = Offer("a", {.body = Noise(2 * kMiB), .stallAfter = 1000});
    HttpDownload::Instance().SetHighPriorityLoad(true);
    manager.AddTaskList({task}, false);
    RunUntilLoaded(task, 4000);
    manager.PauseAllTask();
    HttpDownload::Instance().SetHighPriorityLoad(false);

    Offer("a", {.body = Noise(2 * kMiB), .stallAfter = 600'000});
    manager.ContinueAllTask();
    RunUntilLoaded(task, 601'000);
    EXPECT_EQ(Ranges("a").back(), "bytes=1000-2097151");

    Offer("a", {Noise(2 * kMiB)});
    HttpDownload::Instance().SetHighPriorityLoad(true);
    manager.ContinueAllTask();
    RunToEnd();
    EXPECT_THAT(Ranges("a"), Contains("bytes=524288-1048575").Times(2));
    EXPECT_TRUE(Holds("a", Noise(2 * kMiB)));
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(DownloadManagerTest, BlocksOfRetiredWorkersAreTakenOver) {
    Start(1, 4);
    const TaskData task = Offer("a", {.body = Noise(kMiB), .stallAfter = 1000});
    HttpDownload::Instance().SetHighPriorityLoad(true);
    manager.AddTaskList({task}, false);
    RunUntilLoaded(task, 4000);
    Offer("a", {Noise(kMiB)});
    HttpDownload::Instance().SetHighPriorityLoad(false);
    // Four workers each held a stalled block. With the count back at one, three blocks return to
    // the waiting queue and are left to the remaining worker, whose own transfer goes on after the
    // resume.
    RunUntil([] { return HttpDownload::Instance().WaitLoadBlockFileCount() == 3; });
    server.Resume();
    RunToEnd();
    EXPECT_TRUE(Holds("a", Noise(kMiB)));
}

// The sizes run from 1 MiB - 3 to 1 MiB + 2, so some files are split and others are not, and each
// answer ends after 400,000 bytes. The seed is fixed, so the choices are the same in each run,
// though their timing is not.
TEST_F(DownloadManagerTest, RandomPausesAndModeChangesLoseNothing) {
    Start(2, 5);
    std::vector<TaskData> tasks;
    for (int index = 0; index < 6; ++index) {
        tasks.push_back(
            Offer(std::to_string(index), {.body = Noise(kMiB - 3 + index, index + 1), .cutAfter = 400'000}));
    }
    manager.AddTaskList(tasks, false);
    std::minstd_rand random(7);
    for (int step = 0; step < 150; ++step) {
        RunFor(0.005);
        HttpDownload::Instance().SetHighPriorityLoad(random() % 2 == 0);
        manager.AddTaskList({tasks[random() % tasks.size()]}, random() % 20 == 0);
        random() % 4 == 0 ? manager.PauseAllTask() : manager.ContinueAllTask();
    }
    // The last random step may have been a pause, with which the queue would never become empty.
    manager.ContinueAllTask();
    RunToEnd();

    EXPECT_THAT(completed, SizeIs(tasks.size()));
    for (const TaskData& task : tasks) {
        // Compared here as well, because the manager does not check the MD5 of files below 1 MiB.
        EXPECT_EQ(Md5::HexOfFile(application.persistent / task.fileName), task.fileMD5);
    }
    EXPECT_FALSE(log.Contains("md5 is error"));
}

// 150,000 bytes at 100,000 per second: the limit is reached within the first second, and the rest
// has to wait for the next one.
TEST_F(DownloadManagerTest, TheSpeedLimitSleepsOutTheSecondAndAResetRestoresIt) {
    Start();
    manager.SetSpeedLimit(100'000);
    const Stopwatch watch;
    manager.AddTaskList({Offer("a", {Noise(150'000)})}, false);
    RunToEnd();
    EXPECT_GE(watch.Seconds(), 1);

    manager.Reset();
    EXPECT_EQ(HttpDownload::HTTP_PER_SEC_BYTE_LIMIT, 4096000);
}

TEST_F(DownloadManagerTest, SkippingIOLeavesAnEmptyFile) {
    Start(2);
    // With this flag the task completes with an empty file, although its size and MD5 are those of
    // 1 MiB of data.
    DownloadFileBlock::skipIO = true;
    manager.AddTaskList({Offer("a", {Noise(kMiB)})}, false);
    RunToEnd();
    EXPECT_TRUE(Holds("a", ""));
}

TEST_F(DownloadManagerTest, AStoppedDownloaderTakesNoWorkAndAResetRestoresItsSettings) {
    Start(1, 2);
    // Both workers exist from the start, though the normal count lets one of them load.
    EXPECT_EQ(HttpDownload::TempDebugGetCoreInfo(),
              "TempDebugGetCoreInfo:\n0-WaitStart--0\n1-WaitStart--0\n"
              "WaitGetSizeFileCount:0, WaitSplitBlockFileCount:0, WaitLoadBlockFileCount:0, WaitRetryFileCount:0");
    manager.SetTimeout(1000);
    manager.SetSpeedLimit(5000);
    HttpDownload::Instance().SetHighPriorityLoad(true);
    manager.AddTaskList({Offer("a", {.body = Noise(100), .stallAfter = 10})}, false);
    RunUntil([&] { return manager.GetTaskProcess("a") > 0; });

    // After this a new task causes no request, and none of the three queues keeps an entry.
    HttpDownload::Exit();
    manager.AddTaskList({Offer("b", {"bytes"})}, false);
    RunFor(0.3);
    EXPECT_THAT(server.Requests("/b"), IsEmpty());
    EXPECT_EQ(HttpDownload::Instance().WaitLoadBlockFileCount() + HttpDownload::Instance().WaitSplitBlockFileCount() +
                  HttpDownload::Instance().WaitRetryFileCount(),
              0);

    manager.Reset();
    // The count of 1 shows that the reset also ends the high-priority load, under which it would
    // be 2.
    EXPECT_EQ(std::tuple(HttpDownload::HTTP_TIMEOUT.load(), HttpDownload::HTTP_PER_SEC_BYTE_LIMIT.load(),
                         HttpDownload::GetDownCount()),
              std::tuple(15000, int64_t{4096000}, 1));
    manager.AddTaskList({Offer("b", {"bytes"})}, false);
    RunToEnd();
    EXPECT_TRUE(Holds("b", "bytes"));
}

TEST_F(DownloadManagerTest, CountsStayWithinBounds) {
    // A normal count of 65 falls back to 1 and is not cut to the maximum, whereas the priority
    // count of 1000 is cut to 64 and one of 0 is raised to 1.
    Start(65, 1000);
    EXPECT_EQ(HttpDownload::GetDownCount(), 1);
    HttpDownload::Instance().SetHighPriorityLoad(true);
    EXPECT_EQ(HttpDownload::GetDownCount(), 64);
    HttpDownload::PRIORITY_COUNT = 0;
    EXPECT_EQ(HttpDownload::GetDownCount(), 1);
}

}  // namespace
