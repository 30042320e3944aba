/*
 * Checks the sun's cascaded shadows by reading pixels of the ground at fixed distances from the
 * camera. The fixture hangs a slab over each distance, and ShadowedDistances renders a frame and
 * reports where the shadows landed. A test changes a switch, the asset, the light or the slabs'
 * material and compares that list, so that a lost, shifted or shortened shadow shows up as a
 * missing distance. Others measure the width of an edge, the light's bias or the lines in the log.
 */
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using testing::ElementsAre;

// Falls towards positive x at 45 degrees. It is not of length one, so 80 of these steps lead 80 up
// and 80 to the side.
constexpr Vector3 kSunDirection = {1, -1, 0};
/// One in each of the default cascades, which end 3.6, 10, 24 and 50 from the camera, and one beyond them.
constexpr float kDistances[] = {2, 7, 17, 36, 70};
/// The ground's pixel where the sun meets it at 45 degrees.
const float kSunlit = Color(0.707f, 0, 0).Gamma().r;

/// Looks along white ground. Far above the view, slabs throw a shadow to the right of the middle at each distance.
class CascadesTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    CascadesTest() : PipelineStage(256, 256) {
        LookAt({0, 1, 0}, {0, 0.5f, 4});
        ground.SetShadowCastingMode(ShadowCastingMode::On);
        for (const float distance : kDistances) {
            // The side grows with the distance, so that the shadows look equally wide from the
            // camera. The slab is set back along the light's path, which brings its shadow back to
            // the middle: at distance 2 the side is 0.6, the slab's centre is at x -79.7 and y 80,
            // and the shadow covers x from 0 to 0.6.
            const float side = 0.3f * distance;
            AddShape(PrimitiveType::Cube, Vector3(side / 2, 0, distance) - kSunDirection * 80,
                     {side, 0.01f, 1.4f * side}, slab);
        }
    }

    // The second argument is a share of the distance. A shadow covers 0 to 0.3, so the default of
    // 0.15 hits its middle.
    float ShadeAt(float distance, float across = 0.15f) const { return PixelAt({across * distance, 0, distance}).r; }

    /// The distances at which the shadow lies where it should, with clean sunlit ground on either side.
    std::vector<float> ShadowedDistances() const {
        RunFrame();
        std::vector<float> shadowed;
        for (const float distance : kDistances) {
            EXPECT_NEAR(ShadeAt(distance, -0.05f), kSunlit, 0.02f) << distance;
            EXPECT_NEAR(ShadeAt(distance, 0.35f), kSunlit, 0.02f) << distance;
            // Both samples lie just inside the shadow's sides, at 0.05 and 0.25 of 0.3. Both must
            // be dark, or the distance is left out.
            if (ShadeAt(distance, 0.05f) < 0.05f && ShadeAt(distance, 0.25f) < 0.05f) {
                shadowed.push_back(distance);
            }
        }
        return shadowed;
    }

    // These members are set up in this order before the constructor's body, which already uses the
    // ground and the slabs' material.
    Light& sun = AddSun(kSunDirection, LightShadows::Soft);
    Material& slab = Lit(Color::White());
    MeshRenderer& ground = AddGround(Lit(Color::White()));
};

TEST_F(CascadesTest, CastersOffScreenShadowEveryCascade) {
    // The slab at 70 throws its shadow beyond the last cascade, so that stretch of ground stays
    // lit.
    EXPECT_THAT(ShadowedDistances(), ElementsAre(2, 7, 17, 36));
    Screenshot("cascades");
    EditAsset().supportSoftShadow = true;
    EXPECT_THAT(ShadowedDistances(), ElementsAre(2, 7, 17, 36));

    // Fewer cascades have to cover the same 50, which makes their texels larger on the ground; the
    // map is enlarged along with it.
    CustomGraphicsSettings::shadowMapResolution = 4096;
    for (const ShadowCascades cascades : {ShadowCascades::TWO_CASCADES, ShadowCascades::NO_CASCADES}) {
        EditAsset().shadowCascades = cascades;
        EXPECT_THAT(ShadowedDistances(), ElementsAre(2, 7, 17, 36));
    }
}

