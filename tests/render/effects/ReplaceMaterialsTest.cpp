/*
 * Checks that ReplaceMaterials swaps a renderer's materials once its delay has run out and
 * restores them when disabled. A red quad gets blue as its replacement, so the pixel in its middle
 * tells which list is in use.
 */
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/ReplaceMaterials.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;

class ReplaceMaterialsTest : public test::FreshSceneTest, public test::Stage {
protected:
    ReplaceMaterialsTest() {
        renderer = &AddQuad({0, 0, 64, 64}, Solid(Color::Red()));
        // The object is inactive while the component is added, so the new materials and the delay
        // are set before it is first enabled.
        renderer->GetGameObject()->SetActive(false);
        replace = renderer->GetGameObject()->AddComponent<ReplaceMaterials>();
        replace->mNewMaterials = {&Solid(Color::Blue())};
    }

    Handle<MeshRenderer> renderer;
    Handle<ReplaceMaterials> replace;
};

TEST_F(ReplaceMaterialsTest, TheNewMaterialsComeAfterTheDelayAndGoWhenDisabled) {
    const struct {
        float delay;
        int framesBefore;  ///< Frames that still show the own material.
    } kDelays[] = {{0, 0}, {0.1f, 5}};
    for (const auto& row : kDelays) {
        SCOPED_TRACE(row.delay);
        replace->mDealyTime = row.delay;
        renderer->GetGameObject()->SetActive(true);
        for (int frame = 0; frame < row.framesBefore; ++frame) {
            RunFrame();
            EXPECT_THAT(Pixel(32, 32), test::LooksLike(Color::Red())) << frame;
        }
        // 0.1 s is six frames of a sixtieth.
        RunFrame();
        EXPECT_THAT(Pixel(32, 32), test::LooksLike(Color::Blue()));
        renderer->GetGameObject()->SetActive(false);
        // Going inactive puts the saved list back, which also gives the next row its red start.
        EXPECT_EQ(renderer->SharedMaterials(), replace->mMaterialsList);
    }
}

TEST_F(ReplaceMaterialsTest, ADisableBeforeTheDelayDropsTheReplacement) {
    replace->mDealyTime = 0.1f;
    renderer->GetGameObject()->SetActive(true);
    RunFrame();
    replace->SetEnabled(false);
    // Twelve frames are 0.2 s, twice the delay, so a replacement still pending after the disable
    // would have shown by now.
    for (int frame = 0; frame < 12; ++frame) {
        RunFrame();
    }
    EXPECT_THAT(Pixel(32, 32), test::LooksLike(Color::Red()));
}

}  // namespace
