/*
 * Tests two plug-ins that cast rays while a skill track runs: one along fixed segments placed
 * relative to the caster, the other along the path of a flying effect. Box walls stand at known
 * places, so each expected hit point is the near face of a wall. The fixture steps the track frame
 * by frame and collects the raised events, whose data is the ray hit.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/casts/RaycastPlugins.h"
#include "tests/skill/support/PluginTrack.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;

namespace {

constexpr int kEvent = 4321;

class RayCasts : public test::PluginTrack {
protected:
    /// A 1 x 4 x 4 box whose centre is at `centre`, on the default layer.
    void Wall(const Vector3& centre, const Vector3& size = {1, 4, 4}) {
        const Handle<GameObject> wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition(centre);
        wall->AddComponent<BoxCollider>()->SetSize(size);
        walls.push_back(wall);
    }

    // The walls are destroyed with the fixture, so that none is left to block a ray in the next
    // test.
    ~RayCasts() override {
        for (const Handle<GameObject>& wall : walls) {
            DestroyImmediate(wall.Get());
        }
    }

    std::shared_ptr<RaycastPlugin> Segments(bool onlyOnce) {
        const auto plugin = Use<RaycastPlugin>(2, 10);
        plugin->EventNameID = kEvent;
        // Bit 0 alone, which is the default layer that the walls are on.
        plugin->LayerMaskValue = 1;
        plugin->OnlyOnce = onlyOnce;
        // Forward, then to the right, both five units long at chest height.
        plugin->Points = {{0, 1, 0}, {0, 1, 5}, {0, 1, 0}, {5, 1, 0}};
        return plugin;
    }

    std::vector<Handle<GameObject>> walls;
};

TEST_F(RayCasts, OnlyOnceReportsTheFirstBlockedSegmentOnItsFirstFrame) {
    // This wall is one unit deep around z = 3, so its near face is at z = 2.5. The second wall
    // blocks the other segment at x = 2.5, yet a single event is expected from all the frames.
    Wall({0, 1, 3}, {4, 4, 1});
    Wall({3, 1, 0});
    Segments(true);
    Step(0, 10);
    ASSERT_EQ(Ids(), std::vector<int>{kEvent});
    const auto hit = raised[0].data.As<RaycastHit>();
    EXPECT_EQ(hit.point, Vector3(0, 1, 2.5f)) << "the forward segment comes first";
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_TRUE(hit.collider);
}

TEST_F(RayCasts, WithoutOnlyOnceNothingIsRaised) {
    Wall({0, 1, 3}, {4, 4, 1});
    Wall({3, 1, 0});
    Segments(false);
    Step(0, 10);
    EXPECT_TRUE(raised.empty());
}

TEST_F(RayCasts, SegmentsTurnWithTheCaster) {
    Wall({3, 1, 0});
    caster->GetTransform()->SetPosition({0, 0, 10});
    caster->GetTransform()->SetEulerAngles({0, -90, 0});
    const auto plugin = Segments(true);
    // Points are read in pairs, so these are two segments along the caster's own z axis. Turned by
    // -90 degrees at z = 10 they run along the world's x at that depth, far from the wall, which
    // ends at z = 2.
    plugin->Points = {{0, 1, 0}, {0, 1, 5}, {0, 1, -20}, {0, 1, -10}};
    Step(0, 10);
    EXPECT_TRUE(raised.empty()) << "the segments now run to the left of the world";
    caster->GetTransform()->SetPosition({0, 0, 0});
    caster->GetTransform()->SetEulerAngles({0, 90, 0});
    // The reset lets the track run again from frame 0. Now +z of the caster is +x of the world, so
    // the first segment goes from x = 0 to 5 and meets the wall's face at 2.5.
    group.m_timeLineList[0]->OnReset();
    Step(0, 10);
    ASSERT_EQ(Ids(), std::vector<int>{kEvent});
    EXPECT_EQ(raised[0].data.As<RaycastHit>().point, Vector3(2.5f, 1, 0));
}

class FlightRayCasts : public RayCasts {
protected:
    FlightRayCasts() {
        effects = Use<ComplexEffectsPlugin>(0, 30);
        effects->m_GameObject = Template("Arrow");
        effects->m_isFollowTarget = false;
        fly = std::make_shared<FlyRaycastPlugin>();
        fly->EventNameID = kEvent;
        fly->LayerMaskValue = 1;
        // Both plug-ins share one track, with the effect added first, so a single step updates the
        // two.
        group.m_timeLineList[0]->AddPlugin(fly);
    }

    /// Flies the effect one unit along +z an update, from z = 0.
    void Fly(int from, int to) {
        for (int frame = from; frame <= to; ++frame) {
            // The step comes before the move, so the ray plug-in sees a new position one frame
            // later. After frame n the effect is at z = n + 1.
            Step(frame, frame);
            effects->TrajectoryUpdate({0, 1, static_cast<float>(frame + 1)}, Quaternion::Identity());
        }
    }

    std::shared_ptr<ComplexEffectsPlugin> effects;
    std::shared_ptr<FlyRaycastPlugin> fly;
};

TEST_F(FlightRayCasts, SweepTheFlightAndReportItsFirstHitOnly) {
    Wall({0, 1, 5.5f}, {4, 4, 1});
    // The flight goes on to z = 21 and crosses this wall too, but the hit at z = 5 on the first
    // one has used up the report.
    Wall({0, 1, 8.5f}, {4, 4, 1});
    Fly(0, 20);
    ASSERT_EQ(Ids(), std::vector<int>{kEvent});
    EXPECT_EQ(raised[0].data.As<RaycastHit>().point, Vector3(0, 1, 5));
}

TEST_F(FlightRayCasts, WaitWhileThereIsAnEnemyWhenOnlyWithoutOne) {
    fly->OnlyNoTarget = true;
    Wall({0, 1, 5.5f}, {4, 4, 1});
    Fly(0, 20);
    EXPECT_TRUE(raised.empty()) << "an enemy is there";
    group.m_timeLineList[0]->OnReset();
    effects->m_GameObject = Framework::GameObjectCacheManager::instance().GetAsset("Arrow");
    // An empty target takes the enemy away, and the same flight over the same wall now counts.
    group.SetTargetGameObject({});
    Fly(0, 20);
    EXPECT_EQ(Ids(), std::vector<int>{kEvent}) << "no enemy: it casts, and the missing enemy ends nothing";
}

}  // namespace
