/*
 * Tests the in-game heatmap window, its views and the textures that serve as colour legends.
 * Turning the window on needs a main camera and creates a shared context; switching the mode then
 * makes one view current, and restoring or turning off must give materials and picture back. The
 * drawing tests follow one pattern: render a frame, switch the view, render again and compare
 * single pixels, then leave the view and compare with the first picture. The shaders must be
 * loaded before a view can change anything, which one test shows by leaving them out.
 */
#include "devtools/heatmap/HeatmapInGame.h"
#include "devtools/heatmap/HeatmapUI.h"
#include "devtools/heatmap/HeatmapViews.h"

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/devtools/support/OverdrawPicture.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"
#include "world/streaming/lod/MWLODGroup.h"

#include <vector>

namespace {

using namespace engine;
using namespace MorwenKit::MorwenTools;
using Morwen::LOD::MWLODGroup;
using test::LooksLike;

// Even columns are black separators and odd columns hold the colours, so a pixel's column is x /
// 26 rounded down. Pixel 3 · 26 starts column 3, which is red.
TEST(HeatmapLegendTest, ColumnsAlternateWithBlackInWholeCells) {
    const test::FreshScene fresh;
    const Handle<Texture2D> legend = HeatmapUI::CreateColorSampleTexture(HeatmapUI::colorLODs, 450, 26);
    // The later checks dereference the handle, so the test stops here if no texture was made.
    ASSERT_TRUE(legend);
    // 17 entries of 450 / 17 = 26 pixels.
    EXPECT_EQ(legend->Width(), 442);
    // The height is taken as given; only the width shrinks to a whole number of cells.
    EXPECT_EQ(legend->Height(), 26);
    struct Case {
        int x;
        Color color;
    };
    // The pairs 25 and 26, and 51 and 52, sit on either side of a column edge and would catch a
    // shift by one pixel. 441 is the last pixel of the last column.
    for (const Case& cell : std::vector<Case>{{0, Color::Black()},
                                              {25, Color::Black()},
                                              {26, Color::White()},
                                              {51, Color::White()},
                                              {52, Color::Black()},
                                              {3 * 26, Color::Red()},
                                              {15 * 26, {0.5f, 0, 0.5f}},
                                              {441, Color::Black()}}) {
        EXPECT_THAT(legend->GetPixel(cell.x, 13), LooksLike(cell.color)) << cell.x;
    }

    const test::GameLog log;
    // No texture is made when there are no colours to divide the width by.
    EXPECT_FALSE(HeatmapUI::CreateColorSampleTexture({}, 450, 26));
    // A width of 16 over 17 entries gives cells of 0 pixels. That ends like the empty list, with
    // the divisor error and no texture, hence a count of 2.
    EXPECT_FALSE(HeatmapUI::CreateColorSampleTexture(HeatmapUI::colorLODs, 16, 26));
    EXPECT_EQ(log.Count("Error 0 is used as a divisor !!!"), 2);
}

// Covers the plain gradients, with equal segments between neighbouring colours, and the complex
// one, whose first third runs through several colours.
TEST(HeatmapLegendTest, GradientsBlendAcrossTheirSegments) {
    const test::FreshScene fresh;
    const Handle<Texture2D> simple = HeatmapUI::CreateLinearColorSampleTexture(HeatmapUI::colorSimpleLinear, 101, 4);
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->Width(), 101);
    EXPECT_THAT(simple->GetPixel(0, 0), LooksLike({0, 1, 0}));
    // A pixel's blend is x / width, not x / (width - 1). At x = 50 red is 50 / 101 and green the
    // remaining 51 / 101, and the last pixel stops just short of pure red.
    EXPECT_THAT(simple->GetPixel(50, 0), LooksLike({50 / 101.0f, 51 / 101.0f, 0}));

