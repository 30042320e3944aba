/*
 * Runs the ground indicators on a skill track and checks their fill, size, place and rotation,
 * then checks the data and the mesh of the attack markers. The indicator tests put a plugin on a
 * track over a shared template, step the group through its frames, and read the result from the
 * indicator the plugin took and from its projectors. That indicator exists only after the group
 * has been updated, so plugin settings are made before the first step. Tests with several cases
 * destroy the group's content and empty its track list between them.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Projector.h"
#include "skill/plugins/indicators/AttackRangePlugins.h"
#include "skill/plugins/indicators/IndicatorBase.h"
#include "skill/plugins/indicators/IndicatorPlugins.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/PluginTrack.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;
using Assets::Scripts::Indicators::IndicatorBase;
using Assets::Scripts::Indicators::IndicatorSector;
using Assets::Scripts::Indicators::Scaling;

namespace {

class Indicators : public test::PluginTrack {
protected:
    /// A projector below `parent` whose material has "_Fill" and "_Expand".
    static Handle<Projector> AddProjector(const Handle<GameObject>& parent, const char* name) {
        const Handle<GameObject> child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform());
        const Handle<Projector> projector = child->AddComponent<Projector>();
        projector->material = &test::Stage::Solid(Color::Red());
        // Starts outside the 0 to 1 range of the expected values, so a property that was never
        // written cannot pass for a progress of 0.
        projector->material->SetFloat("_Fill", -1);
        projector->material->SetFloat("_Expand", -1);
        return projector;
    }

    // Puts a plugin of this kind on a track from start to end and gives it the circle or sector
    // template. A test may call this repeatedly, and the template is built only the first time;
    // building it again would add a second set of projectors and another indicator component.
    template <class Kind>
    std::shared_ptr<Kind> Show(int start, int end, bool sector = false) {
        const char* name = sector ? "Sector" : "Circle";
        // Has to be asked before Template is called, since the answer is whether the template was
        // there already.
        const bool made = Framework::GameObjectCacheManager::instance().GetAsset(name);
        const Handle<GameObject> prefab = Template(name);
        auto plugin = Use<Kind>(start, end);
        plugin->Prefab = prefab;
        if (made) {
            return plugin;
        }
        // Added before the borders, because the checks read the fill projector as the first entry
        // of Projectors().
        AddProjector(prefab, "Fill");
        if (sector) {
            const Handle<IndicatorSector> indicator = prefab->AddComponent<IndicatorSector>();
            indicator->LeftBorder = AddProjector(prefab, "Left");
            indicator->RightBorder = AddProjector(prefab, "Right");
        } else {
            prefab->AddComponent<IndicatorBase>();
        }
        return plugin;
    }

    static float Fill(const Handle<IndicatorBase>& indicator) {
        return indicator->Projectors()[0]->material->GetFloat("_Fill");
    }
};

TEST_F(Indicators, FillOverTheirTrackAndHideOutsideIt) {
    const auto plugin = Show<IndicatorCirclePlugin>(10, 30);
    Step(0, 0);
    const Handle<IndicatorBase> indicator = plugin->Indicator;
    ASSERT_TRUE(indicator) << "taken on the group's first update";
    const Handle<GameObject> object = indicator->GetGameObject();
    Step(1, 9);
    EXPECT_FALSE(object->ActiveSelf());
    const Material* shared = plugin->Prefab->GetComponentInChildren<Projector>(true)->material.Get();
    // Progress is the part of the track that has passed: frame 20 on a track from 10 to 30 gives
    // (20 - 10) / (30 - 10) = 0.5. The first number passed to Step continues after the last frame
    // of the previous call, so the ranges are 10 to 10, 11 to 20 and 21 to 30.
    for (const auto& [frame, progress] : {std::pair{10, 0.0f}, {20, 0.5f}, {30, 1.0f}}) {
        Step(frame == 10 ? 10 : frame - 9, frame);
        EXPECT_TRUE(object->ActiveSelf()) << frame;
        EXPECT_FLOAT_EQ(indicator->Progress(), progress) << frame;
        EXPECT_FLOAT_EQ(Fill(indicator), progress) << frame;
    }
    EXPECT_NE(indicator->Projectors()[0]->material.Get(), shared) << "its own copy since it started";
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fill"), 0) << "only what was set before it started";
    Step(31, 31);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(Indicators, FollowOrStayWhereTheyWerePut) {
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows ? "following" : "staying");
        const auto plugin = Show<IndicatorLinePlugin>(0, 10);
        plugin->IsFollowPosition = follows;
        // An offset from the caster. The caster moves from x = 1 to x = 5 after the indicator was
        // placed, so following ends at (5, 0, 2) and staying at (1, 0, 2).
        plugin->Position = {0, 0, 2};
        caster->GetTransform()->SetPosition({1, 0, 0});
        Step(0, 0);
        caster->GetTransform()->SetPosition({5, 0, 0});
        Step(1, 1);
        const Vector3 at = plugin->Indicator->GetTransform()->Position();
        EXPECT_EQ(at, follows ? Vector3(5, 0, 2) : Vector3(1, 0, 2));
        // Ends this round's plugin and takes its track out of the group, so that the next round
        // steps only its own.
        group.OnDestroy();
        group.m_timeLineList.clear();
    }
}

TEST_F(Indicators, SizeTheirProjectors) {
    struct Case {
        Scaling scaling;
        float scale, width;
        float size, aspect, pluginWidth;
    };
    // The projector's size is the scale, and its aspect ratio is width over scale: 2 / 10 = 0.2.
    // When the height scales too, the plugin's own width is overwritten with the scale of 10,
    // which makes the ratio 1.
    const Case cases[] = {
        {Scaling::LengthOnly, 10, 2, 10, 0.2f, 2},
        {Scaling::LengthAndHeight, 10, 2, 10, 1, 10},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.scaling));
        const auto plugin = Show<IndicatorLinePlugin>(0, 10);
        plugin->ScalingType = row.scaling;
        plugin->Scale = row.scale;
        plugin->Width = row.width;
        Step(0, 0);
        for (const Handle<Projector>& projector : plugin->Indicator->Projectors()) {
            EXPECT_FLOAT_EQ(projector->orthographicSize, row.size);
            EXPECT_FLOAT_EQ(projector->aspectRatio, row.aspect);
        }
        EXPECT_FLOAT_EQ(plugin->Width, row.pluginWidth);
        group.OnDestroy();
        group.m_timeLineList.clear();
    }
}

TEST_F(Indicators, SectorsOpenByTheirAngle) {
    struct Case {
        float angle, expand, left, right;  ///< Border rolls within -180..180: 201 is -159.
    };
    // The fill opens by angle / 360, held at 1, so 90 gives 0.25 and 400 gives 1. The borders
    // stand at half the angle to either side, plus one degree: 45 + 1 = 46 and -45 + 1 = -44. They
    // use the angle unclamped, so 400 gives 201 and -199, which read as -159 and 161.
    for (const Case& row : {Case{90, 0.25f, 46, -44}, Case{400, 1, -159, 161}}) {
        SCOPED_TRACE(row.angle);
        const auto plugin = Show<IndicatorSectorPlugin>(0, 10, true);
        plugin->Angle = row.angle;
        Step(0, 1);
        const Handle<IndicatorSector> sector = plugin->Indicator;
        EXPECT_FLOAT_EQ(sector->Projectors()[0]->material->GetFloat("_Expand"), row.expand);
        const auto roll = [](const Handle<Projector>& border) {
            const float z = border->GetTransform()->LocalEulerAngles().z;
            // Euler angles are read back as 0 to 360, so values above 180 are shifted down to
            // compare with the signed rolls in the table.
            return z > 180 ? z - 360 : z;
        };
        EXPECT_NEAR(roll(sector->LeftBorder), row.left, 1e-3);
        EXPECT_NEAR(roll(sector->RightBorder), row.right, 1e-3);
        group.OnDestroy();
        group.m_timeLineList.clear();
    }
}

TEST_F(Indicators, TheServersRotationTurnsThemToTheLeft) {
    const auto plugin = Show<IndicatorCirclePlugin>(0, 10);
    // Shows that the server's rotation takes precedence: the expected direction contains nothing
    // of these 80 degrees.
    plugin->RelativeAngle = 80;
    group.SetServerData(ServerDataKey::TARGET_CLIENT_ROTATION, Vector3(0, 30, 0));
    Step(0, 0);
    const Vector3 forward = plugin->Indicator->GetTransform()->Forward();
    // A yaw of +30 would turn the forward axis to x = sin 30 = 0.5. The expected -0.5 means that
    // the server's angle is applied with its sign reversed, while z = cos 30 is the same either
    // way.
    EXPECT_NEAR(forward.x, -0.5f, 1e-5);
    EXPECT_NEAR(forward.z, 0.8660254f, 1e-5);
}

TEST_F(Indicators, NoneForAGroupWithoutEffectsAndFullOnATrackOfNoLength) {
    const auto hidden = Show<IndicatorCirclePlugin>(0, 10);
    group.m_isNotEffect = true;
    Step(0, 3);
    EXPECT_FALSE(hidden->Indicator);
    group.m_isNotEffect = false;
    group.m_timeLineList.clear();
    // Start and end are equal, so dividing the passed frames by the length would be 0 / 0. The
    // progress has to be a full 1 instead.
    const auto instant = Show<IndicatorCirclePlugin>(4, 4);
    Step(4, 4);
    ASSERT_TRUE(instant->Indicator);
    EXPECT_FLOAT_EQ(instant->Indicator->Progress(), 1);
}

TEST(AttackMarkers, GiveThePlanningTableTheirPoint) {
    const test::FreshScene fresh;
    AttackPositionPlugin marker;
    marker.m_id = 3;
    marker.m_target = "scene_foe";
    marker.m_position = {1.5f, 0, -0.25f};
    marker.m_isFollowTarget = true;
    // The entry is keyed by the marker's id, and the coordinates are written in hundredths: 1.5
    // becomes 150 and -0.25 becomes -25. A field name it does not answer to gives nullopt, which
    // differs from an empty text.
    EXPECT_EQ(marker.GetTableFieldValue({}, "RANGEDATA", {}), "\"3\":\"1;3;150|0|-25;1\"");
    EXPECT_EQ(marker.GetTableFieldValue({}, "range", {}), std::nullopt);
}

TEST(AttackMarkers, BuildTheEditorsRingSector) {
    const test::FreshScene fresh;
    // Outer radius 2, inner radius 1, 90 degrees in 2 segments. Two segments have three edges with
    // an outer and an inner vertex on each, hence 6 vertices; even indices are outer and odd ones
    // inner.
    const Handle<Mesh> mesh = AttackRangeCirclePlugin::CreateMesh(2, 1, 90, 2);
    ASSERT_EQ(mesh->VertexCount(), 6);
    EXPECT_NEAR(mesh->Vertices()[0].z, 2, 1e-5) << "the first pair stands at 90 degrees";
    EXPECT_NEAR(mesh->Vertices()[3].x, std::sqrt(0.5f), 1e-5) << "the inner vertex at 45 degrees";
    EXPECT_NEAR(mesh->Vertices()[4].x, 2, 1e-5);
    // Two triangles for a segment: 0, 3, 1 and 2, 3, 0 join the first two pairs, and the second
    // segment repeats them with the indices raised by 2. The order within a triangle decides which
    // side faces the viewer.
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 3, 1, 2, 3, 0, 2, 5, 3, 4, 5, 2}));
    // One segment has two edges, so 2 * 2 = 4 vertices.
    EXPECT_EQ(AttackRangeCirclePlugin::CreateMesh(0, 0, 90, 0)->VertexCount(), 4) << "zeros count as one";
}

}  // namespace
