#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

/// Its routines write the frames in which they ran.
struct Script : Lifetime {
    struct Request {
        bool isDone = false;
        bool IsDone() const { return isDone; }
    };

    void Mark(std::string_view step) { marks += std::string(step) + std::to_string(Time::FrameCount()) + " "; }

    Routine EachWait(std::shared_ptr<Request> request) {
        Mark("start");
        co_await EndOfFrame();
        Mark("end");
        co_await Seconds(0.2);
        Mark("scaled");
        co_await RealSeconds(0.2);
        Mark("real");
        co_await request;
        Mark("request");
    }

    Routine Count(std::shared_ptr<int> count) {
        while (true) {
            ++*count;
            co_await NextFrame();
        }
    }

    Routine Fail() {
        co_await NextFrame();
        throw Error("broken");
    }

    Routine Catch(Routine inner) {
        try {
            co_await std::move(inner);
            Mark("returned");
        } catch (const Error&) {
            Mark("caught");
        }
    }

    Routine StopItself(Handle<Probe> host) {
        host->StopAllRoutines();
        Mark("stopped");
        co_await NextFrame();
        Mark("too far");
    }

    std::string marks;
};

TEST(Routine, ResumesInTheFrameThatEachWaitNames) {
    Script script;
    const auto request = std::make_shared<Script::Request>();
    Time::SetTimeScale(0.5f);
    const RoutineHandle routine = StartDetachedRoutine(script.EachWait(request));
    for (int frame = 1; frame <= 10; ++frame) {
        request->isDone = frame >= 9;
        FrameLoop::RunFrame(0.1);
    }
    EXPECT_EQ(script.marks, "start0 end1 scaled5 real7 request9 ");
    EXPECT_FALSE(routine);
    EXPECT_EQ(request.use_count(), 1);
}

TEST(Routine, OutlastsDisablingButNotDeactivation) {
    Script script;
    const Handle<Probe> host = Probe::Create("host");
    const auto count = std::make_shared<int>();
    host->StartRoutine(script.Count(count));
    host->SetEnabled(false);
    RunShortFrames(2);
    host->GetGameObject()->SetActive(false);
    host->GetGameObject()->SetActive(true);
    RunShortFrames(2);
    EXPECT_EQ(*count, 3);
    EXPECT_EQ(count.use_count(), 1);
}

TEST(Routine, EndsWithItsOwnerAndLetsItsCallerGoOn) {
    Script outer;
    auto inner = std::make_unique<Script>();
    const auto count = std::make_shared<int>();
    Probe::Create("host")->StartRoutine(outer.Catch(inner->Count(count)));
    RunShortFrames();
    inner.reset();
    RunShortFrames(2);
    EXPECT_EQ(*count, 2);
    EXPECT_EQ(outer.marks, "returned2 ");
}

TEST(Routine, PassesAnExceptionToItsCallerOrElseToTheLog) {
    Script script;
    const LogCapture log;
    StartDetachedRoutine(script.Catch(script.Fail()));
    StartDetachedRoutine(script.Fail());
    RunShortFrames();
    EXPECT_EQ(script.marks, "caught1 ");
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST(Routine, StoppedWhileRunningEndsAtItsNextSuspension) {
    Script script;
    const Handle<Probe> host = Probe::Create("host");
    host->StartRoutine(script.StopItself(host));
    RunShortFrames(2);
    EXPECT_EQ(script.marks, "stopped0 ");
}

}  // namespace
}  // namespace test