    // Three segments of 33 pixels over 100.
    const Handle<Texture2D> three = HeatmapUI::CreateLinearColorSampleTexture(
        {Color::Red(), Color::Green(), Color::Blue(), Color::White()}, 100, 2);
    EXPECT_EQ(three->Width(), 99);
    // Each segment starts on its exact colour: pixel 33 has a blend of 0 in the second segment,
    // and pixel 66 a blend of 0 in the third.
    EXPECT_THAT(three->GetPixel(33, 0), LooksLike(Color::Green()));
    EXPECT_THAT(three->GetPixel(66, 1), LooksLike(Color::Blue()));

    // The first third spans colours 0 to 6: at t = 1/6 the blend stands at colour 3.
    const Handle<Texture2D> complex = HeatmapUI::CreateLinearColorComplexTexture(HeatmapUI::colorComplexLinear, 96, 2);
    EXPECT_EQ(complex->Width(), 96);
    // A third is 32 pixels wide, so pixel 16 is halfway through it, and half of the 6 steps leads
    // to colour 3. The tolerance of 3 leaves room for rounding.
    EXPECT_THAT(complex->GetPixel(16, 0), LooksLike(HeatmapUI::colorComplexLinear[3], 3));
    EXPECT_THAT(complex->GetPixel(0, 0), LooksLike(HeatmapUI::colorComplexLinear[0]));
}

// A mode without a data asset answers with empty strings instead of failing. The closing HMVM_Max
// has a label but no heatmap name.
TEST(HeatmapViewModeTest, EachModeCarriesItsLabelAndNames) {
    const test::FreshScene fresh;
    struct Case {
        HeatmapViewMode mode;
        const char* description;
        const char* heatMap;
        const char* dataType;
        const char* assetPath;
    };
    for (const Case& row : std::vector<Case>{
             {HeatmapViewMode::HMVM_None, "关闭", "HeatmapNone", "", ""},
             {HeatmapViewMode::HMVM_LODColoration, "LOD着色", "HeatmapLODColoration",
              "MorwenKit.MorwenTools.LODColorationCIData",
              "Assets/MorwenKit/MorwenTools/MorwenHeatmap/CIDataAsset/LODColorationCIData.asset"},
             {HeatmapViewMode::HMVM_OverDraw, "OverDraw", "HeatmapOverDraw", "MorwenKit.MorwenTools.OverDrawCIData",
              "Assets/MorwenKit/MorwenTools/MorwenHeatmap/CIDataAsset/OverDrawCIData.asset"},
             {HeatmapViewMode::HMVM_DrawVertex, "顶点", "HeatmapDrawVertex", "", ""},
             {HeatmapViewMode::HMVM_Max, "最大值", "", "", ""},
         }) {
        EXPECT_EQ(HeatmapViewModeHelper::GetDescription(row.mode), row.description);
        EXPECT_EQ(HeatmapViewModeHelper::GetHeatMapName(row.mode), row.heatMap);
        EXPECT_EQ(HeatmapViewModeHelper::GetHeatMapCIDataTypeName(row.mode), row.dataType);
        EXPECT_EQ(HeatmapViewModeHelper::GetCIDataAssetPath(row.mode), row.assetPath);
    }
}

TEST(HeatmapWindowTest, NeedsAMainCameraToTurnOn) {
    const test::FreshScene fresh;
    test::LogCapture log;
    // The fresh scene has no camera, so the request fails with a log message and the window stays
    // off, leaving no heatmap to ask for.
    HeatmapInGame::enable(true);
    EXPECT_TRUE(log.Contains("HeatmapInGame Init Failed! Camera.main == null!"));
    EXPECT_FALSE(HeatmapInGame::enable());
    EXPECT_FALSE(HeatmapInGame::GetHeatmap());
}

