/*
 * Checks in which frame a routine resumes after each kind of wait, and how it ends when it is
 * stopped, fails or loses its host or owner. A routine runs up to its first wait as soon as it is
 * started, so a counter stands at 1 before any frame has run. Script and Counter supply member
 * routines, which also end with their object, while the free functions supply routines without an
 * owner. The routines hold a shared pointer by value, so a use count back at 1 shows that a
 * routine's frame has been destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/base/Error.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

/// The frame count when the test began: marks count from it.
int s_firstFrame = 0;

// Gives 0 until the test has run its first frame.
int Frame() {
    return Time::FrameCount() - s_firstFrame;
}

// The base class has set up the scene by the time the frame count is read.
struct FreshRoutines : FreshProbes {
    FreshRoutines() { s_firstFrame = Time::FrameCount(); }
};

/// Its routines write the frames in which they ran.
struct Script : Lifetime {
    // Something to wait for that is done when the test says so.
    struct Request {
        bool isDone = false;
        bool IsDone() const { return isDone; }
    };

    // Reaching "end" in frame 1 adds "end1 ".
    void Mark(std::string_view step) { marks += std::string(step) + std::to_string(Frame()) + " "; }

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
            // Counted before the wait, so the start itself adds one.
            ++*count;
            co_await NextFrame();
        }
    }

    // Waits first, so that the exception comes out of a frame's step and not out of the start.
    Routine Fail() {
        co_await NextFrame();
        throw Error("broken");
    }

    // Takes over the inner routine and waits for it. "returned" is also marked when the inner one
    // ends early because its owner died.
    Routine Catch(Routine inner) {
        try {
            co_await std::move(inner);
            Mark("returned");
        } catch (const Error&) {
            Mark("caught");
        }
    }

    // The stop comes while the routine is running, so it goes on to its next wait and must not
    // come back from there.
    Routine StopItself(Handle<Probe> host) {
        host->StopAllRoutines();
        Mark("stopped");
        co_await NextFrame();
        Mark("too far");
    }

    std::string marks;
};

/// Its member routines end when it dies, whoever hosts them.
class Counter : public Behaviour {
    BRASK_CLASS(Counter, Behaviour)

public:
    Routine Count(std::shared_ptr<int> count) {
        while (true) {
            ++*count;
            co_await NextFrame();
        }
    }

    // Once the object is destroyed, the routine touches nothing but `count`, which lives in its
    // own frame. The second increment must not be reached.
    Routine DestroyItself(std::shared_ptr<int> count) {
        co_await NextFrame();
        ++*count;
        DestroyImmediate(GetGameObject());
        co_await NextFrame();
        ++*count;
    }
};

void Counter::Describe(ClassBuilder<Counter>& /*type*/) {}

// Belongs to no object, so it goes on until its handle stops it or its host ends it.
Routine CountFrames(std::shared_ptr<int> count) {
    while (true) {
        ++*count;
        co_await NextFrame();
    }
}

// The handle is shared because it may be filled in after this routine has started. The stop comes
// in the second frame.
Routine StopInTwoFrames(std::shared_ptr<RoutineHandle> victim) {
    co_await NextFrame();
    co_await NextFrame();
    victim->Stop();
}

Routine WaitTwoFrames() {
    co_await NextFrame();
    co_await NextFrame();
}

void Mark(std::string& marks, std::string_view step) {
    marks += std::string(step) + std::to_string(Frame()) + " ";
}

// Moves between waiting for the next frame and other waits, so that it leaves the queue of the
// former and joins it again.
Routine AlternateWaits(std::shared_ptr<std::string> marks) {
    co_await NextFrame();
    Mark(*marks, "next");
    co_await Seconds(0.15);
    Mark(*marks, "scaled");
    co_await NextFrame();
    Mark(*marks, "next");
    co_await WaitTwoFrames();
    Mark(*marks, "nested");
    co_await EndOfFrame();
    Mark(*marks, "end");
    co_await NextFrame();
    Mark(*marks, "next");
}

Routine StartCounters(std::shared_ptr<int> count, int counters) {
    co_await NextFrame();
    for (int counter = 0; counter < counters; ++counter) {
        StartDetachedRoutine(CountFrames(count));
    }
}

// Destroys the script whose Catch is waiting for this routine, so the exception has no caller left
// to go to.
Routine DropCallerThenFail(std::shared_ptr<std::unique_ptr<Script>> caller) {
    co_await NextFrame();
    caller->reset();
    throw Error("nobody to catch this");
}

