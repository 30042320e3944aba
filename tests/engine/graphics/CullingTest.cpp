/*
 * Runs whole frames through a Stage camera and checks what is left out of them: spheres watched by
 * a CullingGroup, levels picked by a LODGroup, and bone weights dropped by a SkinnedMeshRenderer.
 * Each test sets the scene up, runs a frame and only then reads a result, since visibility and
 * levels are worked out while drawing. The drawn outcome is read as counts of pure red and pure
 * green pixels, at one pixel to a world unit. Bias and skin weights are static settings shared by
 * the tests, so the fixture puts them back after each one.
 */
#include "engine/base/Error.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/culling/CullingGroup.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/scene/Destroy.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <memory>

namespace {

using namespace engine;
using test::Stage;

const Color kRed = Color::Red();
const Color kGreen = Color::Green();

class Culling : public test::FreshSceneTest {
protected:
    // The settings are static and would outlive a test that changed them, shifting the levels or
    // bone counts that later tests expect.
    void TearDown() override {
        QualitySettings::lodBias = 1;
        QualitySettings::skinWeights = 4;
    }

    Stage m_stage;
};

// The stage's camera sees world x and y from 0 to 64.
TEST_F(Culling, SpheresAreInvisibleUntilDrawnAndChangesAreHeardAfterDrawing) {
    CullingGroup group;
    std::vector<CullingGroupEvent> heard;
    group.onStateChanged = [&](const CullingGroupEvent& event) { heard.push_back(event); };
    // The second sphere is far to the right. The third has its centre 2 beyond the edge at 64, but
    // its radius of 3 brings it back to 63.
    group.SetBoundingSpheres({{{32, 32, 0}, 1}, {{500, 32, 0}, 1}, {{66, 32, 0}, 3}});
    group.SetTargetCamera(&m_stage.GetCamera());
    EXPECT_FALSE(group.IsVisible(0));

    Stage::RunFrame();
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));
    EXPECT_TRUE(group.IsVisible(2));  // Its edge reaches into the view.
    // Sphere 1 was invisible before the frame and still is, so it sends no event.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].index, 0);
    EXPECT_TRUE(heard[0].hasBecomeVisible());
    EXPECT_EQ(heard[1].index, 2);

    heard.clear();
    // Moving the camera by 500 makes it see x from 500 to 564. Spheres 0 and 2 drop out and sphere
    // 1 at x 500 comes in, with events in order of index.
    m_stage.GetCamera().GetTransform()->SetPosition({532, 32, -100});
    Stage::RunFrame();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_TRUE(heard[0].hasBecomeInvisible());
    EXPECT_TRUE(heard[1].hasBecomeVisible());
    EXPECT_EQ(heard[1].index, 1);

    // Without a camera that draws, nothing changes.
    heard.clear();
    m_stage.GetCamera().SetEnabled(false);
    m_stage.GetCamera().GetTransform()->SetPosition({32, 32, -100});
    Stage::RunFrame();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(group.IsVisible(1));
    // With three spheres set, 3 is the first index out of range, and the count cannot be raised
    // past the spheres that were given.
    EXPECT_THROW((void)group.IsVisible(3), Error);
    EXPECT_THROW(group.SetBoundingSphereCount(4), Error);
}

TEST_F(Culling, AGroupMayEndItselfOrAnotherInsideItsCallback) {
    auto doomed = std::make_unique<CullingGroup>();
    CullingGroup disposer;
    int calls = 0;
    for (CullingGroup* group : {&disposer, doomed.get()}) {
        group->SetBoundingSpheres({{{10, 10, 0}, 1}, {{20, 10, 0}, 1}});
        group->SetTargetCamera(&m_stage.GetCamera());
    }
    // Both spheres of this group come into view, so two events are due. Disposing in the first
    // must hold back the second, and destroying the other group must not upset the frame that is
    // still running.
    disposer.onStateChanged = [&](const CullingGroupEvent&) {
        ++calls;
        disposer.Dispose();
        doomed.reset();
    };
    Stage::RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(disposer.IsDisposed());
    Stage::RunFrame();
    EXPECT_EQ(calls, 1);
}

/// A red quad is level 0 and a green one level 1 of a group 16 high, which fills a quarter of the view's 64.
class Lods : public Culling {
protected:
    // Level 0 holds down to a share of 0.5 and level 1 down to 0.2; below that the group shows
    // nothing and its level is -1.
    void SetUp() override {
        m_group->SetSize(16);
        m_group->SetLODs({{0.5f, {m_detailed}}, {0.2f, {m_rough}}});
    }

    Handle<LODGroup> m_group = GameObject::Create("Group")->AddComponent<LODGroup>();
    Handle<Renderer> m_detailed = &Stage::AddQuad({0, 0, 10, 10}, Stage::Solid(kRed));
    Handle<Renderer> m_rough = &Stage::AddQuad({20, 0, 10, 10}, Stage::Solid(kGreen));
};