// The shaders are deliberately not loaded here. The mode is still recorded as current, but neither
// the material's shader nor the renderer's material may be replaced by something that cannot draw.
TEST(HeatmapWithoutShadersTest, AViewWhoseShaderIsMissingChangesNothing) {
    const test::FreshScene fresh;
    test::PipelineStage stage(320, 240);
    Material& material = test::Stage::Solid(Color::Red());
    MeshRenderer& quad = test::Stage::AddQuad({0, 0, 32, 32}, material);
    const Handle<GameObject> holder = GameObject::Create("Group");
    // Gives the LOD view a renderer that it would recolour if its shader were present.
    holder->AddComponent<MWLODGroup>()->LOD0Renderers.push_back(&quad);
    const Handle<Shader> own = material.GetShader();
    HeatmapInGame::enable(true);
    for (const HeatmapViewMode mode :
         {HeatmapViewMode::HMVM_OverDraw, HeatmapViewMode::HMVM_Mipmaps, HeatmapViewMode::HMVM_LODColoration}) {
        HeatmapInGame::Switch(mode);
        EXPECT_EQ(HeatmapInGame::GetHeatmap()->GetViewModel(), mode);
        EXPECT_EQ(material.GetShader(), own);
        EXPECT_EQ(quad.SharedMaterial(), &material);
    }
    // This test does not use the fixture below, so it has to turn the window off itself.
    HeatmapInGame::enable(false);
}

class HeatmapTest : public test::FreshSceneTest {
protected:
    // Loads the views' shaders in advance, so that switching to a view can find them.
    void SetUp() override {
        for (const char* shader : {"OverDraw", "LODColoration", "Mipmaps", "DrawVertex"}) {
            m_stage.Content().Load<Shader>(std::string("Shaders/heatmap/") + shader + ".shader");
        }
        m_stage.GetCamera().SetBackgroundColor(Color::Black());
    }
    // Runs after a failed assertion too, and before m_stage is destroyed, so no test leaves the
    // window on for the next one.
    void TearDown() override { HeatmapInGame::enable(false); }

    // Tall enough that the window, at the top, leaves the bottom 64 rows free.
    test::PipelineStage m_stage{320, 240};
};

TEST_F(HeatmapTest, TurningOnTwiceKeepsOneContextAndOffTakesTheWindowAway) {
    HeatmapInGame::enable(true);
    ASSERT_TRUE(HeatmapInGame::enable());
    const std::shared_ptr<HeatmapContext> context = HeatmapInGame::Instance()->context;
    ASSERT_TRUE(context);
    EXPECT_EQ(context->GetViewModel(), HeatmapViewMode::HMVM_None);
    HeatmapInGame::enable(true);
    // Same pointer as before: a second enable keeps the running context and does not reset the
    // mode or the view.
    EXPECT_EQ(HeatmapInGame::Instance()->context, context);

    const Handle<GameObject> root = GameObject::Find(HeatmapInGame::kRootName);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetComponents<HeatmapInGame>().size(), 1u);
    HeatmapInGame::enable(false);
    // Only the component goes away. The root object stays in the scene.
    EXPECT_TRUE(root);
    EXPECT_FALSE(root->GetComponent<HeatmapInGame>());
    // Switching while off does nothing.
    HeatmapInGame::Switch(HeatmapViewMode::HMVM_OverDraw);
    EXPECT_FALSE(HeatmapInGame::GetHeatmap());
}