TEST_F(CascadesTest, SwitchesShortenOrRemoveTheShadows) {
    CustomGraphicsSettings::enableCSM = false;
    EXPECT_THAT(ShadowedDistances(), ElementsAre(2));
    CustomGraphicsSettings::enableCSM = true;

    HVPipeline::SetShadowDistance(12);
    EXPECT_THAT(ShadowedDistances(), ElementsAre(2, 7, 17, 36)) << "the asset's distance holds";
    // A distance of zero in the asset lets the pipeline's own count. At 12 the slabs at 2 and 7
    // keep their shadows, and the one at 17 loses it.
    EditAsset().shadowDistance = 0;
    HVPipeline::SetShadowDistance(12);
    EXPECT_THAT(ShadowedDistances(), ElementsAre(2, 7));

    ground.SetReceiveShadows(false);
    EXPECT_THAT(ShadowedDistances(), ElementsAre());
    // Receiving is switched on again first, so that the scale of zero alone accounts for the
    // missing shadows below.
    ground.SetReceiveShadows(true);
    CustomGraphicsSettings::shadowMapRTRenderScale = 0;
    EXPECT_THAT(ShadowedDistances(), ElementsAre());
    EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Shadow"), 10);
}

TEST_F(CascadesTest, TheLightGivesStrengthAndSoftness) {
    const auto penumbra = [] {
        RunFrame();
        // What is neither black nor as bright as the corner, which is fully lit, belongs to the
        // blended edge.
        return 256 * 256 - CountPixels(Color::Black()) - CountPixels(Pixel(0, 0));
    };
    // Looks almost straight down. The small step in z keeps the view from running parallel to the
    // up axis.
    LookAt({0, 1, 1.99f}, {0, 0, 2});
    const int hard = penumbra();
    EditAsset().supportSoftShadow = true;
    const int wide = penumbra();
    EXPECT_GT(hard, 200) << "a hard edge is blended across one texel, so that texels show no steps";
    EXPECT_NEAR(wide, 2 * hard, hard / 2) << "the soft filter spans two texels";
    CustomGraphicsSettings::isClosePlayer = true;
    EXPECT_NEAR(penumbra(), wide / 2, wide / 5) << "the close-up map has twice the texels";

    sun.SetShadowStrength(0.5f);
    RunFrame();
    // Half strength lets half of the light through: 0.707 becomes 0.354.
    EXPECT_NEAR(ShadeAt(2), Color(0.354f, 0, 0).Gamma().r, 0.02f);
}

TEST_F(CascadesTest, WhatIsCutOutCastsNoShadow) {
    slab.EnableKeyword("_ALPHATEST_ON");
    slab.SetMainColor({1, 1, 1, 0.6f});
    // The cutoff lies between the two alphas: at 0.6 the slabs are kept whole, and at 0.4 they are
    // cut away entirely.
    EXPECT_THAT(ShadowedDistances(), ElementsAre(2, 7, 17, 36));
    slab.SetMainColor({1, 1, 1, 0.4f});
    EXPECT_THAT(ShadowedDistances(), ElementsAre());
}

TEST_F(CascadesTest, TheAutomaticBiasFollowsTheShadowDistance) {
    EditAsset().shadowDistance = 0;
    HVPipeline::SetEnabaleAdjustBias(true);
    // The bias rises in steps, and a distance of exactly 8 still belongs to the lower one: 8 gives
    // 0.05 and 8.01 gives 0.1.
    for (const auto& [distance, bias] : {std::pair{8.01f, 0.1f}, {8, 0.05f}, {2, 0.01f}}) {
        HVPipeline::SetShadowDistance(distance);
        RunFrame();
        EXPECT_EQ(sun.ShadowBias(), bias);
    }
}

// The game's log: the engine's own is off once the game has started.
TEST_F(CascadesTest, AnAtlasThatIsTooSmallIsReportedAndLeavesAllLit) {
    // Four cascades need four tiles, which an atlas of 32 by 32 cannot hold.
    CustomGraphicsSettings::shadowMapResolution = 32;
    const test::GameLog log;
    EXPECT_THAT(ShadowedDistances(), ElementsAre());
    EXPECT_TRUE(log.Contains("Error\t"));
    EXPECT_TRUE(log.Contains(
        "Cannot fit 4 tiles into current shadowmap atlas of size (32, 32). ShadowMap Resolution set to zero."));
}

TEST_F(CascadesTest, AMainLightThatIsNotDirectionalIsReported) {
    // Named as the sun, the light is taken for the main one even after it has become a spot.
    RenderSettings::Active().sun = &sun;
    sun.SetType(LightType::Spot);
    const test::GameLog log;
    RunFrame();
    EXPECT_TRUE(log.Contains("Warn\t"));
    EXPECT_TRUE(log.Contains("Only directional lights are supported as main light."));
}

}  // namespace
