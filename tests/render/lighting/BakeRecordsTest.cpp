/*
 * Checks the data and tools behind light baking: a box divided into cells, colour conversion to
 * hue, saturation and value, sun directions from stored angles, and the switching of light rigs.
 * The cell bounds are stored, so they exist only after a refresh and can be overwritten one by
 * one.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "render/lighting/daynight/DayNightToolSet.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace DayNightToolSet;

TEST(BakeRecords, ASpaceSplitsIntoCellsRowByRowAlongX) {
    const test::FreshScene fresh;
    SubdivisionSpace space;
    EXPECT_EQ(space.TotalSubdivisionNum(), 0);
    space.minXYZ = {0, 0, 0};
    // With the default levels the box has two cells along x, one along y and two along z, each 5
    // by 5 by 10.
    space.maxXYZ = {10, 5, 20};
    space.RefreshSubdivisionBounds();
    ASSERT_EQ(space.TotalSubdivisionNum(), 4);
    // Index 3 is the second cell of the second row, 1 * 2 + 1, so it starts at x = 5 and z = 10.
    const auto cell = space.GetSubdivisionBoundsAt(3);
    EXPECT_EQ(cell[0], Vector3(5, 0, 10));
    EXPECT_EQ(cell[1], Vector3(10, 5, 20));
    // The two-index form takes the place along x first, then the row along z.
    EXPECT_EQ(space.GetSubdivisionBoundsAt(1, 0)[0], Vector3(5, 0, 0));
    space.SetSubdivisionBoundsAt(0, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(space.GetSubdivisionBoundsAt(0)[1], Vector3(2, 2, 2));
    EXPECT_THROW(space.GetSubdivisionBoundsAt(4), std::exception);
    // A level of zero leaves no cell size to compute, and the refresh refuses it.
    space.subdivisionLevelX = 0;
    EXPECT_THROW(space.RefreshSubdivisionBounds(), std::exception);
}

TEST(BakeRecords, HueSaturationValueAndSunDirections) {
    const test::FreshScene fresh;
    // Hue, saturation and value come back in r, g and b. Red gets hue 1, which is the same place
    // on the colour circle as 0.
    const Color red = ColorUtility::RGB2HSV(Color::Red());
    EXPECT_FLOAT_EQ(red.r, 1) << "green equals blue: the first branch";
    EXPECT_NEAR(red.g, 1, 1e-6f) << "1 / (1 + 1e-10), which a float holds as 1";
    EXPECT_FLOAT_EQ(red.b, 1);
    const Color black = ColorUtility::RGB2HSV(Color::Black());
    // Black has no saturation, so its hue of 2/3 carries no colour; the check just pins the
    // formula's result.
    EXPECT_NEAR(black.r, 2.0f / 3, 1e-6f);
    EXPECT_EQ(black.g, 0);
    EXPECT_EQ(black.b, 0);

    ShadowMaskConfigData& config = *CreateObject<ShadowMaskConfigData>();
    EXPECT_EQ(config.shadowMapSize, Global::ShadowMapSize::_16384);
    config.lookAtInfos.push_back({});
    // A yaw of 90 degrees turns forward from +z to +x, so the second point lies one unit along x.
    config.lookAtInfos[0].angle = {0, 90, 0};
    EXPECT_THAT(config.GetLookAtPositions(0)[1], IsNear(Vector3(1, 0, 0), 1e-5f));
    EXPECT_THROW(config.GetLookAtPositions(1), std::exception);
}

TEST(BakeRecords, TheBakeToolsSwitchTheirRigs) {
    const test::FreshScene fresh;
    const Handle<LightingBakeTools> tools = GameObject::Create("Bake")->AddComponent<LightingBakeTools>();
    const auto root = [](const char* name) { return GameObject::Create(name)->GetTransform(); };
    tools->DayBakeRootTran = root("Day");
    tools->NightBakeRootTran = root("Night");
    tools->ShadowBakeRootTran = root("Shadow");
    for (int i = 0; i < 5; ++i) {
        GameObject::Create("Light")->GetTransform()->SetParent(tools->ShadowBakeRootTran);
    }
    // The roots are flags joined with a bitwise or; a root whose flag is missing, here the night
    // one, is switched off.
    tools->ToggleRoot(LightingBakeTools::day | LightingBakeTools::shadowMask);
    EXPECT_TRUE(tools->DayBakeRootTran->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(tools->NightBakeRootTran->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tools->ShadowBakeRootTran->GetGameObject()->ActiveSelf());
    tools->ToggleShadowLight(2);
    for (int i = 0; i < 5; ++i) {
        // Index 2 leaves on its own light and the fifth child, and turns the others off.
        EXPECT_EQ(tools->ShadowBakeRootTran->GetChild(i)->GetGameObject()->ActiveSelf(), i == 2 || i == 4) << i;
    }
}

}  // namespace
