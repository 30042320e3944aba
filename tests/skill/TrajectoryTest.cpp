/*
 * Flies the trajectory plug-ins on a test stage and checks where they are at a given time and on
 * which frame they arrive. A flight shares its track with a partner plug-in, which supplies the
 * start and end of the straight and cubic flights and records the positions it is sent, while the
 * stage records the raised events. The multipoint flight heads for the enemy instead and can also
 * be asked for its position at a distance, without any update. Arrival shows as event 401, once in
 * play and again on each further update in a preview.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/trajectory/Bezier.h"
#include "skill/plugins/trajectory/MultipointTrajectoryPlugin.h"
#include "skill/plugins/trajectory/StraightTrajectoryPlugin.h"
#include "skill/plugins/trajectory/TrajectoryManagers.h"
#include "skill/plugins/trajectory/TrajectoryPlugin.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/PluginStage.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;
using namespace SkillsEditor::Plugin;

namespace {

constexpr float kNear = 1e-4f;

/// A flight from the origin to 10 units ahead on the track of frames 0 to 90.
template <class T>
struct Flight : test::PluginStage {
    // The partner goes onto the track before the flight, and a test below removes it as the first
    // plug-in in the list. The 90 frames last 3 s, longer than the 2 s that the flights over 10
    // units take, so the arrival falls inside the track.
    Flight() {
        track = AddTrack(0, 90);
        partner = AddPartner(*track, "flight");
        partner->end = {0, 0, 10};
        plugin = Add<T>(*track, "flight");
    }

    std::shared_ptr<TimeData> track;
    std::shared_ptr<PartnerPlugin> partner;
    std::shared_ptr<T> plugin;
};

TEST(SkillStraightTrajectory, StandsOnTheEasedWholePercentAtOneSecond) {
    const test::FreshScene fresh;
    struct Case {
        int speedType;
        float z;  // 10 units x the eased share of t / 2 s, truncated to a whole percent.
    };
    // At 1 s half the time has passed. Type 1 gives 29 %, which fits 1 - cos 45° = 0.2929, and
    // type 2 gives 70 %, which fits sin 45° = 0.7071, both cut to a whole percent. Type 7 gives
    // the same as type 0.
    for (const Case row : {Case{0, 5.0f}, Case{1, 2.9f}, Case{2, 7.0f}, Case{3, 5.0f}, Case{7, 5.0f}}) {
        Flight<StraightTrajectoryPlugin> flight;
        flight.plugin->m_speedType = row.speedType;
        flight.Step(0, 30);
        EXPECT_NEAR(flight.partner->positions.back().z, row.z, kNear) << row.speedType;
    }
    // Less than 1 % further still shows the same whole percent.
    Flight<StraightTrajectoryPlugin> flight;
    flight.plugin->m_speedType = 0;
    flight.Step(0, 30);
    // 1.009 s of 2 s is 50.45 %, which is cut to 50 % again. Frame 0 sends no position, so index
    // 29 belongs to frame 30 and index 30 to this update.
    flight.At(1.009f);
    ASSERT_EQ(flight.partner->positions.size(), 31u) << "one update in each of frames 1 to 30, and one more";
    EXPECT_EQ(flight.partner->positions[30], flight.partner->positions[29]);
}

TEST(SkillStraightTrajectory, ArrivesOnTheUpdateAfterTheEndOnceInPlay) {
    const test::FreshScene fresh;
    Flight<StraightTrajectoryPlugin> flight;
    flight.plugin->m_speedType = 0;
    flight.plugin->m_isSendAttackDirection = true;
    flight.Step(0, 60);
    EXPECT_TRUE(flight.raised.empty()) << "100 % is reached at 2 s, and the arrival follows on the next update";
    EXPECT_NEAR(flight.partner->positions.back().z, 10, kNear);
    flight.Step(61, 90);
    EXPECT_EQ(flight.Ids(), (std::vector<int>{400, 401, 300}));
    EXPECT_EQ(flight.FrameOf(401), 61);
    // Index 1, because the 400 comes before the arrival's 401.
    EXPECT_EQ(flight.raised[1].data.As<Vector3>(), Vector3(0, 0, 10));
    EXPECT_EQ(flight.partner->overs, 1);
    EXPECT_TRUE(flight.plugin->isOver());
}

TEST(SkillStraightTrajectory, RepeatsTheArrivalInEditorPreview) {
    const test::FreshScene fresh;
    const test::EditorPreview preview;
    Flight<StraightTrajectoryPlugin> flight;
    flight.plugin->m_speedType = 0;
    flight.plugin->m_isOverSkill = true;
    flight.Step(0, 70);
    // The arrival repeats on frames 61 to 70, which makes 10 updates.
    EXPECT_EQ(flight.Count(401), 10);
    EXPECT_EQ(flight.Count(102), 10);
    EXPECT_EQ(flight.partner->overs, 0) << "the partner hears of the arrival only in play";
}

TEST(SkillStraightTrajectory, FollowsAMovingEndAndKeepsItsStart) {
    const test::FreshScene fresh;
    Flight<StraightTrajectoryPlugin> flight;
    flight.plugin->m_speedType = 0;
    flight.Step(0, 30);
    flight.partner->start = {0, 5, 0};
    flight.partner->end = {0, 0, 20};
    // The line is now 20 units long, 4 s at 5 units a second. 1.033 s of that is 25.8 %, cut to 25
    // %, so z is 5.
    flight.Step(31, 31);
    // 31 / 30 s of a 4 s flight along the moved line from the first start.
    EXPECT_NEAR(flight.partner->positions.back().z, 20 * 0.25f, kNear);
    EXPECT_NEAR(flight.partner->positions.back().y, 0, kNear);
}

TEST(SkillBezierTrajectory, ZeroControlPointsFlyTheLineTimedByItsChords) {
    const test::FreshScene fresh;
    Flight<TrajectoryPlugin> flight;
    flight.Step(0, 30);
    // The cubic with both inner points on the start is the end x t^3: at half the flight 1/8 of the way.
    EXPECT_NEAR(flight.partner->positions.back().z, 1.25f, kNear);
    EXPECT_NEAR(flight.partner->positions.back().x, 0, kNear);
    // The curve stays on the line without turning back, so its chords add up to 10 units and it
    // arrives on the same frame as a straight flight.
    flight.Step(31, 90);
    EXPECT_EQ(flight.Ids(), (std::vector<int>{401, 300, 102}));
    EXPECT_EQ(flight.FrameOf(401), 61);
}

TEST(SkillBezierTrajectory, PointsLieOnTheCubicThroughTheOffsets) {
    const test::FreshScene fresh;
    Flight<TrajectoryPlugin> flight;
    flight.plugin->m_point1 = {0, 4, 0};
    flight.plugin->m_point2 = {0, 4, 10};
    flight.Step(0, 1);
    // 0 / 8 + (0, 4, 0) 3/8 + (0, 4, 10) 3/8 + (0, 0, 10) / 8.
    EXPECT_NEAR(Vector3::Distance(flight.plugin->GetPoint(50), Vector3(0, 3, 5)), 0, kNear);
    // With two points the curve is a straight blend, 0.25 x 10 = 2.5. With three, the middle point
    // weighs 1/2 and the ends 1/4 each at 0.5, which gives (0, 2, 2).
    EXPECT_NEAR(Vector3::Distance(Bezier::BezierCurve({}, {0, 0, 10}, 0.25f), Vector3(0, 0, 2.5f)), 0, kNear);
    EXPECT_NEAR(Vector3::Distance(Bezier::BezierCurve({}, {0, 4, 0}, {0, 0, 8}, 0.5f), Vector3(0, 2, 2)), 0, kNear);
}

/// Inner points at the thirds make the cubic run evenly along the line, so the percent reads as z / 10 x 100.
void MakeEven(TrajectoryPlugin& plugin) {
    // Fits only a flight that starts at the origin and ends 10 units ahead; for another end these
    // would no longer be the thirds.
    plugin.m_point1 = {0, 0, 10.0f / 3};
    plugin.m_point2 = {0, 0, 20.0f / 3};
}

TEST(SkillBezierTrajectory, ProgressTableMapsTheShareAndArrives) {
    const test::FreshScene fresh;
    struct Case {
        int entries;
        float zAtOneSecond;
    };
    // Entry i of a full table is i^2: at half the flight, entry trunc(49.5) = 2401 of 10000, 24 %.
    for (const Case row : {Case{101, 2.4f}, Case{3, 5.0f}}) {
        Flight<TrajectoryPlugin> flight;
        MakeEven(*flight.plugin);
        flight.plugin->m_isSpeedCurep = true;
        for (int i = 0; i < row.entries; ++i) {
            flight.plugin->m_speedClipValue.push_back(i * i);
        }
        flight.Step(0, 30);
        EXPECT_NEAR(flight.partner->positions.back().z, row.zAtOneSecond, 1e-3f) << row.entries;
        flight.Step(31, 90);
        EXPECT_EQ(flight.FrameOf(401), 61) << row.entries << " entries: the table's end is the end of the flight";
    }
}

TEST(SkillBezierTrajectory, ASpeedCurveFlightStartsAfreshInEachUse) {
    const test::FreshScene fresh;
    Flight<TrajectoryPlugin> flight;
    MakeEven(*flight.plugin);
    flight.plugin->m_isRealSpeedClip = true;
    flight.plugin->m_speedClip = AnimationCurve::Constant(0, 10, 1);
    for (int use = 0; use < 2; ++use) {
        // Without the reset the second use would go on from the state of the first. The events are
        // cleared as well, so that FrameOf finds the arrival of this use.
        flight.track->OnReset();
        flight.raised.clear();
        flight.Step(0, 30);
        EXPECT_NEAR(flight.partner->positions.back().z, 5, 1e-3f) << "use " << use;
        flight.Step(31, 90);
        EXPECT_EQ(flight.FrameOf(401), 61) << "use " << use;
    }
}

TEST(SkillBezierTrajectory, AServerEndPointIsFixedAndOffsetOnItsCircle) {
    const test::FreshScene fresh;
    Flight<TrajectoryPlugin> flight;
    flight.plugin->m_fly_random = 200;
    flight.plugin->m_speed = 10;
    flight.group.SetServerData(ServerDataKey::TRAJECTORY_END_POINT, Vector3(0, 0, 20));
    flight.Step(0, 90);
    // At speed 10 the end, 18 to 22 units away, is reached within the 90 frames. at() throws if no
    // event came, where an index would read past the list.
    const Vector3 landed = flight.raised.at(0).data.As<Vector3>();
    EXPECT_NEAR(Vector3::Distance(landed, Vector3(0, 0, 20)), 2, 1e-3f) << "a radius of 200 hundredths";
    EXPECT_EQ(landed.y, 0);
    EXPECT_NEAR(Vector3::Distance(flight.partner->positions.back(), landed), 0, kNear);
}

TEST(SkillTrajectoryManagers, TheTargetManagerAimsAheadOnlyWithoutAnEnemy) {
    const test::FreshScene fresh;
    test::PluginStage stage;
    // Turned by 90 degrees about y the caster faces +x, so the aim expected below is (10, 0, 0)
    // and not a point on z.
    stage.caster->GetTransform()->SetEulerAngles({0, 90, 0});
    const auto track = stage.AddTrack(0, 10);
    stage.Add<TrajectoryTargetManagerPlugin>(*track, "aim");
    stage.Step(0, 3);
    EXPECT_TRUE(stage.group.GetServerData(ServerDataKey::TRAJECTORY_END_POINT).IsEmpty()) << "there is an enemy";

    stage.group.SetTargetGameObject({});
    track->OnReset();
    stage.Step(0, 3);
    EXPECT_TRUE(stage.raised.empty()) << "a missing enemy is what the manager is for, no error";
    const Value aim = stage.group.GetServerData(ServerDataKey::TRAJECTORY_END_POINT);
    ASSERT_FALSE(aim.IsEmpty());
    EXPECT_NEAR(Vector3::Distance(aim.As<Vector3>(), Vector3(10, 0, 0)), 0, kNear);
    EXPECT_TRUE(stage.group.GetServerData(ServerDataKey::TRAJECTORY_IS_AUTO_TARGET_POS).As<bool>());
}

TEST(SkillTrajectoryManagers, TheEndManagerWaitsForTracksAndFlights) {
    const test::FreshScene fresh;
    struct Case {
        int flightEnd;
        int expected;  // The first frame of 102: after the flight track's end, once the flight (at 61) is over.
    };
    // A track that ends on 40 cuts the flight off before its arrival on 61; the flight is then
    // never over, and -1 stands for no 102 at all.
    for (const Case row : {Case{70, 71}, Case{61, 62}, Case{40, -1}}) {
        test::PluginStage stage;
        const auto flightTrack = stage.AddTrack(0, row.flightEnd);
        stage.AddPartner(*flightTrack, "flight")->end = {0, 0, 10};
        const auto flight = stage.Add<StraightTrajectoryPlugin>(*flightTrack, "flight");
        flight->m_speedType = 0;
        flight->m_isAttackEvent = false;
        stage.Add<TrajectoryManagerPlugin>(*stage.AddTrack(0, 0, true), "manager");
        stage.Step(0, 120);
        EXPECT_EQ(stage.FrameOf(102), row.expected) << row.flightEnd;
    }
}

/// A multipoint flight from the caster at the origin, facing +z, to the enemy 9.9 units ahead, which 25 units a second
/// reach in the 12th frame with a margin over rounding.
struct Multipoint : Flight<MultipointTrajectoryPlugin> {
    // The base constructor has already built the stage, so plugin and enemy exist here. This
    // flight lands on the enemy, not on the partner's end at 10.
    Multipoint() {
        plugin->m_speedClip = AnimationCurve::Constant(0, 10, 1);
        enemy->GetTransform()->SetPosition({0, 0, 9.9f});
    }

    // Takes a distance in units and hides the stage's At, which takes seconds. The rotation is
    // computed too but dropped.
    Vector3 At(float distance) {
        Vector3 position;
        Quaternion rotation;
        plugin->_FlyPlay(distance, position, rotation);
        return position;
    }
};

TEST(SkillMultipointTrajectory, WithoutWayPointsFliesTheLineAtSpeedTimesTime) {
    const test::FreshScene fresh;
    Multipoint flight;
    flight.Step(0, 6);
    EXPECT_NEAR(Vector3::Distance(flight.partner->positions.back(), Vector3(0, 0, 5)), 0, kNear) << "25 x 0.2 s";
    EXPECT_FALSE(flight.plugin->isOver());
    flight.Step(7, 30);
    EXPECT_EQ(flight.Ids(), (std::vector<int>{401, 300}));
    // Frame 11 has covered 9.17 units and frame 12 would cover 10, past the enemy at 9.9. The
    // arrival comes in that same update, not one later as in the percent flights.
    EXPECT_EQ(flight.FrameOf(401), 12);
    EXPECT_NEAR(Vector3::Distance(flight.partner->positions.back(), Vector3(0, 0, 9.9f)), 0, kNear);
    EXPECT_EQ(flight.partner->overs, 1);
}

TEST(SkillMultipointTrajectory, AnEmptyCurveHoldsTheStartWithTheCastersRotation) {
    const test::FreshScene fresh;
    Multipoint flight;
    flight.plugin->m_speedClip = {};
    flight.caster->GetTransform()->SetEulerAngles({0, 30, 0});
    flight.Step(0, 10);
    EXPECT_EQ(flight.partner->positions.back(), Vector3::Zero());
    EXPECT_NEAR(Quaternion::Angle(flight.partner->rotations.back(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);
    EXPECT_TRUE(flight.raised.empty());
}

TEST(SkillMultipointTrajectory, BendsThroughItsWayPointsWithoutJumps) {
    const test::FreshScene fresh;
    Multipoint flight;
    flight.plugin->m_posList = {{5, 0, 5}, {0, 0, 8}};
    // The first leg is straight: the way point is reached after its own distance.
    EXPECT_NEAR(Vector3::Distance(flight.At(std::sqrt(50.0f)), Vector3(5, 0, 5)), 0, 1e-3f);
    Vector3 previous = flight.At(0.05f);
    float arrival = -1;
    // The bound of 40 ends the walk if the flight never arrives; arrival then stays at -1 and the
    // check below fails.
    for (float distance = 0.1f; distance < 40 && arrival < 0; distance += 0.05f) {
        const Vector3 position = flight.At(distance);
        // A snap onto a way point may shift the walk by less than one step.
        EXPECT_LE(Vector3::Distance(position, previous), 0.05f + 1.0f / 30) << distance;
        previous = position;
        if (flight.plugin->isOver()) {
            arrival = distance;
        }
    }
    // The turns at the way points lengthen the path a little beyond the broken line's 7.07 + 5.83 + 1.9.
    EXPECT_GT(arrival, 14.8f);
    EXPECT_LT(arrival, 20.0f);
    EXPECT_NEAR(Vector3::Distance(previous, Vector3(0, 0, 9.9f)), 0, 1e-3f);
}

TEST(SkillMultipointTrajectory, EndsOnTheEnemyWhereverItWent) {
    const test::FreshScene fresh;
    Multipoint flight;
    flight.plugin->m_posList = {{3, 0, 3}};
    flight.Step(0, 10);
    flight.enemy->GetTransform()->SetPosition({-6, 0, 12});
    // The enemy moves after 8.3 units of flight, past the way point at 4.24. The new path is about
    // 17 units plus the turn, well within the 50 units flown by frame 60.
    flight.Step(11, 60);
    EXPECT_NEAR(Vector3::Distance(flight.partner->positions.back(), Vector3(-6, 0, 12)), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(flight.raised.at(0).data.As<Vector3>(), Vector3(-6, 0, 12)), 0, 1e-3f);
}

TEST(SkillMultipointTrajectory, AServerEndPointStaysFixed) {
    const test::FreshScene fresh;
    Multipoint flight;
    flight.group.SetServerData(ServerDataKey::TRAJECTORY_END_POINT, Vector3(3, 0, 3));
    // The first call takes over the server's point, so the change that follows has no effect on
    // this flight.
    EXPECT_NEAR(Vector3::Distance(flight.At(100), Vector3(3, 0, 3)), 0, kNear);
    flight.group.SetServerData(ServerDataKey::TRAJECTORY_END_POINT, Vector3(9, 0, 9));
    EXPECT_NEAR(Vector3::Distance(flight.At(100), Vector3(3, 0, 3)), 0, kNear);
}

TEST(SkillMultipointTrajectory, ATurnThatNeverClosesLandsOnTheEndPoint) {
    const test::FreshScene fresh;
    Multipoint flight;
    flight.plugin->m_posList = {{0, 0, 5}};
    flight.enemy->GetTransform()->SetPosition({10, 0, 5});
    flight.plugin->m_LineRotate = 0.001f;
    // The heading at the way point is +z while the end lies to the side. With almost no turn the
    // walk goes on along z for some 45 units more.
    const Vector3 lost = flight.At(50);
    EXPECT_FALSE(flight.plugin->isOver());
    EXPECT_GT(Vector3::Distance(lost, Vector3(10, 0, 5)), 20) << "the heading barely turns and the walk goes astray";
    EXPECT_NEAR(Vector3::Distance(flight.At(1000), Vector3(10, 0, 5)), 0, kNear);
    EXPECT_TRUE(flight.plugin->isOver());
}

TEST(SkillMultipointTrajectory, ArrivesOnceInPlayAndOnEveryUpdateInPreview) {
    const test::FreshScene fresh;
    for (const bool preview : {false, true}) {
        // Declared before the flight, so the preview is in force when the flight is built and
        // lasts until after it is destroyed, within one pass of the loop.
        std::optional<test::EditorPreview> editor;
        if (preview) {
            editor.emplace();
        }
        Multipoint flight;
        // The first plug-in on the track is the partner that the constructor added.
        flight.group.m_timeLineList.front()->m_pluginList.erase(
            flight.group.m_timeLineList.front()->m_pluginList.begin());
        flight.Step(0, 20);
        // The arrival is on frame 12, and frames 12 to 20 are 9 updates.
        EXPECT_EQ(flight.Count(401), preview ? 9 : 1) << "without a partner too";
    }
}

}  // namespace