Routine StopAndReplace(std::shared_ptr<std::vector<RoutineHandle>> victims, std::shared_ptr<int> count) {
    co_await NextFrame();
    for (const RoutineHandle& victim : *victims) {
        victim.Stop();
    }
    // Frames of the victims' size, which take the places that the victims have just given back.
    for (size_t each = 0; each < victims->size(); ++each) {
        StartDetachedRoutine(CountFrames(count));
    }
}

// With `tries` starting at 0 it throws on its first run. The wait below is not reached then, but
// it makes this function a coroutine, so the throw happens inside the routine.
Routine FailAtOnce(std::shared_ptr<int> tries) {
    if (++*tries > 0) {
        throw Error("broken at once");
    }
    co_await NextFrame();
}

// The failing routine is started outside the try block and within the same step, so its exception
// must neither end this routine nor turn up at the wait below.
Routine StartFailingThenAwait(std::shared_ptr<std::string> marks) {
    co_await NextFrame();
    StartDetachedRoutine(FailAtOnce(std::make_shared<int>()));
    try {
        co_await WaitTwoFrames();
        Mark(*marks, "returned");
    } catch (const Error&) {
        Mark(*marks, "caught");
    }
}

TEST(Routine, ResumesInTheFrameThatEachWaitNames) {
    const FreshRoutines fresh;
    Script script;
    const auto request = std::make_shared<Script::Request>();
    Time::SetTimeScale(0.5f);
    const RoutineHandle routine = StartDetachedRoutine(script.EachWait(request));
    for (int frame = 1; frame <= 10; ++frame) {
        // Set before the frame runs, so the routine finds the request done in frame 9 itself.
        request->isDone = frame >= 9;
        FrameLoop::RunFrame(0.1);
    }
    // A frame adds 0.05 scaled seconds, so 0.2 scaled from frame 1 takes four frames, to 5; 0.2
    // real seconds take two more, to 7.
    EXPECT_EQ(script.marks, "start0 end1 scaled5 real7 request9 ");
    EXPECT_FALSE(routine);
    EXPECT_EQ(request.use_count(), 1);
}

TEST(Routine, KeepsToEachWaitWhenItLeavesTheNextFrameAndComesBack) {
    const FreshRoutines fresh;
    const auto marks = std::make_shared<std::string>();
    StartDetachedRoutine(AlternateWaits(marks));
    for (int frame = 1; frame <= 8; ++frame) {
        FrameLoop::RunFrame(0.1);
    }
    // From frame 1, 0.15 seconds are over in frame 3. The nested routine takes frames 5 and 6, and
    // the end of frame 6 still belongs to frame 6.
    EXPECT_EQ(*marks, "next1 scaled3 next4 nested6 end6 next7 ");
}

TEST(Routine, StoppedFromAnywhereInTheFrameEndsAtOnce) {
    const FreshRoutines fresh;
    enum class Stopper { BetweenFrames, RoutineBefore, RoutineAfter };
    // Each victim counts at its start and in frame 1. A stopper started before it stops it in
    // frame 2 ahead of its turn, leaving 2; one started after it lets it count once more, giving
    // 3.
    const struct {
        Stopper stopper;
        bool isMember;
        int count;
    } cases[] = {
        {Stopper::BetweenFrames, false, 2}, {Stopper::RoutineBefore, false, 2}, {Stopper::RoutineAfter, false, 3},
        {Stopper::BetweenFrames, true, 2},  {Stopper::RoutineBefore, true, 2},  {Stopper::RoutineAfter, true, 3},
    };
    const Handle<Counter> host = GameObject::Create("host")->AddComponent<Counter>();
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("stopper {}, member {}", static_cast<int>(each.stopper), each.isMember));
        const auto count = std::make_shared<int>();
        const auto victim = std::make_shared<RoutineHandle>();
        // Routines are stepped in the order in which they were started, so the place of this start
        // decides who runs first.
        if (each.stopper == Stopper::RoutineBefore) {
            StartDetachedRoutine(StopInTwoFrames(victim));
        }
        *victim = each.isMember ? host->StartRoutine(host->Count(count)) : StartDetachedRoutine(CountFrames(count));
        if (each.stopper == Stopper::RoutineAfter) {
            StartDetachedRoutine(StopInTwoFrames(victim));
        }
        RunShortFrames();
        if (each.stopper == Stopper::BetweenFrames) {
            victim->Stop();
            // The frame is gone as soon as Stop returns, without waiting for another step.
            EXPECT_EQ(count.use_count(), 1);
        }
        RunShortFrames(3);
        EXPECT_EQ(*count, each.count);
        EXPECT_EQ(count.use_count(), 1);
        EXPECT_FALSE(*victim);
    }
}

