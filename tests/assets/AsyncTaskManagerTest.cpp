#include "assets/tasks/AsyncTaskManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "assets/tasks/AsyncTask.h"
#include "core/CustomTimer.h"
#include "engine/base/Error.h"
#include "engine/base/Stopwatch.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace BraskEngine;

/// Writes its letter into the journal at each step.
class Letter : public AsyncTask {
public:
    Letter(char letter, int steps, std::string& journal) : m_letter(letter), m_steps(steps), m_journal(journal) {}

    float progress() const override { return 0; }
    std::string name() const override { return {m_letter}; }
    void OnRecycle() override { ++recycled; }
    void CleanCallback() override { effect(); }

    bool canStart = true;
    int recycled = 0;
    std::function<void()> effect = [] {};

protected:
    bool OnStart() override { return canStart; }
    Result OnUpdate() override {
        m_journal += m_letter;
        effect();
        return --m_steps > 0 ? Result::Running : Result::Completed;
    }
    void OnEnd() override {}

private:
    char m_letter;
    int m_steps;
    std::string& m_journal;
};

class Scheduler : public test::FreshSceneTest {
protected:
    Scheduler() { AsyncTaskManager::SetMaxLoadingTimePreFrame(60'000); }

    std::shared_ptr<Letter> Add(char letter, int steps = 1, bool putFirst = false) {
        const auto task = std::make_shared<Letter>(letter, steps, m_journal);
        manager.ScheduleLoader(task, putFirst);
        return task;
    }

    std::string Pass() {
        CustomTimer::SharedTimer().Reset();
        manager.Update();
        manager.LateUpdate();
        return std::exchange(m_journal, "");
    }

    test::TestApplication application;
    test::GameLog log;
    AsyncTaskManager manager;

private:
    std::string m_journal;
};

TEST_F(Scheduler, ATaskThatCannotStartKeepsItsPlaceAndBlocksNobody) {
    const auto waiting = Add('a');
    waiting->canStart = false;
    Add('b', 2);
    EXPECT_EQ(Pass(), "b");
    waiting->canStart = true;
    EXPECT_EQ(Pass(), "ab");
    EXPECT_TRUE(manager.IsIdle());
}

TEST_F(Scheduler, StopsWhenTheBudgetIsSpentUnlessBudgetingIsOff) {
    const auto overrun = [] {
        CustomTimer::SharedTimer().SetLimitTime(0);
        while (!CustomTimer::SharedTimer().TimeOut()) {
        }
    };
    Add('a')->effect = overrun;
    Add('b')->effect = overrun;
    Add('c');
    EXPECT_EQ(Pass(), "a");
    manager.m_needTimeout = false;
    EXPECT_EQ(Pass(), "bc");
}

TEST_F(Scheduler, ARaisedTaskRunsFirstAndOnceAndLeavesBothLists) {
    Add('a', 3);
    const auto raised = Add('b', 2);
    raised->SetIsFast(true);
    manager.AddFastLoaders(raised);
    manager.AddFastLoaders(raised);

    EXPECT_EQ(Pass(), "ba");
    EXPECT_EQ(Pass(), "ba");
    EXPECT_EQ(Pass(), "a");
    EXPECT_EQ(log.Count("AsyncTaskManager m_loaders update 0 b"), 1);
    EXPECT_EQ(raised->recycled, 1);
}

TEST_F(Scheduler, ImmediateTasksRunBackwardsBeforeEachOrdinaryOne) {
    Add('a');
    Add('b');
    const auto first = Add('x', 3, true);
    Add('y', 1, true);
    EXPECT_EQ(Pass(), "yxaxb");
    EXPECT_EQ(Pass(), "x");
    EXPECT_EQ(first->recycled, 0);
}

TEST_F(Scheduler, ATaskMayChangeTheListsDuringThePass) {
    const auto remover = Add('a');
    const auto removed = Add('b');
    const auto clearer = Add('c', 2);
    Add('d');
    remover->effect = [&] { manager.RemoveLoader(*removed); };
    clearer->effect = [&] {
        manager.Clear();
        Add('e');
    };
    EXPECT_EQ(Pass(), "ace");
    EXPECT_EQ(Pass(), "");
}

TEST_F(Scheduler, CleaningCallbacksRefusesNewTasksAndSurvivesAnError) {
    const auto task = Add('a');
    task->effect = [&] {
        Add('b');
        throw engine::Error("broken");
    };
    manager.CleanCurrentLoaderCallback();
    task->effect = [] {};
    EXPECT_TRUE(log.Contains("资源清理回调异常:broken"));
    EXPECT_EQ(Pass(), "a");
}

TEST(Budget, TimeUsedElsewhereShortensTheLimitDownToItsMinimum) {
    const test::FreshScene fresh;
    struct Case {
        uint32_t base;
        uint32_t minimum;
        uint32_t usedElsewhere;
        uint32_t limit;
    };
    // Worked out by hand: 1000 - 1200 is below the minimum of 10; 1000 - 300 leaves 700; 1000 - 1000 leaves no limit
    // of its own, so the base holds; a base of 10 alone is over after 15 ms.
    const Case cases[] = {{1000, 10, 1200, 10}, {1000, 10, 300, 700}, {1000, 0, 1000, 1000}, {10, 0, 0, 10}};
    // A busy machine may hold the test up past a short limit between two lines, and then the timer is right to say
    // that it is over: it may only say so once more than the limit has passed. The watch starts before the timer, so
    // it has seen at least as much time.
    const auto expectNotOverEarly = [](const CustomTimer& timer, const engine::Stopwatch& watch, uint32_t limit) {
        const bool isOver = timer.TimeOut();
        EXPECT_FALSE(isOver && watch.Milliseconds() <= limit) << "over after " << watch.Milliseconds() << " ms";
    };
    for (const Case& row : cases) {
        CustomTimer timer(row.base, row.minimum);
        EXPECT_EQ(timer.GetTime(), 0u);
        engine::Stopwatch watch;
        timer.Reset();
        if (row.usedElsewhere > 0) {
            timer.SetOtherTime(row.usedElsewhere);
        }
        expectNotOverEarly(timer, watch, row.limit);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (row.limit < 15) {
            EXPECT_TRUE(timer.TimeOut()) << row.base << " - " << row.usedElsewhere;
        } else {
            expectNotOverEarly(timer, watch, row.limit);
        }
        watch.Restart();
        timer.Reset();
        // A reset forgets the time used elsewhere.
        expectNotOverEarly(timer, watch, row.base);
        if (row.base > 15) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            expectNotOverEarly(timer, watch, row.base);
        }
    }
}

}  // namespace
