/*
 * Checks when component callbacks come, in which order, and what survives when they throw or
 * destroy things, along with copying, messages and timed calls. Probes note their callbacks in one
 * shared string, and TakeCalls empties it, so an expectation covers what happened since the string
 * was last taken. Tests act from inside a callback through the hook Probe::s_during. Time passes
 * when a test runs a frame by hand, so the length given to RunFrame decides which steps fall into
 * it.
 */
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

class EarlyProbe : public Probe {
    BRASK_CLASS(EarlyProbe, Probe)
};

// Puts these probes ahead of those that declare no order, whenever they were created.
void EarlyProbe::Describe(ClassBuilder<EarlyProbe>& type) {
    type.ExecutionOrder(-10);
}

TEST(LifeCycle, CallbacksComeInOrder) {
    const FreshProbes fresh;
    const Handle<Probe> probe = Probe::Create("a");
    EXPECT_EQ(Probe::TakeCalls(), "a.Awake a.OnEnable ");
    // Not carried out until the end of the next frame, so the probe still goes through that frame
    // in full.
    Destroy(probe->GetGameObject());
    // Long enough for two fixed steps, hence the two FixedUpdate notes.
    FrameLoop::RunFrame(0.04);
    EXPECT_EQ(Probe::TakeCalls(), "a.Start a.FixedUpdate a.FixedUpdate a.Update a.LateUpdate a.OnDisable a.OnDestroy ");
    EXPECT_EQ(LiveObjectCount(), 0);
}

TEST(LifeCycle, WaitsWhileInactiveAndSkipsWhatNeverWoke) {
    const FreshProbes fresh;
    const Handle<Probe> parent = Probe::Create("p");
    parent->GetGameObject()->SetActive(false);
    const Handle<Probe> disabled = Probe::Create("disabled", parent);
    disabled->SetEnabled(false);
    // Destroyed before it ever woke, so it notes nothing at all, not even OnDestroy.
    DestroyImmediate(Probe::Create("never", parent)->GetGameObject());
    EXPECT_EQ(Probe::TakeCalls(), "p.Awake p.OnEnable p.OnDisable ");

    // Waking needs an active object, while OnEnable also needs an enabled component: the disabled
    // probe gets Awake alone.
    parent->GetGameObject()->SetActive(true);
    EXPECT_EQ(Probe::TakeCalls(), "p.OnEnable disabled.Awake ");
}

TEST(LifeCycle, EnabledListenersHearEachSwitchWhetherTheComponentIsAwakeOrNot) {
    const FreshProbes fresh;
    struct Listener : EnabledListener {
        void OnEnabledChanged() override { ++switches; }
        int switches = 0;
    };
    const Handle<Probe> parent = Probe::Create("p");
    parent->GetGameObject()->SetActive(false);
    const Handle<Probe> asleep = Probe::Create("asleep", parent);
    Listener first;
    Listener second;
    asleep->AddEnabledListener(first);
    asleep->AddEnabledListener(first);
    asleep->AddEnabledListener(second);
    asleep->SetEnabled(false);
    // Already disabled, so this is no switch; the three calls make two switches.
    asleep->SetEnabled(false);
    asleep->SetEnabled(true);
    EXPECT_EQ(first.switches, 2) << "added twice, heard once; no switch, nothing heard";
    EXPECT_EQ(second.switches, 2);

    asleep->RemoveEnabledListener(second);
    // Activating the object does not count as a switch: `first` goes from 2 to 3 through the
    // SetEnabled below.
    parent->GetGameObject()->SetActive(true);
    asleep->SetEnabled(false);
    EXPECT_EQ(first.switches, 3);
    EXPECT_EQ(second.switches, 2);

    // A component that ends lets go of its listeners; one made later starts with none of them.
    DestroyImmediate(asleep->GetGameObject());
    FrameLoop::RunFrame(0.01);
    const Handle<Probe> later = Probe::Create("later");
    later->AddEnabledListener(second);
    later->SetEnabled(false);
    // Would be 4 if the later probe had taken over the listeners of the earlier one.
    EXPECT_EQ(first.switches, 3);
    EXPECT_EQ(second.switches, 3);
    // `second` goes out of scope while `later` still exists, so it has to be taken off first.
    later->RemoveEnabledListener(second);
    Probe::TakeCalls();
}

