/*
 * Bakes sun shadows into a shadow mask over several frames and checks both the mask's effect on
 * the ground and the state the bake leaves behind. The fixture pairs a viewing camera with a
 * second one that carries the renderer setup, and a drawer that gathers the scene's meshes.
 * Setting the bake flag starts a bake, each frame adds one sample, and the last sample clears the
 * flag and restores the asset's shadow distance. Tests therefore have to run as many frames as
 * there are samples before they look at the result.
 */
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Texture2D.h"
#include "render/pipeline/HVPipeline.h"
#include "render/shadows/mask/MWShadowMaskDrawer.h"
#include "render/shadows/mask/MWShadowMaskRendererSetup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;

constexpr int kSamples = 4;

/// Ground 10 across, whose lightmap covers it once, seen from above. A box stands over the middle, and the sun throws
/// its shadow to the right: onto x from 0.5 to 2 beside the box. A second camera bakes the shadow mask.
class ShadowMaskTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    ShadowMaskTest() : PipelineStage(128, 128) {
        LookAt({0, 12, -0.01f}, {});
        AddSun({1, -1, 0.001f}, LightShadows::Hard);
        AddGroundMesh();
        // The box spans x from -0.5 to 0.5 and heights 0.5 to 1.5. At 45 degrees its lower left
        // edge throws to x 0 and its upper right edge to 0.5 + 1.5 = 2; the part up to 0.5 is
        // hidden under the box from above.
        box = AddShape(PrimitiveType::Cube, {0, 1, 0}, Vector3::One(), Lit(Color::White())).GetGameObject();
        NewMaterial("mask/ShadowmaskCast.shader");
        NewMaterial("mask/ShadowmaskCastAlpha.shader");

        const Handle<GameObject> object = GameObject::Create("BakeCamera");
        object->GetTransform()->SetLocalPose({0, 12, -0.01f}, Quaternion::LookRotation({0, -12, 0.01f}),
                                             Vector3::One());
        Camera& camera = *object->AddComponent<Camera>();
        camera.SetDepth(10);
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        // A target of its own keeps this camera from drawing over the picture that PixelAt reads.
        camera.SetTargetTexture(CreateObject<RenderTexture>(16, 16, 24));
        setup = object->AddComponent<MWShadowMaskRendererSetup>();
        setup->RenderTextureSize = 128;
        setup->ShadowReplacer = &NewMaterial("mask/ShadowmaskReplace.shader");
        setup->ShadowMerge = &NewMaterial("mask/ShadowmaskMerge.shader");
        setup->SamplerCount = kSamples;
        // The shares of the samples add up to 1, here four times 0.25. The value reaches the
        // shaders as the global "_MultiParam".
        setup->SamplerParam = 1.0f / kSamples;
        drawer = GameObject::Create("Drawer")->AddComponent<MWShadowMaskDrawer>();
    }

    void AddGroundMesh() {
        // A point at x has u = x / 10 + 0.5, and z gives v likewise, so (1.5, 0, 0) is at (0.65,
        // 0.5). The mesh gets the same coordinates as its first and second set; lightmaps by
        // convention use the second.
        const std::vector<Vector4> uvs = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
        Mesh& mesh = *CreateObject<Mesh>();
        mesh.SetData({.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}},
                      .normals = {4, Vector3::Up()},
                      .uvs = {uvs, uvs},
                      .indices = {0, 1, 2, 2, 1, 3},
                      .subMeshes = {{0, 6}}});
        const Handle<GameObject> ground = GameObject::Create("Ground");
        ground->AddComponent<MeshFilter>()->SetSharedMesh(&mesh);
        MeshRenderer& renderer = *ground->AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&Lit(Color::White()));
        // The ground only receives, so the shade on it comes from the other shapes.
        renderer.SetShadowCastingMode(ShadowCastingMode::Off);
    }

    float ShadeAt(float x, float z) const { return PixelAt({x, 0, z}).r; }

    // Runs one frame for each sample and one more that draws the ground with the finished mask. It
    // counts on SamplerCount still being kSamples, so a test that changes the count has to run its
    // own frames.
    void Bake() const {
        setup->SetBakeShadowMask(true);
        for (int frame = 0; frame <= kSamples; ++frame) {
            RunFrame();
        }
    }

    Handle<GameObject> box;
    Handle<MWShadowMaskRendererSetup> setup;
    Handle<MWShadowMaskDrawer> drawer;
};

TEST_F(ShadowMaskTest, ABakeAccumulatesTheShadowIntoTheMask) {
    // Differs from the default of 50, so the check after the bake can tell a restored value from a
    // reset one.
    EditAsset().shadowDistance = 30;
    setup->SetBakeShadowMask(true);
    RunFrame();
    EXPECT_EQ(drawer->MeshFilters().size(), 2u);
    EXPECT_FALSE(GameObject::Find("Ground")) << "its object is switched off";
    EXPECT_EQ(EditAsset().shadowDistance, 1000) << "during the bake";
    // Starts at 1 because the frame above has already taken the first sample.
    for (int frame = 1; frame < kSamples; ++frame) {
        RunFrame();
    }
    EXPECT_FALSE(setup->BakeShadowMask());
    EXPECT_EQ(EditAsset().shadowDistance, 30);
    ASSERT_TRUE(setup->AccumulatedMask());
    RunFrame();
    Screenshot("shadow-mask");
    EXPECT_LT(ShadeAt(1.5f, 0), 0.1f);
    EXPECT_LT(ShadeAt(1.9f, 0.4f), 0.1f);
    // Left of the box, beside the shadow in z, and past its end at x 2.
    for (const auto& [x, z] : {std::pair{-1.5f, 0.0f}, {1.5f, 1.5f}, {3, 0.0f}, {-3, -3.0f}}) {
        EXPECT_GT(ShadeAt(x, z), 0.9f) << x << ", " << z;
    }

    setup->SetClearShadowMask(true);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(setup->AccumulatedMask());
    // The box and the sun are still there, so this also proves that the darkness measured earlier
    // came from the mask and not from the live shadow map.
    EXPECT_GT(ShadeAt(1.5f, 0), 0.9f) << "without a mask all is lit";
}

