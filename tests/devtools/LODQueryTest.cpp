/*
 * Tests the queries that work out which level of detail a camera sees, and the records that
 * describe a camera framing. The level is computed from the share of the view's height that a
 * group fills, and the result is compared with the level the group itself picks and with the
 * colour drawn. Further tests look up the level and group of a single object, and read field
 * descriptions through the engine's class registry.
 */
#include "devtools/lod/CaptureData.h"
#include "devtools/lod/LODQuery.h"

#include "core/Debugger.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/object/Class.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using MorwenKit::MorwenTools::CaptureData;
using MorwenKit::MorwenTools::CaptureDataHelper;
using MorwenKit::MorwenTools::LODQuery;

namespace {

/// Red, green and blue quads are levels 0, 1 and 2 of a group 2 high at the origin, before a camera of 60°.
class LODQueryTest : public test::FreshSceneTest {
protected:
    LODQueryTest() {
        Camera& camera = stage.GetCamera();
        camera.SetOrthographic(false);
        camera.SetFieldOfView(60);
        group->SetSize(2);
        // Each number is the smallest height share at which its level still shows: level 0 down to
        // 0.5, level 1 down to 0.2 and level 2 down to 0.05.
        group->SetLODs({{0.5f, {red}}, {0.2f, {green}}, {0.05f, {blue}}});
        // The group is looked up from a quad's own object, so the quads have to sit below it in
        // the hierarchy.
        for (const Handle<Renderer>& quad : {red, green, blue}) {
            quad->GetTransform()->SetParent(group->GetTransform());
        }
    }

    test::Stage stage;
    Handle<LODGroup> group = GameObject::Create("Group")->AddComponent<LODGroup>();
    Handle<Renderer> red = &test::Stage::AddQuad({-1, -1, 2, 2}, test::Stage::Solid(Color::Red()));
    Handle<Renderer> green = &test::Stage::AddQuad({-1, -1, 2, 2}, test::Stage::Solid(Color::Green()));
    Handle<Renderer> blue = &test::Stage::AddQuad({-1, -1, 2, 2}, test::Stage::Solid(Color::Blue()));
};

TEST_F(LODQueryTest, AtThreeDistancesTheVisibleLevelIsTheOneTheGroupShows) {
    // A height share h lies at 1 / (tan 30° h): 0.8, 0.3 and 0.1 of the view.
    const struct {
        // The group is 2 high, so its half height is 1. For a share of 0.8 the distance is 1 /
        // (0.577 · 0.8) = 2.165, and 0.8 is above the 0.5 of level 0.
        float distance;
        int level;
        Color color;
    } rows[] = {{2.165f, 0, Color::Red()}, {5.774f, 1, Color::Green()}, {17.32f, 2, Color::Blue()}};
    for (const auto& row : rows) {
        stage.GetCamera().GetTransform()->SetPosition({0, 0, -row.distance});
        // The group picks its level while a frame is drawn, so CurrentLOD is compared only after
        // this.
        test::Stage::RunFrame();
        const Handle<Camera> camera = &stage.GetCamera();
        EXPECT_EQ(LODQuery::GetVisibleLOD(group, camera), row.level) << row.distance;
        EXPECT_EQ(group->CurrentLOD(), row.level) << row.distance;
        EXPECT_THAT(test::Stage::Pixel(32, 32), test::LooksLike(row.color)) << row.distance;
    }
    // Beyond the last level the group shows nothing, and the query still names the last.
    stage.GetCamera().GetTransform()->SetPosition({0, 0, -100});
    // At distance 100 the share is about 0.017, below the last limit of 0.05.
    EXPECT_EQ(LODQuery::GetVisibleLOD(group, &stage.GetCamera()), 2);
    // A null group has no level and answers -1.
    EXPECT_EQ(LODQuery::GetVisibleLODSceneView(nullptr, &stage.GetCamera()), -1);
    // The bias brings the levels nearer.
    QualitySettings::lodBias = 4;
    stage.GetCamera().GetTransform()->SetPosition({0, 0, -5.774f});
    // The share at 5.774 is 0.3. A bias of 4 raises it to 1.2, above the 0.5 that level 0 needs,
    // where the same distance gave level 1 before.
    EXPECT_EQ(LODQuery::GetVisibleLOD(group, &stage.GetCamera()), 0);
    // The bias is global and would otherwise carry over into later tests.
    QualitySettings::lodBias = 1;
}

TEST_F(LODQueryTest, AnObjectsLevelAndGroupOnlyWhereALevelListsItsRenderer) {
    EXPECT_EQ(LODQuery::GetLODid(green->GetGameObject()), 1);
    EXPECT_EQ(LODQuery::GetParentLODGroupObject(blue->GetGameObject()), group->GetGameObject());
    const Handle<Renderer> stray = &test::Stage::AddQuad({0, 0, 1, 1}, test::Stage::Solid(Color::White()));
    EXPECT_EQ(LODQuery::GetLODid(stray->GetGameObject()), -1);
    stray->GetTransform()->SetParent(group->GetTransform());
    // Being a child of the group is not enough: no level lists this renderer, so it has neither a
    // level nor a group.
    EXPECT_EQ(LODQuery::GetLODid(stray->GetGameObject()), -1);
    EXPECT_FALSE(LODQuery::GetParentLODGroupComponent(stray->GetGameObject()));
    group->GetTransform()->SetLocalScale({1, -3, 2});
    // The axis with the largest scale counts, without its sign: 3 times the size 2 is 6.
    EXPECT_EQ(LODQuery::GetWorldSpaceSize(group), 6);
    // This is the index of the last level, not the number of levels.
    EXPECT_EQ(LODQuery::GetMaxLOD(group), 2);
}

TEST_F(LODQueryTest, AnOrthographicCameraOfNoSizeAnswersTheLargestFloatAndSaysWhy) {
    const test::GameLog log;
    Camera& camera = stage.GetCamera();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4);
    // An orthographic view ignores the distance of 10: half the size 2 over the camera's 4 is
    // 0.25.
    EXPECT_FLOAT_EQ(LODQuery::DistanceToRelativeHeight(&camera, 10, 2), 0.25f);
    camera.SetOrthographicSize(0);
    EXPECT_EQ(LODQuery::DistanceToRelativeHeight(&camera, 10, 2), std::numeric_limits<float>::max());
    EXPECT_EQ(log.Count("Error 0 is used as a divisor !!!"), 1);
}