TEST(LifeCycle, RunsByDeclaredOrderThenByCreation) {
    const FreshProbes fresh;
    const Handle<Probe> first = Probe::Create("a");
    Probe::Create("b");
    // Gets the Start of both probes over with, so that the last frame shows the Start of the early
    // one alone.
    RunShortFrames();
    GameObject::Create("early")->AddComponent<EarlyProbe>();
    // Switching off and on must not move the probe behind "b", which was created after it.
    first->SetEnabled(false);
    first->SetEnabled(true);
    Probe::TakeCalls();
    RunShortFrames();
    EXPECT_EQ(Probe::TakeCalls(),
              "early.Start early.Update a.Update b.Update early.LateUpdate a.LateUpdate b.LateUpdate ");
}

TEST(LifeCycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    const FreshProbes fresh;
    Probe::Create("a");
    Probe::Create("b");
    // Throws out of one probe's Update; the Update of "b" and the LateUpdate of "a" itself must
    // still come.
    Probe::s_during = [](Probe& probe, std::string_view callback) {
        if (callback == "Update" && probe.Name() == "a") {
            throw Error("broken");
        }
    };
    const LogCapture log;
    RunShortFrames();
    EXPECT_EQ(log.Count("broken"), 1);
    EXPECT_TRUE(Probe::TakeCalls().ends_with("b.Update a.LateUpdate b.LateUpdate "));
}

// Has no end of its own: it stops when its host does.
Routine NoteEachFrame(Handle<Probe> probe) {
    while (true) {
        co_await NextFrame();
        probe->Note("Routine");
    }
}

// Plays one case: when `self` reaches the callback `when`, it destroys `victim`, at once or
// deferred. The family is built under an inactive parent, so nothing wakes before the hook is in
// place.
void PlayFamily(std::string_view when, std::string_view victim, bool immediately) {
    const Handle<Probe> parent = Probe::Create("parent");
    parent->GetGameObject()->SetActive(false);
    const Handle<Probe> self = Probe::Create("self", parent);
    const Handle<Probe> sibling = Probe::Create("sibling", parent);
    const Handle<Probe> target = victim == "parent" ? parent : victim == "sibling" ? sibling : self;
    // "component" destroys the probe alone and leaves its object; the other victims lose the whole
    // object.
    const Handle<Object> doomed = victim == "component" ? static_cast<Object*>(target) : target->GetGameObject();
    // Captures by value, as the hook stays set after this function has returned.
    Probe::s_during = [=](Probe& probe, std::string_view callback) {
        if (self == &probe && callback == when) {
            immediately ? DestroyImmediate(doomed) : Destroy(doomed);
        }
    };

    // Taken before anything wakes, as `parent` may be gone by the time the root is needed again.
    const Handle<GameObject> root = parent->GetGameObject();
    root->SetActive(true);
    // Already gone if it was destroyed from Awake or OnEnable.
    if (self) {
        self->StartRoutine(NoteEachFrame(self));
    }
    FrameLoop::RunFrame(0.02);
    // Ends whoever is left, which gives OnDisable and OnDestroy their turn. The frame after it
    // carries out what was put off, before the caller counts the living.
    DestroyImmediate(root);
    FrameLoop::RunFrame(0.02);
}