TEST_F(ShadowMaskTest, ACutOutCastsOnlyWhatItKeepsAndASecondBakeStartsAfresh) {
    // Leaves 2 high over x from -4 to -2, opaque only on their half x > -3, which the sun throws onto x from -1 to 0.
    const Handle<Texture2D> texture = CreateObject<Texture2D>(2, 1, TextureFormat::RGBA32, false, true);
    const std::vector<Color> texels = {Color::Clear(), Color::White()};
    texture->SetPixels(texels);
    // Without smoothing between the two texels the cut stays a sharp line at the middle of the
    // leaves.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    Material& leaves = Lit(Color::White());
    leaves.SetTexture("_MainTex", texture);
    leaves.EnableKeyword("_ALPHATEST_ON");
    leaves.SetFloat("_Cutoff", 0.5f);
    AddShape(PrimitiveType::Plane, {-3, 2, -3}, Vector3::One() * 0.2f, leaves);
    Bake();
    Screenshot("shadow-mask-leaves");
    EXPECT_LT(ShadeAt(-0.5f, -3), 0.1f) << "the kept half";
    EXPECT_GT(ShadeAt(-1.5f, -3), 0.9f) << "the cut half";
    EXPECT_LT(ShadeAt(1.5f, 0), 0.1f) << "the box";

    // The second bake must not build on the first: if the old mask were kept, the ground at (1.5,
    // 0) would stay dark.
    box->GetTransform()->SetPosition({0, 1, 3});
    Bake();
    EXPECT_LT(ShadeAt(1.5f, 3), 0.1f) << "where the box has gone";
    EXPECT_GT(ShadeAt(1.5f, 0), 0.9f) << "where it stood";
}

// The second half begins at samples / 2, rounded down. Of 5 samples, 0 and 1 belong to the first
// half and 2 to 4 to the second, so the bottoms are 1 and 4. A single sample gives 1 / 2 = 0, so
// it counts as second half and bottom at once.
TEST_F(ShadowMaskTest, TheSecondHalfOfTheSamplesFillsGreenAndTheLastOfEachHalfIsTheBottom) {
    const struct {
        int samples;
        std::vector<std::pair<bool, bool>> fillAndBottom;  ///< Of each sample in turn.
    } kBakes[] = {
        {5, {{false, false}, {false, true}, {true, false}, {true, false}, {true, true}}},
        {1, {{true, true}}},
    };
    for (const auto& [samples, fillAndBottom] : kBakes) {
        setup->SamplerCount = samples;
        setup->SamplerParam = 0.25f;
        setup->SetBakeShadowMask(true);
        for (size_t sample = 0; sample < fillAndBottom.size(); ++sample) {
            RunFrame();
            // The keywords are global and keep the state of the sample just drawn, so they can be
            // read after the frame.
            EXPECT_EQ(Shader::IsKeywordEnabled("NEEDFILLG"), fillAndBottom[sample].first) << samples << ": " << sample;
            EXPECT_EQ(Shader::IsKeywordEnabled("ISBUTTOM"), fillAndBottom[sample].second) << samples << ": " << sample;
        }
        EXPECT_EQ(Shader::Globals().GetFloat("_MultiParam"), 0.25f);
        EXPECT_FALSE(setup->BakeShadowMask()) << samples;
        EXPECT_EQ(EditAsset().shadowDistance, 50) << samples;
    }
}

// With no samples there is no last one to end a bake and put the shadow distance back, so the
// distance must still be 50 after the frames.
TEST_F(ShadowMaskTest, WithoutSamplesNothingIsBaked) {
    setup->SamplerCount = 0;
    setup->SetBakeShadowMask(true);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(setup->AccumulatedMask());
    EXPECT_EQ(EditAsset().shadowDistance, 50);
    EXPECT_GT(ShadeAt(1.5f, 0), 0.9f);
}

TEST_F(ShadowMaskTest, TheDrawerLeavesInactiveMeshesAlone) {
    MeshRenderer& hidden = AddShape(PrimitiveType::Cube, {3, 1, 3}, Vector3::One(), Lit(Color::White()));
    hidden.GetGameObject()->SetActive(false);
    RunFrame();
    // The ground and the box, as before; the hidden cube is neither collected nor switched on.
    EXPECT_EQ(drawer->MeshFilters().size(), 2u);
    EXPECT_FALSE(hidden.GetGameObject()->ActiveSelf());
    ASSERT_TRUE(drawer->m_BakeShadowMaskCast);
    EXPECT_EQ(drawer->m_BakeShadowMaskCastAlpha->Name(), "Morwen/ShadowmaskCastAlpha");
    EXPECT_TRUE(drawer->m_BakeShadowMaskCastMat->IsKeywordEnabled("LIGHTMAP_ON"));
}

}  // namespace