/// A class whose field has a description, for the helper to find.
struct Described {
    BRASK_RECORD(Described)

    int speed = 0;
    int plain = 0;
};

void Described::Describe(ClassBuilder<Described>& type) {
    // Only this field carries the mark, so that "plain" can stand for a field without a
    // description.
    type.Field("speed", &Described::speed, Saved).Mark("DescriptionAttribute", {std::string("Metres a second")});
    type.Field("plain", &Described::plain, Saved);
}

TEST(CaptureRecords, DescriptionsComeFromTheFieldsMarkAndADefaultRotationIsAllZeros) {
    const test::FreshScene fresh;
    // The helper finds a class by its name, so the class must be registered first.
    Register<Described>();
    const std::string name = ClassOf<Described>().FullName();
    EXPECT_EQ(CaptureDataHelper::GetDescription(name, "speed"), "Metres a second");
    // Asked again on purpose: a repeated lookup must give the same answer as the first.
    EXPECT_EQ(CaptureDataHelper::GetDescription(name, "speed"), "Metres a second");
    EXPECT_EQ(CaptureDataHelper::GetDescription(name, "plain"), "");
    EXPECT_EQ(CaptureDataHelper::GetDescription("No.Such", "x"), "");

    const CaptureData framing;
    EXPECT_EQ(framing.rot.x + framing.rot.y + framing.rot.z, 0);
    // An identity rotation would have w = 1, so a default record can be told apart from one that
    // stores a real rotation.
    EXPECT_EQ(framing.rot.w, 0);
    CaptureData near = framing;
    near.size = 3;
    near.pos = {1, 2, 3};
    // Takes over the values of the other record under a new key.
    const CaptureData copy("far", near);
    EXPECT_EQ(copy.key, "far");
    EXPECT_EQ(copy.size, 3);
    EXPECT_EQ(copy.pos, Vector3(1, 2, 3));
}

}  // namespace