TEST(Routine, AMemberEndsWhenItsObjectDiesWhoeverHostsIt) {
    const FreshRoutines fresh;
    const struct {
        bool isHostedByOwner;
        bool isImmediate;
        // Destroyed at once after frame 1, the owner leaves a count of 2. A deferred Destroy lets
        // frame 2 run first, which makes it 3.
        int count;
    } cases[] = {{true, true, 2}, {true, false, 3}, {false, true, 2}, {false, false, 3}};
    // Outlives the owners, so a routine that it hosts has to end through its owner's death.
    const Handle<Probe> other = Probe::Create("other");
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("hosted by its owner {}, immediately {}", each.isHostedByOwner, each.isImmediate));
        const auto count = std::make_shared<int>();
        const Handle<Counter> owner = GameObject::Create("owner")->AddComponent<Counter>();
        const Handle<Behaviour> host = each.isHostedByOwner ? Handle<Behaviour>(owner) : Handle<Behaviour>(other);
        const RoutineHandle routine = host->StartRoutine(owner->Count(count));
        RunShortFrames();
        each.isImmediate ? DestroyImmediate(owner->GetGameObject()) : Destroy(owner->GetGameObject());
        RunShortFrames(3);
        EXPECT_EQ(*count, each.count);
        EXPECT_EQ(count.use_count(), 1);
        EXPECT_FALSE(routine);
    }
}

TEST(Routine, OneStartedWithinAStepWaitsForTheNextFrame) {
    const FreshRoutines fresh;
    const auto count = std::make_shared<int>();
    // Enough to move the queue's entries while it is being stepped through.
    StartDetachedRoutine(StartCounters(count, 1000));
    RunShortFrames();
    // The counters ran once when they were started in this frame; had the same step reached them
    // again, this would be 2000.
    EXPECT_EQ(*count, 1000);
    RunShortFrames();
    EXPECT_EQ(*count, 2000);
}

TEST(Routine, OutlastsDisablingButNotDeactivation) {
    const FreshRoutines fresh;
    Script script;
    const Handle<Probe> host = Probe::Create("host");
    const auto count = std::make_shared<int>();
    host->StartRoutine(script.Count(count));
    host->SetEnabled(false);
    RunShortFrames(2);
    host->GetGameObject()->SetActive(false);
    // Activating the host again does not bring the routine back.
    host->GetGameObject()->SetActive(true);
    RunShortFrames(2);
    // One at the start and two in the frames while the host was disabled, none after the
    // deactivation.
    EXPECT_EQ(*count, 3);
    EXPECT_EQ(count.use_count(), 1);
}

TEST(Routine, EndsWithItsOwnerAndLetsItsCallerGoOn) {
    const FreshRoutines fresh;
    Script outer;
    auto inner = std::make_unique<Script>();
    const auto count = std::make_shared<int>();
    Probe::Create("host")->StartRoutine(outer.Catch(inner->Count(count)));
    RunShortFrames();
    // Ends the inner routine between frames; its caller goes on in frame 2 as if it had returned.
    inner.reset();
    RunShortFrames(2);
    EXPECT_EQ(*count, 2);
    EXPECT_EQ(outer.marks, "returned2 ");
}

