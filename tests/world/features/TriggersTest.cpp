/*
 * Moves small characters into and out of trigger volumes and checks what each kind of trigger does
 * in response. A walker starts outside, a physics step or frame lets the engine see it there, and
 * then its root is moved so that the following step reports the contact. Script callbacks append
 * to the Lua list `Heard` or are recorded by the Lua host, while other effects are read from the
 * scene objects. Some triggers keep static state shared by all instances, so the tests concerned
 * set or check it explicitly.
 */
#include <gmock/gmock.h>

#include "core/GameState.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"
#include "world/features/gears/GearTrigger.h"
#include "world/features/triggers/CameraTrigger.h"
#include "world/features/triggers/EffectBoxTrigger.h"
#include "world/features/triggers/FightWallTrigger.h"
#include "world/features/triggers/MovePointTrigger.h"
#include "world/features/triggers/TriggerEvent.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;

constexpr int kLocalPlayer = 8;
constexpr int kPlayer = 9;
constexpr int kMonster = 10;

/// Counts how often its object is switched on.
class EnableCounter : public Behaviour {
    BRASK_CLASS(EnableCounter, Behaviour)

public:
    int count = 0;

protected:
    void OnEnable() override { ++count; }
};

void EnableCounter::Describe(ClassBuilder<EnableCounter>&) {}

/// Layers named as the game names them, and a host whose scripts note what they hear.
class Triggers : public test::FreshSceneTest {
protected:
    // The layers are named before a test adds any trigger or walker. A note reads type, root name
    // and, when one is passed, the unit, as in "1:Hero:42"; the assert checks that the table given
    // with the callback comes back as `self`.
    Triggers() {
        Layers::SetLayerName(kLocalPlayer, "LocalPlayer");
        Layers::SetLayerName(kPlayer, "Player");
        Layers::SetLayerName(kMonster, "Monster");
        lua.Run(R"(
            Heard = {}
            Listener = {}
            function Listener.onEvent(self, type, root, unit)
                assert(self == Listener)
                table.insert(Heard, type .. ":" .. root.name .. (unit and (":" .. unit) or ""))
            end
        )");
    }

    /// A trigger box at the origin that reports to `Listener.onEvent`.
    Handle<TriggerEvent> AddTrigger(int callMask) {
        // `callMask` is a set of type bits, and -1 has every bit set. SetLuaCallBack takes the
        // function first and the table second.
        const Handle<GameObject> object = GameObject::Create("Zone");
        object->AddComponent<BoxCollider>()->SetTrigger(true);
        const Handle<TriggerEvent> trigger = object->AddComponent<TriggerEvent>();
        trigger->callMask = callMask;
        lua.SetGlobal("trigger", trigger);
        lua.Run("trigger:SetLuaCallBack(Listener.onEvent, Listener)");
        return trigger;
    }

    /// A root named "Hero" far to the side, with a collider on a child; with `isMover` a kinematic body.
    static Handle<GameObject> AddWalker(int layer, bool isMover = true) {
        // The root is moved only after the child hangs on it, so the collider travels along and no
        // physics step sees it at the origin. The reports name the root, "Hero", although the
        // collider sits on "Body".
        const Handle<GameObject> root = GameObject::Create("Hero");
        root->SetLayer(layer);
        if (isMover) {
            root->AddComponent<Rigidbody>()->SetKinematic(true);
        }
        const Handle<GameObject> part = GameObject::Create("Body");
        part->SetLayer(layer);
        part->GetTransform()->SetParent(root->GetTransform());
        part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        root->GetTransform()->SetPosition({10, 0, 0});
        return root;
    }

    std::string Heard() const { return lua.Eval<std::string>("table.concat(Heard, ' ')"); }

    LuaHost lua;
};

