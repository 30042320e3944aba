/*
 * Runs the move, throw, effect and animator plug-ins on a timeline, update by update, and checks
 * the events they raise and where the transforms end up. A move of the caster shows as a
 * LERP_MOVE_EVENT holding a position; StepMoving writes that position to the caster before the
 * next update, so a test reads the result from the transform. WithEffect puts a plug-in beside the
 * complex effect whose scene object it acts on, and that object is looked up only after the first
 * steps. Tests with several rows share one group, so each row first clears the tracks and whatever
 * else the last row left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "character/Character.h"
#include "character/animator/AnimatorCompanions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/motion/AnimationPlugins.h"
#include "skill/plugins/motion/EffectMovePlugins.h"
#include "skill/plugins/motion/MovePlugins.h"
#include "skill/plugins/trajectory/ThrownPlugin.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/skill/support/PluginStage.h"
#include "tests/skill/support/PluginTrack.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;

namespace {

constexpr float kNear = 1e-4f;

class Motion : public test::PluginTrack {
protected:
    /// Two updates a frame at uneven times, as a client at about 45 frames a second gives; each 202 moves the caster
    /// there, as the game's scripts do.
    void StepMoving(int from, int to) {
        // Both ends are included: 10 to 40 is 31 frames and so 62 updates.
        for (int frame = from; frame <= to; ++frame) {
            // Frame 10 is updated at 10/30 and 10.6/30 of a second, so the gaps between updates
            // alternate between 0.6 and 0.4 of a frame.
            for (const float part : {0.0f, 0.6f}) {
                // Events are kept from one update to the next; starting at the old size applies
                // just the ones this update raised, not earlier positions once more.
                const size_t before = raised.size();
                group.TimeLineUpdate(frame, (static_cast<float>(frame) + part) / 30);
                for (size_t i = before; i < raised.size(); ++i) {
                    if (raised[i].id == SkillConstEvent::LERP_MOVE_EVENT) {
                        caster->GetTransform()->SetPosition(raised[i].data.As<Vector3>());
                    }
                }
            }
        }
    }

    // Counts since `raised` was last cleared, so a second run in the same test has to clear it
    // first.
    int Moves() const {
        int count = 0;
        for (const Raised& event : raised) {
            count += event.id == SkillConstEvent::LERP_MOVE_EVENT ? 1 : 0;
        }
        return count;
    }

    /// A complex-effects plug-in that stays where it was first put, and a plug-in of kind T on the same track.
    template <class T>
    std::pair<std::shared_ptr<ComplexEffectsPlugin>, std::shared_ptr<T>> WithEffect(int start, int end) {
        auto effect = Use<ComplexEffectsPlugin>(start, end);
        effect->m_GameObject = Template("Fx");
        // With both ways of following switched off, a later change of the effect's position or
        // turn is the work of the second plug-in.
        effect->m_isFollowTarget = false;
        effect->m_isOrientationFollow = false;
        auto plugin = std::make_shared<T>();
        plugin->SetPlauingIndex("with-effect");
        // Use has just put its track at the back of the list, so the second plug-in joins that
        // track and shares its start and end.
        group.m_timeLineList.back()->AddPlugin(plugin);
        return {effect, plugin};
    }
};

TEST_F(Motion, AMoveAddsUpToItsDistanceHoweverTheUpdatesFall) {
    // The track is 30 frames long, but its last update comes at 40.6, past the end; the caster
    // must still stop at 3 and not overshoot.
    const auto move = Use<MovePlugin>(10, 40);
    move->m_distance = 3;
    StepMoving(0, 9);
    EXPECT_EQ(Moves(), 0);
    StepMoving(10, 40);
    EXPECT_EQ(Moves(), 62) << "every update of the track";
    EXPECT_NEAR(Vector3::Distance(caster->GetTransform()->Position(), Vector3(0, 0, 3)), 0, kNear);
    StepMoving(41, 50);
    EXPECT_EQ(Moves(), 62) << "nothing after the end frame";
}

TEST_F(Motion, TheServerCanTurnOrCancelTheMove) {
    const auto move = Use<MovePlugin>(0, 30);
    move->m_distance = 3;
    // The vector is 5 long and the caster still goes 3: the server gives the direction, m_distance
    // the length.
    group.SetServerData(ServerDataKey::MOVE_DIRECTION, Vector3(5, 0, 0));
    StepMoving(0, 30);
    EXPECT_NEAR(Vector3::Distance(caster->GetTransform()->Position(), Vector3(3, 0, 0)), 0, kNear);

    raised.clear();
    group.SetServerData(ServerDataKey::MOVE_OVER_DATA, true);
    // Resetting the track lets it run from frame 0 a second time; without that, a count of zero
    // could just mean that the track was already done.
    group.m_timeLineList[0]->OnReset();
    StepMoving(0, 30);
    EXPECT_EQ(Moves(), 0);
}

TEST_F(Motion, AClosedSkillStopsOnlyTheMovesThatAskToStop) {
    struct Case {
        bool stop;
        float expected;
    };
    // Closed after the second update of frame 10, at 10.6 of the 30 frames.
    for (const Case row : {Case{true, 1.06f}, Case{false, 3}}) {
        caster->GetTransform()->SetPosition({});
        group.m_timeLineList.clear();
        const auto move = Use<MovePlugin>(0, 30);
        move->m_distance = 3;
        // The flag under test. With it the move ends where the close found it, at 3 * 10.6 / 30 =
        // 1.06; without it the closed skill still carries the caster the full 3.
        move->m_isSkillOver = row.stop;
        StepMoving(0, 10);
        group.SetIsSkillClose(true);
        StepMoving(11, 30);
        // The next row uses the same group, which must be open again when its move starts.
        group.SetIsSkillClose(false);
        EXPECT_NEAR(caster->GetTransform()->Position().z, row.expected, 1e-3f) << row.stop;
    }
}

TEST_F(Motion, ATrackOfOneFrameMovesAtOnceWithoutNaN) {
    // Start and end are the same frame, so a share worked out as elapsed time over length would be
    // a division by zero. The whole distance has to come at once instead.
    const auto move = Use<MovePlugin>(5, 5);
    move->m_distance = 2;
    StepMoving(0, 6);
    EXPECT_NEAR(Vector3::Distance(caster->GetTransform()->Position(), Vector3(0, 0, 2)), 0, kNear);
    EXPECT_TRUE(raised.back().data.As<Vector3>().IsFinite());
}

TEST_F(Motion, MoveToTargetStopsShortOfTheEnemyOrGoesAhead) {
    struct Case {
        float enemyZ;
        bool reverse;
        bool hasEnemy;
        bool pooled;
        float expectedZ;
    };
    // The distance of 2 is the gap to keep, not the way to go: an enemy at 6 gives 6 - 2 = 4, one
    // at 1.5 gives 1.5 - 2 = -0.5. That last move leads backwards and is made only with
    // AllowReverse.
    const Case cases[] = {
        {1.5f, false, true, false, 0},                                  // closer than 2: no move
        {1.5f, true, true, false, -0.5f},                               // backs off by 0.5
        {6, false, true, false, 4},       {6, false, false, false, 5},  // no enemy: the default distance ahead
        {6, false, true, true, 5},                                      // an enemy back in its pool counts as none
    };
    for (const Case& row : cases) {
        caster->GetTransform()->SetPosition({});
        raised.clear();
        group.m_timeLineList.clear();
        const Handle<GameObject> target = row.hasEnemy ? GameObject::Create("Foe") : Handle<GameObject>();
        if (target) {
            target->GetTransform()->SetPosition({0, 0, row.enemyZ});
            const Handle<Character> character = target->AddComponent<Character>();
            if (row.pooled) {
                // The object stays alive and remains the group's target; only its Character has
                // been reset, and that alone must make the plug-in fall back to DefaultDistance.
                character->PoolReset();
            }
        }
        group.SetTargetGameObject(target);
        const auto move = Use<MoveToTargetPlugin>(0, 15);
        move->m_distance = 2;
        move->AllowReverse = row.reverse;
        move->DefaultDistance = 5;
        StepMoving(0, 20);
        EXPECT_NEAR(caster->GetTransform()->Position().z, row.expectedZ, kNear) << row.enemyZ << row.reverse;
        if (target) {
            // Each row makes its own enemy, so this one goes before the next row starts.
            DestroyImmediate(target.Get());
        }
    }
}

TEST_F(Motion, MoveToPositionGoesToTheServersPointOrStays) {
    Use<MoveToPositionPlugin>(0, 15);
    StepMoving(0, 3);
    // Frames 0 to 3 with two updates each. The events come even without a point, and they keep the
    // caster in place.
    EXPECT_EQ(Moves(), 8);
    EXPECT_EQ(raised.back().data.As<Vector3>(), Vector3::Zero()) << "no point: the caster's own position";

    raised.clear();
    group.SetServerData(ServerDataKey::TARGET_CLIENT_POINT, Vector3(4, 0, 3));
    group.m_timeLineList[0]->OnReset();
    StepMoving(0, 20);
    EXPECT_NEAR(Vector3::Distance(caster->GetTransform()->Position(), Vector3(4, 0, 3)), 0, kNear);
}

TEST_F(Motion, AnEffectMoveSlidesBetweenItsDelaysAndStays) {
    const auto [effect, slide] = WithEffect<EffectMovePlugin>(0, 30);
    slide->m_distance = 6;
    slide->m_relativeAngle = 90;
    // The delays cut the track of 0 to 30 down to a slide from frame 5 to frame 25.
    slide->m_delayStart = 5;
    slide->m_delayEnd = 5;
    Step(0, 4);
    // Taken after the first steps, because the scene object is made while the track runs.
    const Handle<Transform> fx = effect->SceneGameObject()->GetTransform();
    EXPECT_EQ(fx->Position(), Vector3::Zero());
    Step(5, 15);
    // Half of the 20 frames from 5 to 25, toward the caster's left.
    EXPECT_NEAR(Vector3::Distance(fx->Position(), Vector3(-3, 0, 0)), 0, kNear);
    // The slide is complete at frame 25; the steps up to 30 check that the end delay adds nothing
    // to the 6 units.
    Step(16, 30);
    EXPECT_NEAR(Vector3::Distance(fx->Position(), Vector3(-6, 0, 0)), 0, kNear);
}

TEST_F(Motion, AnEffectPointerTurnsTowardTheEnemyAfterItsTrack) {
    const auto [effect, pointer] = WithEffect<EffectPointerPlugin>(0, 5);
    pointer->FollowTarget = true;
    // From the caster at the origin this is a yaw of atan2(5, 5) = 45 degrees. The height of 3
    // would show up as a pitch if it were not left out.
    enemy->GetTransform()->SetPosition({5, 3, 5});
    Step(0, 2);
    const Handle<Transform> fx = effect->SceneGameObject()->GetTransform();
    EXPECT_NEAR(Vector3::Distance(fx->Position(), Vector3(5, 3, 5)), 0, kNear);
    EXPECT_NEAR(fx->EulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(fx->EulerAngles().x, 0, 1e-3f) << "only the horizontal part of the way";
    enemy->GetTransform()->SetPosition({-5, 0, 0});
    // Goes on well past the track's end at frame 5. Straight to the caster's left is a yaw of -90,
    // read back as 270.
    Step(3, 12);
    EXPECT_NEAR(fx->EulerAngles().y, 270, 1e-3f);
}

TEST_F(Motion, AThrowWaitsForItsDelayPeaksAndLandsAhead) {
    const auto [effect, thrown] = WithEffect<ThrownPlugin>(0, 90);
    thrown->FrameDelay = 3;
    Step(0, 2);
    const Handle<GameObject> fx = effect->SceneGameObject();
    EXPECT_FALSE(fx->ActiveSelf()) << "hidden before the throw";
    Step(3, 3);
    EXPECT_TRUE(fx->ActiveSelf());
    // 10 units at 5 a second under -10: 2 s of flight, 5 units up at half of it.
    Step(4, 33);
    EXPECT_NEAR(Vector3::Distance(fx->GetTransform()->Position(), Vector3(0, 5, 5)), 0, 1e-3f);
    EXPECT_TRUE(raised.empty());
    // Landing falls on frame 63, two seconds after the start; the remaining steps would reveal a
    // second arrival event.
    Step(34, 90);
    ASSERT_EQ(Ids(), std::vector<int>{SkillConstEvent::THROWN_ARRIVE});
    EXPECT_NEAR(Vector3::Distance(raised[0].data.As<Vector3>(), Vector3(0, 0, 10)), 0, 1e-3f);
    EXPECT_TRUE(thrown->isOver());
}

TEST_F(Motion, AThrowTurnsAlongItsFlight) {
    const auto [effect, thrown] = WithEffect<ThrownPlugin>(0, 90);
    thrown->IsOrientation = true;
    thrown->m_isSendAttackDirection = true;
    Step(0, 15);
    // A quarter of the way up, the parabola rises as fast as it goes ahead: 5 a second each.
    const Vector3 rising = effect->SceneGameObject()->GetTransform()->Forward();
    // At 45 degrees the value is about 0.71. The bound is loose because the direction comes from
    // the step between two updates, not from the exact point of the curve.
    EXPECT_GT(rising.y, 0.5f);
    Step(16, 59);
    // An update a hair before landing leaves the last step too short to give a direction.
    group.TimeLineUpdate(59, std::nextafter(2.0f, 0.0f));
    group.TimeLineUpdate(60, 2.0f);
    // The direction is sent before the arrival, which is why raised[0] below holds a rotation.
    ASSERT_EQ(Ids(), (std::vector<int>{SkillConstEvent::TRAJECTORY_DIRECTION_EVENT, SkillConstEvent::THROWN_ARRIVE}));
    // Landing, it falls at 10 a second and goes ahead at 5.
    const Vector3 falling = raised[0].data.As<Quaternion>() * Vector3::Forward();
    // The expected slope is -10 / 5 = -2. The last full step, from frame 59 to 60, averages a fall
    // of about 9.83 a second and gives -1.97, hence the wide tolerance.
    EXPECT_NEAR(falling.y / falling.z, -2, 0.1f);
}

TEST_F(Motion, AThrowAtTheEnemyLandsWhereItWent) {
    const auto [effect, thrown] = WithEffect<ThrownPlugin>(0, 90);
    thrown->IsTarget = true;
    thrown->SendAttackEventWhenArrived = true;
    enemy->GetTransform()->SetPosition({0, 0, 10});
    Step(0, 20);
    // The enemy moves in mid-flight, so the landing point has to be followed and not fixed at the
    // start of the throw.
    enemy->GetTransform()->SetPosition({4, 0, 8});
    Step(21, 90);
    EXPECT_EQ(Ids(), (std::vector<int>{SkillConstEvent::THROWN_ARRIVE, SkillConstEvent::ATTACK_EVENT}));
    EXPECT_NEAR(Vector3::Distance(raised[0].data.As<Vector3>(), Vector3(4, 0, 8)), 0, 1e-3f);
}

// The "./" paths are relative to the controller, so the clips have to be packed in the same
// folder, Anim/.
constexpr char kController[] = R"({"parameters": [{"name": "Open", "type": "Bool"}], "layers": [{"states": [
    {"name": "Idle", "clip": "./Idle.anim"}, {"name": "Attack", "clip": "./Attack.anim"}]}]})";

// Gives the caster an animator with a loaded controller. Members are initialised in the order of
// their declaration, so `assets` has to stand before `controller`, which is loaded from it; the
// constructor's body then finds both ready.
class Animation : public Motion {
protected:
    Animation() {
        animator = caster->AddComponent<Animator>();
        animator->SetController(controller);
        animator->Evaluate(0);
    }

    // A Play shows here only after the animator has been evaluated, so the tests call Evaluate(0),
    // which applies the change without letting time pass.
    bool Playing(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Anim/Idle.anim", R"({"wrapMode": "Loop", "duration": 1})");
        package.Add("Anim/Attack.anim", R"({"wrapMode": "Once", "duration": 2})");
        package.Add("Anim/Hero.controller", kController);
    }};
    const Handle<RuntimeAnimatorController> controller = test::RunningAssets::Load<RuntimeAnimatorController>("Hero");
    Handle<Animator> animator;
};

TEST_F(Animation, StartsItsStateOncePerUseInPlayAndOnEveryPassInPreview) {
    for (const bool preview : {false, true}) {
        // Preview lasts as long as this object, so it ends with the row.
        std::optional<test::EditorPreview> editor;
        if (preview) {
            editor.emplace();
        }
        group.m_timeLineList.clear();
        Use<AnimotorPlugin>(2, 20)->m_actionName = "Attack";
        animator->Play("Idle", 0, 0);
        animator->Evaluate(0);
        Step(0, 2);
        animator->Evaluate(0);
        EXPECT_TRUE(Playing("Attack")) << preview;
        animator->Play("Idle", 0, 0);
        // Winding the track back to before its first frame makes it meet the start frame again
        // without OnReset. In play the state must not start a second time; in preview it must.
        group.m_timeLineList[0]->_tempFrame = -1;
        group.TimeLineUpdate(2, 2.0f / 30);
        animator->Evaluate(0);
        EXPECT_EQ(Playing("Attack"), preview) << "the start frame once more";
    }
}

TEST_F(Animation, TheGameCanStopItOrResumeTheBaseLayerOnce) {
    struct Case {
        double fade;
        bool over;
        bool resumed;
    };
    for (const Case row :
         {Case{500, false, true}, Case{500, true, false}, Case{0, false, false}, Case{1000, false, false}}) {
        group.m_timeLineList.clear();
        // A fade value or an over flag left from the last row would decide this one.
        group.m_serverData.clear();
        Use<AnimotorPlugin>(10, 20)->m_actionName = "Attack";
        animator->Play("Idle", 0, 0);
        animator->Evaluate(0);
        // The value counts thousandths of the state: 500 resumes Attack at normalizedTime 0.5. The
        // two ends, 0 and 1000, resume nothing and are left as they were.
        group.SetServerData(ServerDataKey::BASE_LAYER_FADE_VALUE, row.fade);
        group.SetServerData(ServerDataKey::ANIMOTOR_OVER_DATA, row.over);
        // Frame 0 lies before the track's start at 10, so an Attack seen here can come only from
        // the resume.
        Step(0, 0);
        animator->Evaluate(0);
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(state.IsName("Attack"), row.resumed) << row.fade << row.over;
        if (row.resumed) {
            EXPECT_NEAR(state.normalizedTime, 0.5f, 1e-3f);
            // Using the value sets it back to 0, which keeps the resume from happening again on a
            // later update.
            EXPECT_EQ(group.GetServerData(ServerDataKey::BASE_LAYER_FADE_VALUE).As<double>(), 0.0);
        } else if (!row.over) {
            EXPECT_EQ(group.GetServerData(ServerDataKey::BASE_LAYER_FADE_VALUE).As<double>(), row.fade);
        }
        Step(1, 15);
        animator->Evaluate(0);
        EXPECT_EQ(Playing("Attack"), !row.over) << "the track's own start, unless the game stopped it";
    }
}

TEST_F(Animation, RootMotionReportsOnEveryUpdateOfItsTrack) {
    Use<RootMotionPlugin>(2, 5);
    StepMoving(0, 8);
    int reports = 0;
    for (const Raised& event : raised) {
        reports += event.id == SkillConstEvent::ANIMATOR_MOVE_EVENT ? 1 : 0;
    }
    EXPECT_EQ(reports, 8) << "two updates in each of frames 2 to 5";
    // The eight updates share one RootMotion component; adding one on each update would leave
    // more.
    EXPECT_EQ(caster->GetComponents<RootMotion>().size(), 1u);

    raised.clear();
    DestroyImmediate(animator.Get());
    group.m_timeLineList[0]->OnReset();
    StepMoving(0, 8);
    EXPECT_TRUE(raised.empty()) << "no animator, nothing to report";
}

TEST_F(Animation, AParameterIsSetOnTheEffectsAnimatorAtItsFrame) {
    const Handle<GameObject> fx = Template("Fx", true);
    // The animator sits on a child of the template, so the plug-in has to search below the
    // effect's root to find it.
    const Handle<GameObject> child = GameObject::Create("Rig");
    child->GetTransform()->SetParent(fx->GetTransform());
    child->AddComponent<Animator>()->SetController(controller);
    for (const bool preview : {false, true}) {
        std::optional<test::EditorPreview> editor;
        if (preview) {
            editor.emplace();
        }
        // The group is torn down while its tracks are still in the list, so the last row's effect
        // is dealt with before the list is emptied.
        group.OnDestroy();
        group.m_timeLineList.clear();
        const auto [effect, parameter] = WithEffect<AnimatorParametersBoolPlugin>(0, 10);
        parameter->m_Frame = 4;
        parameter->ParametersName = "Open";
        Step(0, 3);
        const Handle<GameObject> instance = effect->SceneGameObject();
        // A missing instance is right in preview and ends the row there; in play the expectation
        // fails.
        if (!instance) {
            EXPECT_TRUE(preview) << "only play makes instances";
            continue;
        }
        const Handle<Animator> rig = instance->GetComponentInChildren<Animator>(true);
        ASSERT_TRUE(rig);
        EXPECT_FALSE(rig->GetBool("Open"));
        Step(4, 4);
        EXPECT_TRUE(rig->GetBool("Open"));
    }
}

}  // namespace