TEST(Routine, PassesAnExceptionToItsCallerOrElseToTheLog) {
    const FreshRoutines fresh;
    Script script;
    const LogCapture log;
    StartDetachedRoutine(script.Catch(script.Fail()));
    StartDetachedRoutine(script.Fail());
    RunShortFrames();
    EXPECT_EQ(script.marks, "caught1 ");
    // Logged for the routine without a caller; the exception that was caught stays out of the log.
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST(Routine, WhatOneStartedInAStepThrowsIsNotTheStartersToCatch) {
    const FreshRoutines fresh;
    const auto marks = std::make_shared<std::string>();
    const LogCapture log;
    StartDetachedRoutine(StartFailingThenAwait(marks));
    RunShortFrames(4);
    // Frame 1 starts the failing routine, and the two-frame wait then ends in frame 3 without an
    // exception.
    EXPECT_EQ(*marks, "returned3 ");
    EXPECT_EQ(log.Count("broken at once"), 1);
}

TEST(Routine, LogsWhatItThrowsWhenItsCallerIsGone) {
    const FreshRoutines fresh;
    const auto caller = std::make_shared<std::unique_ptr<Script>>(std::make_unique<Script>());
    const LogCapture log;
    // The waiting routine is a member of the script that the inner one destroys in frame 1.
    StartDetachedRoutine((*caller)->Catch(DropCallerThenFail(caller)));
    RunShortFrames(2);
    EXPECT_EQ(log.Count("nobody to catch this"), 1);
}

TEST(Routine, StoppedWhileRunningEndsAtItsNextSuspension) {
    const FreshRoutines fresh;
    Script script;
    const Handle<Probe> host = Probe::Create("host");
    host->StartRoutine(script.StopItself(host));
    RunShortFrames(2);
    // "too far" would follow in frame 1 if the routine were resumed.
    EXPECT_EQ(script.marks, "stopped0 ");
}

TEST(Routine, StoppedInAStepThatReusesItsFrameIsNotResumed) {
    const FreshRoutines fresh;
    const auto old = std::make_shared<int>();
    const auto replacements = std::make_shared<int>();
    const auto victims = std::make_shared<std::vector<RoutineHandle>>();
    victims->push_back(StartDetachedRoutine(CountFrames(old)));
    StartDetachedRoutine(StopAndReplace(victims, replacements));
    // Started after the stopper, so its turn in frame 1 would come after it has been stopped. The
    // stopper sees it through the shared list.
    victims->push_back(StartDetachedRoutine(CountFrames(old)));
    RunShortFrames(3);
    // The one before the stopper counted in the first frame, the one after did not.
    EXPECT_EQ(*old, 3);
    EXPECT_EQ(old.use_count(), 1);
    // Two count at their start in frame 1, then both count in frames 2 and 3.
    EXPECT_EQ(*replacements, 2 + 2 * 2);
    EXPECT_FALSE(victims->front());
    EXPECT_FALSE(victims->back());
}

TEST(Routine, AMemberThatDestroysItsOwnObjectEndsAtItsNextSuspension) {
    const FreshRoutines fresh;
    const Handle<Probe> other = Probe::Create("other");
    for (const bool isHostedByOwner : {true, false}) {
        SCOPED_TRACE(fmt::format("hosted by its owner {}", isHostedByOwner));
        const auto count = std::make_shared<int>();
        const Handle<Counter> owner = GameObject::Create("owner")->AddComponent<Counter>();
        const Handle<Behaviour> host = isHostedByOwner ? Handle<Behaviour>(owner) : Handle<Behaviour>(other);
        const RoutineHandle before = host->StartRoutine(owner->Count(count));
        const RoutineHandle routine = host->StartRoutine(owner->DestroyItself(count));
        // Its turn in frame 1 comes after the destroyer's, so it must be skipped in the very step
        // that ended it.
        const RoutineHandle after = host->StartRoutine(owner->Count(count));
        RunShortFrames(3);
        // Each counter at its start and in the first frame, but the last only at its start; the destroyer once.
        EXPECT_EQ(*count, 2 + 1 + 1);
        EXPECT_EQ(count.use_count(), 1);
        EXPECT_FALSE(before || routine || after);
    }
}

TEST(Routine, AFrameMadeOnAnotherThreadRunsAndEndsOnThisOne) {
    const FreshRoutines fresh;
    const auto count = std::make_shared<int>();
    std::optional<Routine> made;
    // Making a routine runs none of its body yet; the thread is joined before the routine is used
    // here.
    std::thread([&] { made.emplace(CountFrames(count)); }).join();
    const RoutineHandle routine = StartDetachedRoutine(std::move(*made));
    // Ends the moved-from shell, which must not take the running routine with it.
    made.reset();
    RunShortFrames(2);
    routine.Stop();
    // One at the start on this thread and one in each of the two frames.
    EXPECT_EQ(*count, 3);
    EXPECT_EQ(count.use_count(), 1);
    // And one made here may end there unrun.
    std::optional<Routine> unrun(CountFrames(count));
    std::thread([&] { unrun.reset(); }).join();
    // Destroying a routine that never ran still releases the pointer it was given.
    EXPECT_EQ(count.use_count(), 1);
}

}  // namespace
}  // namespace test