TEST_F(Triggers, TheMaskPicksTheTypesAndTheScriptHearsTheRoot) {
    // Enter is 1 and exit is 4, so the mask is 5 and leaves out stay, 2.
    AddTrigger(TriggerEvent::TypeEnter | TriggerEvent::TypeExit);
    const Handle<GameObject> hero = AddWalker(0);
    Physics::Simulate(0.02f);
    hero->GetTransform()->SetPosition({0, 0, 0});
    Physics::Simulate(0.02f);
    // A second step inside the box would report a stay; the mask keeps it out of the list.
    Physics::Simulate(0.02f);
    hero->GetTransform()->SetPosition({10, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(Heard(), "1:Hero 4:Hero");
}

TEST_F(Triggers, WithSelfTriggerOnlyTheTaggedLocalPlayerCounts) {
    const Handle<TriggerEvent> trigger = AddTrigger(-1);
    trigger->selfTrigger = true;
    const Handle<GameObject> other = AddWalker(kLocalPlayer);
    const Handle<GameObject> hero = AddWalker(kLocalPlayer);
    // The tag goes on the child, because that object holds the collider. Both walkers are on the
    // local player's layer, so the tag alone decides.
    hero->GetTransform()->GetChild(0)->GetGameObject()->SetTag("LocalPlayer");
    // Renamed so that the note shows which of the two walkers was heard.
    hero->SetName("Self");
    Physics::Simulate(0.02f);
    other->GetTransform()->SetPosition({0, 0, 0});
    hero->GetTransform()->SetPosition({0, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(Heard(), "1:Self");
}

TEST_F(Triggers, OnAnEmulatorTheTriggerPollsEachPhysicsStepOnceGradingHasAnswered) {
    AddTrigger(-1);
    // Without a body the walker sets off no engine contact, so all that is heard is polled.
    const Handle<GameObject> hero = AddWalker(kPlayer, false);
    hero->GetTransform()->SetPosition({0, 0, 0});
    FrameLoop::RunFrame(0.02);
    EXPECT_EQ(Heard(), "");
    // -1 stands for no answer yet. Without the grading function the trigger does not poll, even
    // with a walker inside.
    EXPECT_EQ(TriggerEvent::isSimulator, -1);

    int asked = 0;
    // Answers true from the first call on and counts the calls, so that the check below can show
    // the answer is asked for once and kept.
    BraskClient::GameState::GradeIsSimulator = [&asked] { return ++asked > 0; };
    for (int step = 0; step < 3; ++step) {
        FrameLoop::RunFrame(0.02);
    }
    hero->GetTransform()->SetPosition({10, 0, 0});
    FrameLoop::RunFrame(0.02);
    FrameLoop::RunFrame(0.02);
    // Three steps inside give one enter and two stays. The two frames after the move away give a
    // single exit.
    EXPECT_EQ(Heard(), "1:Hero 2:Hero 2:Hero 4:Hero");
    EXPECT_EQ(asked, 1);

    // A collider destroyed while inside leaves without a report.
    const Handle<GameObject> doomed = AddWalker(kPlayer, false);
    doomed->GetTransform()->SetPosition({0, 0, 0});
    FrameLoop::RunFrame(0.02);
    DestroyImmediate(doomed);
    FrameLoop::RunFrame(0.02);
    EXPECT_EQ(Heard(), "1:Hero 2:Hero 2:Hero 4:Hero 1:Hero");
    // The function refers to the local `asked`, so it must be removed before this test returns.
    BraskClient::GameState::GradeIsSimulator = {};
}

TEST_F(Triggers, TheDestroyCallbackHearsTheTriggerAndItsLinkEndMovesThePaths) {
    // A link from the yard to its island; an end moved off the island cuts the way there.
    LoadYard();
    const Handle<TriggerEvent> trigger = AddTrigger(-1);
    // SetDestroyCallBack takes the table first and the function second, the reverse of
    // SetLuaCallBack. The callback reads the object's name, so the trigger must still be usable
    // while it runs.
    lua.Run(R"(
        Gone = {}
        function Gone.onDestroy(self, which) Gone.name = which.gameObject.name end
        trigger:SetDestroyCallBack(Gone, Gone.onDestroy)
    )");

    const Handle<GameObject> start = GameObject::Create("Start");
    start->GetTransform()->SetPosition({19, 0, 0});
    const Handle<GameObject> end = GameObject::Create("End");
    end->GetTransform()->SetPosition({26, 0, 0});
    const Handle<GameObject> holder = GameObject::Create("Link");
    // Kept inactive until both ends are assigned, so the link is first enabled with its ends
    // known.
    holder->SetActive(false);
    const Handle<OffMeshLink> link = holder->AddComponent<OffMeshLink>();
    link->startTransform = start->GetTransform();
    link->endTransform = end->GetTransform();
    holder->SetActive(true);
    trigger->NavLinkEnd = end->GetTransform();
    trigger->meshLink = link;
    const auto toIsland = [] {
        NavMeshPath path;
        NavMesh::CalculatePath({0, 0, -5}, {28, 0, 0}, NavMesh::kAllAreas, path);
        return path.status;
    };
    ASSERT_EQ(toIsland(), NavMeshPathStatus::PathComplete);
    // x = 23 lies between the yard and the island. The call moves the end's transform and the link
    // follows it: the path becomes partial, and complete again once the end is back at 26.
    lua.Run("trigger:SetNavLinkPlace(23, 0, 0)");
    EXPECT_EQ(end->GetTransform()->Position(), Vector3(23, 0, 0));
    EXPECT_EQ(toIsland(), NavMeshPathStatus::PathPartial);
    lua.Run("trigger:SetNavLinkPlace(26, 0, 0)");
    EXPECT_EQ(toIsland(), NavMeshPathStatus::PathComplete);

    DestroyImmediate(trigger->GetGameObject());
    EXPECT_EQ(lua.Eval<std::string>("Gone.name"), "Zone");
}

TEST_F(Triggers, ACharacterGetsOneEffectFromTwoBoxesAndNeverAnotherAfterLeaving) {
    const Handle<GameObject> effect = GameObject::Create("Glow");
    const auto addBox = [&](float x) {
        const Handle<GameObject> object = GameObject::Create("EffectBox");
        object->GetTransform()->SetPosition({x, 0, 0});
        object->AddComponent<BoxCollider>()->SetTrigger(true);
        object->AddComponent<EffectBoxTrigger>()->mEffPrefab = effect;
    };
    // The boxes are 0.5 apart, so a walker at x = 0.2 stands in both at once.
    addBox(0);
    addBox(0.5f);
    const Handle<GameObject> hero = AddWalker(kMonster);
    // Inactive children are included, so an effect that was merely switched off would still be
    // counted.
    const auto effects = [&] { return hero->GetComponentsInChildren<EffectBoxFlag>(true).size(); };
    Physics::Simulate(0.02f);
    hero->GetTransform()->SetPosition({0.2f, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(effects(), 1u);
    hero->GetTransform()->SetPosition({10, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(effects(), 0u);
    // Coming back brings no second effect: having had one excludes the character from then on.
    hero->GetTransform()->SetPosition({0.2f, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(effects(), 0u);

    // Another layer gets nothing.
    const Handle<GameObject> rock = AddWalker(0);
    rock->GetTransform()->SetPosition({0, 0, 0});
    Physics::Simulate(0.02f);
    EXPECT_EQ(rock->GetComponentsInChildren<EffectBoxFlag>(true).size(), 0u);
}

TEST_F(Triggers, TheFightWallRipplesAtMostOnceACooldownWhileThePlayerMoves) {
    const Handle<GameObject> wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->SetTrigger(true);
    const Handle<GameObject> ripple = GameObject::Create("Ripple");
    // As a child of the wall, the ripple has its place measured in the wall's own axes.
    ripple->GetTransform()->SetParent(wall->GetTransform());
    const Handle<FightWallTrigger> fight = wall->AddComponent<FightWallTrigger>();
    fight->effect = ripple;
    const Handle<GameObject> hero = AddWalker(kLocalPlayer);
    // The first frame hides the ripple.
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(ripple->ActiveSelf());

    // Added while the ripple is off, so the count starts at 0 and rises with each showing.
    const Handle<EnableCounter> shown = ripple->AddComponent<EnableCounter>();
    hero->GetTransform()->SetPosition({0.1f, 0.2f, 0.3f});
    for (int frame = 0; frame < 200; ++frame) {  // 4 s of moving
        FrameLoop::RunFrame(0.02);
        if (frame == 0) {
            // The ripple takes the player's x and y but stays at z = 0, in the plane of the wall.
            EXPECT_EQ(ripple->GetTransform()->LocalPosition(), Vector3(0.1f, 0.2f, 0));
        }
        // Adds up to 0.2 over the 200 frames: enough to count as moving while the player stays in
        // the wall's box.
        hero->GetTransform()->Translate({0, 0.001f, 0});
    }
    // On entering, then each time 1.5 s of cooldown have passed: at about 0, 1.5 and 3 s.
    EXPECT_EQ(shown->count, 3);
    // Standing still shows nothing new, and the last ripple goes after its 2 s.
    for (int frame = 0; frame < 150; ++frame) {
        FrameLoop::RunFrame(0.02);
    }
    EXPECT_EQ(shown->count, 3);
    EXPECT_FALSE(ripple->ActiveSelf());
}

TEST_F(Triggers, AMovePointTellsBothTaskModulesOfTheLocalPlayerOnly) {
    lua.Record({"TaskManager.taskMovePointTrigger", "AnecdoteDataMgr.taskMovePointTrigger"});
    const Handle<GameObject> point = GameObject::Create("Point");
    // The collider is added as a solid one; the trigger component turns it into a trigger during
    // the first frame.
    point->AddComponent<SphereCollider>();
    const Handle<MovePointTrigger> trigger = point->AddComponent<MovePointTrigger>();
    trigger->mTaskID = 7;
    trigger->mStep = 2;
    trigger->mTaskType = 3;
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(point->GetComponent<SphereCollider>()->IsTrigger());

    const Handle<GameObject> other = AddWalker(kPlayer);
    other->GetTransform()->SetPosition({0, 0, 0});
    FrameLoop::RunFrame(0.02);
    // A walker on the other player layer reaches the point and neither module is called.
    EXPECT_THAT(lua.TakeCalls(), ElementsAre());
    const Handle<GameObject> hero = AddWalker(kLocalPlayer);
    FrameLoop::RunFrame(0.02);
    hero->GetTransform()->SetPosition({0, 0, 0});
    FrameLoop::RunFrame(0.02);
    // The argument orders differ: TaskManager gets task and step, AnecdoteDataMgr gets task, type
    // and step.
    EXPECT_THAT(lua.TakeCalls(),
                ElementsAre("TaskManager.taskMovePointTrigger(7, 2)", "AnecdoteDataMgr.taskMovePointTrigger(7, 3, 2)"));
}

TEST_F(Triggers, AGearTriggerAddsItsUnitAndHearsOnlyTheLocalPlayerInItsSphere) {
    const Handle<GameObject> object = GameObject::Create("Unit");
    const Handle<GearTrigger> trigger = object->AddComponent<GearTrigger>();
    trigger->m_unitID = 42;
    // The overlap sphere is on by default. That is why the object needs no collider here: the
    // component adds a sphere by itself in the first frame.
    EXPECT_TRUE(trigger->bOverlapSphere);
    lua.SetGlobal("trigger", trigger);
    lua.Run("trigger:SetLuaCallBack(Listener.onEvent, Listener)");
    FrameLoop::RunFrame(0.02);
    const Handle<SphereCollider> sphere = object->GetComponent<SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_TRUE(sphere->IsTrigger());
    // The mask was never set in this test, so the component itself ends up listening to every
    // type.
    EXPECT_EQ(trigger->callMask, -1);

    const Handle<GameObject> stranger = AddWalker(kPlayer);
    const Handle<GameObject> hero = AddWalker(kLocalPlayer);
    hero->GetTransform()->GetChild(0)->GetGameObject()->SetTag("LocalPlayer");
    FrameLoop::RunFrame(0.02);
    stranger->GetTransform()->SetPosition({0, 0, 0});
    hero->GetTransform()->SetPosition({0, 0, 0});
    FrameLoop::RunFrame(0.02);
    // The unit number arrives as the third argument. The stranger stands in the same sphere and is
    // not heard.
    EXPECT_EQ(Heard(), "1:Hero:42");
}

TEST(CameraTrigger, ALeavingColliderClearsTheSharedGround) {
    const test::FreshScene fresh;
    const Handle<GameObject> zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<CameraTrigger>();
    // The flag is static and may hold a value from elsewhere. It is set by hand so that the next
    // frame can show the starting trigger clearing it.
    CameraTrigger::IsBottom = true;
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(CameraTrigger::IsBottom);
    CameraTrigger::IsBottom = true;
    // The mover appears inside the zone, so the next frame reports an entry, which leaves the flag
    // alone; only the exit clears it.
    const Handle<GameObject> mover = GameObject::Create("Mover");
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    mover->AddComponent<BoxCollider>();
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(CameraTrigger::IsBottom);
    mover->GetTransform()->SetPosition({10, 0, 0});
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(CameraTrigger::IsBottom);
}

}  // namespace
}  // namespace test
