/*
 * Checks the overdraw view, in which a replacement shader on the camera adds a fixed grey for each
 * layer drawn over a pixel. The scene is rendered normally, then with the replacement, then
 * normally again after a reset.
 */
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/ReplaceShader.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using test::LooksLike;

TEST(ReplaceShaderTest, TheOverdrawViewCountsTheLayersOverEachPixel) {
    const test::FreshScene fresh;
    test::PipelineStage stage;
    // Two opaque quads overlap over x 24..40, a blended one lies over all of them from x 32 on.
    stage.AddQuad({0, 0, 40, 64}, stage.Lit(Color::Red()), 10);
    stage.AddQuad({24, 0, 40, 64}, stage.Solid(Color::Green()), 5);
    stage.AddQuad({32, 0, 32, 64}, stage.Solid({0, 0, 1, 0.5f}), 0);
    stage.RunFrame();
    EXPECT_THAT(stage.Pixel(8, 32), LooksLike(Color::Black(), 40));

    ReplaceShader& replace = *GameObject::Create("Overdraw")->AddComponent<ReplaceShader>();
    replace.replace = stage.NewMaterial("scene/Overdraw.shader").GetShader();
    stage.RunFrame();
    stage.Screenshot("effects-overdraw");
    EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_CellOverDraw"), 0.125f);
    EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_InvisibleThreshold"), -1);
    EXPECT_EQ(stage.GetCamera().ReplacementShader(), replace.replace);
    const struct {
        int x;
        int layers;
    } kColumns[] = {{8, 1}, {28, 2}, {36, 3}, {50, 2}};
    // Covered layers count too: at x = 36 both opaque quads and the blended one lie over each
    // other, giving 3 * 0.125 = 0.375. At x = 50 the red quad has ended, which leaves two.
    for (const auto& row : kColumns) {
        SCOPED_TRACE(row.x);
        const float grey = 0.125f * static_cast<float>(row.layers);
        EXPECT_THAT(stage.Pixel(row.x, 32), LooksLike({grey, grey, grey}));
    }

    stage.GetCamera().ResetReplacementShader();
    stage.RunFrame();
    // At x = 28 the green quad hides the red one and the blended quad has not begun, so the normal
    // picture is plain green.
    EXPECT_THAT(stage.Pixel(28, 32), LooksLike(Color::Green()));
}

}  // namespace