// Plays nine callbacks against four victims, both deferred and at once: 72 cases.
TEST(LifeCycle, AnyCallbackMayDestroyAnything) {
    const FreshProbes fresh;
    for (const char* when :
         {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "Routine", "LateUpdate", "OnDisable", "OnDestroy"}) {
        for (const char* victim : {"component", "self", "sibling", "parent"}) {
            for (const bool immediately : {false, true}) {
                PlayFamily(when, victim, immediately);
                const std::string calls = Probe::TakeCalls();
                SCOPED_TRACE(std::string(when) + " destroys " + victim + ": " + calls);
                EXPECT_EQ(LiveObjectCount(), 0);
                // A probe that died before waking adds to neither side, so the counts match in any
                // case.
                EXPECT_EQ(CountOccurrences(calls, ".Awake"), CountOccurrences(calls, ".OnDestroy"));
                EXPECT_EQ(CountOccurrences(calls, ".OnEnable"), CountOccurrences(calls, ".OnDisable"));
            }
        }
    }
}

TEST(Instantiate, RedirectsInnerReferencesBeforeTheCopyWakes) {
    const FreshProbes fresh;
    const Handle<Probe> outsider = Probe::Create("outsider");
    const Handle<Probe> original = Probe::Create("root");
    const Handle<Probe> child = Probe::Create("child", original);
    // The outer link leads out of the tree, and the one nested in it leads to the child, so
    // redirecting has to reach into nested records.
    original->links = {{outsider, {{child->GetTransform()}}}};
    original->byName["child"] = child;
    original->unsaved = 5;

    Vector3 wokeAt;
    Probe::s_during = [&](Probe& probe, std::string_view callback) {
        // The suffix singles out the root of the copy.
        if (callback == "Awake" && probe.Name() == "root(Clone)") {
            wokeAt = probe.byName["child"]->GetTransform()->Position();
        }
    };
    const Handle<Probe> copy = Instantiate(original, Vector3(1, 2, 3), Quaternion::Identity());
    // The hook refers to `wokeAt`, which dies before `fresh` clears the hook.
    Probe::s_during = nullptr;

    // The child has no offset from its parent, so it stands where the copy was placed. The
    // original child would have given its own position.
    EXPECT_EQ(wokeAt, Vector3(1, 2, 3));
    EXPECT_EQ(copy->links.at(0).target, outsider);
    EXPECT_EQ(copy->links.at(0).more.at(0).target, copy->GetTransform()->Find("child"));
    EXPECT_EQ(copy->unsaved, 0);
}

TEST(Messages, ReachDisabledComponentsAndReportAMissingReceiver) {
    const FreshProbes fresh;
    const Handle<Probe> parent = Probe::Create("p");
    Probe::Create("c", parent)->SetEnabled(false);
    Probe::TakeCalls();
    parent->GetGameObject()->BroadcastMessage("Note", "Hello");
    // Tick takes no argument, so the 12 is dropped. The message stays with the object itself, so
    // "c" notes no Tick.
    parent->GetGameObject()->SendMessage("Tick", 12);
    EXPECT_EQ(Probe::TakeCalls(), "p.Hello c.Hello p.Tick ");

    const LogCapture log;
    parent->GetGameObject()->SendMessage("Missing");
    EXPECT_TRUE(log.Contains("Missing has no receiver"));
}

TEST(TimedCalls, RepeatOnScaledTimeUntilCancelled) {
    const FreshProbes fresh;
    const Handle<Probe> probe = Probe::Create("a");
    probe->InvokeRepeating("Tick", 1, 2);
    // Timed calls go on while the object is inactive, as the ticks below show.
    probe->GetGameObject()->SetActive(false);
    Time::SetTimeScale(0.5f);
    const auto ticksIn = [](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            FrameLoop::RunFrame(1);
        }
        return CountOccurrences(Probe::TakeCalls(), "Tick");
    };
    // At half speed one frame of a second adds 0.5, short of the first tick at 1.
    EXPECT_EQ(ticksIn(1), 0);
    // Ten frames make 5 scaled seconds, with ticks at 1, 3 and 5.
    EXPECT_EQ(ticksIn(9), 3);
    probe->CancelInvoke("Tick");
    EXPECT_EQ(ticksIn(9), 0);
    // An unknown method throws here, while SendMessage above merely logs it.
    EXPECT_THROW(probe->Invoke("Missing", 1), Error);
}

}  // namespace
}  // namespace test