// Every quad drawn at a pixel counts, even where another covers it. The first spans x 0 to 40, the
// second 24 to 64, and the green one x 32 to 64 in the lower half.
TEST_F(HeatmapTest, OverdrawBrightensEachLayerAndLeavingItGivesThePictureBack) {
    Material& shared = test::Stage::Solid(Color::Red());
    m_stage.AddQuad({0, 0, 40, 64}, shared, -10);
    m_stage.AddQuad({24, 0, 40, 64}, shared, 10);
    m_stage.AddQuad({32, 0, 32, 32}, test::Stage::Solid(Color::Green()), -20);
    // Two quads share this material, so its shader is remembered to prove that leaving the view
    // puts back the very same one.
    const Handle<Shader> own = shared.GetShader();
    m_stage.RunFrame();
    const std::vector<Color> before = test::StagePicture();

    test::LogCapture log;
    HeatmapInGame::enable(true);
    HeatmapManager::SwitchHeatMapInGame(HeatmapViewMode::HMVM_OverDraw);
    EXPECT_TRUE(log.Contains("开启OverDraw热图"));
    ASSERT_EQ(HeatmapInGame::GetHeatmap()->GetViewModel(), HeatmapViewMode::HMVM_OverDraw);
    m_stage.RunFrame();
    EXPECT_THAT(test::Stage::Pixel(10, 50), LooksLike(test::OverdrawGrey(1)));
    EXPECT_THAT(test::Stage::Pixel(28, 50), LooksLike(test::OverdrawGrey(2)));
    // At x = 36, y = 10 all three quads overlap. At x = 60 the first one has ended, which leaves
    // two.
    EXPECT_THAT(test::Stage::Pixel(36, 10), LooksLike(test::OverdrawGrey(3)));
    EXPECT_THAT(test::Stage::Pixel(60, 10), LooksLike(test::OverdrawGrey(2)));

    HeatmapManager::RestoreAll();
    EXPECT_TRUE(log.Contains("关闭所有热图"));
    EXPECT_EQ(shared.GetShader(), own);
    // The restored shader shows only once a new frame is drawn.
    m_stage.RunFrame();
    EXPECT_EQ(test::StagePicture(), before);
}

TEST_F(HeatmapTest, LodColouringPaintsLevelsAndRestoresEachRenderer) {
    // Both quads share one material, so different colours per level can only come from giving each
    // renderer a material of its own.
    Material& grey = test::Stage::Solid({0.3f, 0.3f, 0.3f});
    MeshRenderer& near = m_stage.AddQuad({0, 0, 32, 64}, grey);
    MeshRenderer& far = m_stage.AddQuad({32, 0, 32, 64}, grey);
    // Puts one renderer into a group of its own at the given level. The list is filled before the
    // mask table is built, and the level is forced last.
    const auto group = [](MeshRenderer& renderer, MWLODGroup::eLODLevel level) {
        const Handle<GameObject> object = GameObject::Create("Group");
        const Handle<MWLODGroup> lod = object->AddComponent<MWLODGroup>();
        (level == MWLODGroup::eLODLevel::LOD0 ? lod->LOD0Renderers : lod->LOD1Renderers).push_back(&renderer);
        lod->BuildMaskTable();
        lod->ForceSetLodLevel(level);
    };
    group(near, MWLODGroup::eLODLevel::LOD0);
    group(far, MWLODGroup::eLODLevel::LOD1);
    m_stage.RunFrame();
    const std::vector<Color> before = test::StagePicture();

    HeatmapInGame::enable(true);
    HeatmapInGame::Switch(HeatmapViewMode::HMVM_LODColoration);
    m_stage.RunFrame();
    // Level 0 is painted white and level 1 red.
    EXPECT_THAT(test::Stage::Pixel(10, 30), LooksLike(Color::White()));
    EXPECT_THAT(test::Stage::Pixel(50, 30), LooksLike(Color::Red()));
    EXPECT_TRUE(HeatmapInGame::GetHeatmap()->bShowSample);
    // Kept to compare the material itself, not just its colour, after the view is left and entered
    // again.
    const Handle<Material> white = near.SharedMaterial();

    // Back and forth: the coloured copies are made once.
    const test::LogCapture log;
    HeatmapInGame::Restore();
    EXPECT_EQ(log.Count("关闭所有热图"), 1);
    // The renderers get back the shared material itself, not a copy of it.
    EXPECT_EQ(near.SharedMaterial(), &grey);
    EXPECT_EQ(far.SharedMaterial(), &grey);
    HeatmapInGame::Switch(HeatmapViewMode::HMVM_LODColoration);
    EXPECT_EQ(near.SharedMaterial(), white);

    // Turning the window off gives the normal look back.
    HeatmapInGame::enable(false);
    m_stage.RunFrame();
    EXPECT_EQ(test::StagePicture(), before);
}