TEST_F(Lods, TheLevelGoesByTheShareOfTheViewTimesTheBias) {
    // The share is 16 / 64 = 0.25. Times 2 it is 0.5 and times 0.8 it is 0.2, so a level includes
    // its own limit; times 0.7 it is 0.175, below both. A scale of 4 fills the view.
    const struct {
        float bias;
        float scale;
        int level;
        int red;
        int green;
    } rows[] = {{1, 1, 1, 0, 100}, {2, 1, 0, 100, 0}, {0.8f, 1, 1, 0, 100}, {0.7f, 1, -1, 0, 0}, {1, 4, 0, 100, 0}};
    for (const auto& row : rows) {
        QualitySettings::lodBias = row.bias;
        m_group->GetTransform()->SetLocalScale(Vector3::One() * row.scale);
        Stage::RunFrame();
        EXPECT_EQ(m_group->CurrentLOD(), row.level) << row.bias << " " << row.scale;
        EXPECT_EQ(Stage::CountPixels(kRed), row.red) << row.bias << " " << row.scale;
        EXPECT_EQ(Stage::CountPixels(kGreen), row.green) << row.bias << " " << row.scale;
    }
    // A level is hidden without switching its renderer off, so a caller's own use of the enabled
    // flag is not disturbed.
    EXPECT_TRUE(m_detailed->IsEnabled());
    EXPECT_TRUE(m_rough->IsEnabled());
    Stage::Screenshot("lod-group-level-0");
}

TEST_F(Lods, AForcedLevelHoldsAndADisabledGroupShowsAll) {
    // A bias of 4 lifts the share to 1, which would pick level 0, so green pixels can only come
    // from the forced level.
    QualitySettings::lodBias = 4;
    m_group->ForceLOD(1);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(kRed), 0);
    EXPECT_EQ(Stage::CountPixels(kGreen), 100);
    m_group->ForceLOD(-1);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(kRed), 100);
    m_group->SetEnabled(false);
    Stage::RunFrame();
    EXPECT_EQ(Stage::CountPixels(kRed), 100);
    EXPECT_EQ(Stage::CountPixels(kGreen), 100);
    // Limits have to fall from level to level and may not exceed 1.
    EXPECT_THROW(m_group->SetLODs({{0.2f, {}}, {0.5f, {}}}), Error);
    EXPECT_THROW(m_group->SetLODs({{1.5f, {}}}), Error);
}

/// A bar 10 wide and 10 high whose top is weighted half to a bone raised by 16, 0.3 to one that stays and 0.2 to one
/// raised by 50.
TEST_F(Culling, TheSkinQualityKeepsTheStrongestBones) {
    // Weights come first, then the bone each belongs to: 0.5 to bone 1, 0.3 to bone 0, 0.2 to bone
    // 2.
    const BoneWeight top = {{0.5f, 0.3f, 0.2f, 0}, {1, 0, 2, 0}};
    const BoneWeight bottom = {{1}, {0}};
    const Handle<SkinnedMeshRenderer> renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(CreateObject<Mesh>());
    renderer->SharedMesh()->SetData(
        {.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}},
         .boneWeights = {bottom, top, top, bottom},
         .indices = {0, 1, 2, 0, 2, 3},
         .subMeshes = {{0, 6}},
         .bindPoses = {Matrix4x4::Identity(), Matrix4x4::Identity(), Matrix4x4::Identity()}});
    std::vector<Handle<Transform>> bones;
    for (const float rise : {0.0f, 16.0f, 50.0f}) {
        bones.push_back(GameObject::Create()->GetTransform());
        bones.back()->SetPosition({0, rise, 0});
    }
    renderer->SetBones(bones);
    renderer->SetSharedMaterial(&Stage::Solid(kRed));

    // Four: 10 + 8 + 10. Two: 0.5 and 0.3 shared as 0.625 and 0.375, 10 + 10. One: 10 + 16.
    const struct {
        SkinQuality quality;
        int qualitySetting;
        float height;
    } rows[] = {{SkinQuality::Bones4, 1, 28},
                {SkinQuality::Bones2, 4, 20},
                {SkinQuality::Bone1, 4, 26},
                {SkinQuality::Auto, 2, 20},
                {SkinQuality::Auto, 4, 28}};
    for (const auto& row : rows) {
        renderer->SetQuality(row.quality);
        QualitySettings::skinWeights = row.qualitySetting;
        Stage::RunFrame();
        EXPECT_EQ(Stage::CountPixels(kRed), row.height * 10) << static_cast<int>(row.quality);
        // Baking has to skin with the same number of bones as drawing; vertex 1 is the bar's upper
        // left corner.
        const Handle<Mesh> baked = CreateObject<Mesh>();
        renderer->BakeMesh(*baked);
        EXPECT_NEAR(baked->Vertices()[1].y, row.height, 1e-4f) << static_cast<int>(row.quality);
    }
    Stage::Screenshot("skin-quality-four-bones");
}

}  // namespace