// This view only shows its legend and leaves the materials alone. The vertex colour shader is
// therefore tested by putting it on the quad by hand.
TEST_F(HeatmapTest, TheVertexViewChangesNothingAndItsShaderDrawsVertexColours) {
    MeshRenderer& quad = m_stage.AddQuad({0, 0, 32, 32}, test::Stage::Solid(Color::Green()));
    m_stage.RunFrame();
    const std::vector<Color> before = test::StagePicture();
    HeatmapInGame::enable(true);
    HeatmapInGame::Switch(HeatmapViewMode::HMVM_DrawVertex);
    EXPECT_TRUE(HeatmapInGame::GetHeatmap()->bShowSample);
    m_stage.RunFrame();
    EXPECT_EQ(test::StagePicture(), before);

    // The primitives' vertices are white.
    quad.SetSharedMaterial(CreateObject<Material>(Shader::Find(HeatmapDrawVertex::kShaderName)));
    m_stage.RunFrame();
    EXPECT_THAT(test::Stage::Pixel(16, 16), LooksLike(Color::White()));
}

TEST_F(HeatmapTest, MipmapsTintByTheLevelThatATextureIsReadFrom) {
    // A red 64 × 64 texture, drawn once at its own size and once at a quarter of it.
    const Handle<Texture2D> red = CreateObject<Texture2D>(64, 64);
    red->SetPixels(std::vector<Color>(64 * 64, Color::Red()));
    red->Apply();
    Material& textured = test::Stage::Solid(Color::White());
    textured.SetMainTexture(red);
    m_stage.AddQuad({0, 0, 64, 64}, textured, 10);
    // The texture is 64 texels wide on 16 pixels, a ratio of 4, so it is read from level log2(4) =
    // 2. The larger quad has a ratio of 1 and reads level 0.
    m_stage.AddQuad({0, 48, 16, 16}, textured, -10);

    HeatmapInGame::enable(true);
    HeatmapInGame::Switch(HeatmapViewMode::HMVM_Mipmaps);
    // The mip colours belong to this view alone, so the general heatmap pointer has to be cast.
    const auto view = std::dynamic_pointer_cast<HeatmapMipmaps>(HeatmapInGame::GetHeatmap());
    ASSERT_TRUE(view);
    const Handle<Texture2D> colours = view->MipColorTexture();
    ASSERT_TRUE(colours);
    // The colours are bound as a global shader texture, which reaches every material without
    // setting it on each.
    EXPECT_EQ(Shader::Globals().GetTexture(HeatmapMipmaps::kTextureName), colours);
    // Trilinear filtering blends between neighbouring levels, so the tint changes gradually with
    // the level.
    EXPECT_EQ(colours->GetFilterMode(), FilterMode::Trilinear);
    EXPECT_FLOAT_EQ(colours->GetPixels(5).front().a, 0.8f);
    m_stage.RunFrame();
    // Level 0 mixes in 0.8 of blue; level 2's white weighs nothing.
    const Color full = test::Stage::Pixel(40, 20);
    EXPECT_GT(full.b, 0.8f);
    EXPECT_LT(full.g, 0.05f);
    EXPECT_GT(full.r, 0.2f);
    EXPECT_THAT(test::Stage::Pixel(8, 56), LooksLike(Color::Red(), 4));

    HeatmapInGame::Switch(HeatmapViewMode::HMVM_None);
    m_stage.RunFrame();
    // Leaving the view destroys its colour texture, so the handle turns false.
    EXPECT_FALSE(colours);
    EXPECT_THAT(test::Stage::Pixel(40, 20), LooksLike(Color::Red()));
}

}  // namespace
