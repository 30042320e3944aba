/*
 * Checks the shadow map of the second directional light by reading the brightness of ground pixels
 * around a post. The fixture sets up the post, the light's object and the global keyword, and
 * NewCreator adds the component that makes the map. Tests then run frames and compare places where
 * the shadow must fall with places it must miss, while they vary the strength, the layers, the
 * map's size and the anchor object.
 */
#include "engine/graphics/Shader.h"
#include "engine/scene/Layers.h"
#include "render/shadows/secondlight/MWExtraShadowMapCreator.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;

constexpr int kCharacterLayer = 8;

/// A post at "RotationPoint", which the second light throws onto white ground from the left at 45 degrees: its shadow
/// runs from the post's foot to 1 to its right, 0.2 wide. A sun from above lights the ground without shadows.
class SecondLightTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    SecondLightTest() : PipelineStage(128, 128) {
        // The small offset in z keeps the view from being exactly parallel to the up axis, which
        // would leave its roll undefined.
        LookAt({0.5f, 6, -0.01f}, {0.5f, 0, 0});
        AddSun({0, -1, 0.001f});
        AddGround(Lit(Color::White()));
        GameObject::Create("RotationPoint");
        AddShape(PrimitiveType::Cube, {0, 0.5f, 0}, {0.4f, 1, 0.4f}, Lit(Color::White()))
            .GetGameObject()
            ->SetLayer(kCharacterLayer);
        GameObject::Create("SecondDirLight")->GetTransform()->SetRotation(Quaternion::LookRotation({1, -1, 0}));
        Shader::GlobalKeywords().Set("_ADD_SECOND_DIRLIGHT", true);
    }

    MWExtraShadowMapCreator& NewCreator(int cullingMask = Layers::Bit(kCharacterLayer)) const {
        const Handle<GameObject> object = GameObject::Create("ExtraShadow");
        // Inactive while the fields are set, so that enabling finds them filled in. The map's
        // size, for one, is taken up at that moment.
        object->SetActive(false);
        MWExtraShadowMapCreator& creator = *object->AddComponent<MWExtraShadowMapCreator>();
        creator.cullingMask = cullingMask;
        creator.cameraSize = 2;
        creator._gExtraShadowStrength = 1;
        object->SetActive(true);
        return creator;
    }

    /// On the ground.
    float ShadeAt(float x, float z = 0) const { return PixelAt({x, 0, z}).r; }
};

TEST_F(SecondLightTest, TheShadowFallsWhereTheLightPredicts) {
    MWExtraShadowMapCreator& creator = NewCreator();
    RunFrame();
    RunFrame();
    Screenshot("second-light");
    EXPECT_EQ(MWExtraShadowMapCreator::instance, &creator);
    // The post is 0.4 thick, so its right top edge at x 0.2 and height 1 throws to x 1.2, and
    // these points lie well inside. The lit ones below are left of the post, past 1.2, or beyond
    // its half width of 0.2 in z.
    for (const float x : {0.4f, 0.7f, 1.0f}) {
        EXPECT_LT(ShadeAt(x), 0.05f) << x;
    }
    for (const auto& [x, z] : {std::pair{-0.5f, 0.0f}, {1.4f, 0.0f}, {0.7f, 0.4f}, {0.7f, -0.4f}}) {
        EXPECT_GT(ShadeAt(x, z), 0.95f) << x << ", " << z;
    }

    creator._gExtraShadowStrength = 0.2f;
    RunFrame();
    // A strength of 0.2 leaves 0.8 of the linear light, about 0.9 once gamma encoded.
    EXPECT_NEAR(ShadeAt(0.7f), Color(0.8f, 0, 0).Gamma().r, 0.02f);
    creator.isSoftShadow = true;
    RunFrame();
    EXPECT_TRUE(Shader::GlobalKeywords().Has("USE_PCF_SHADOW"));
    EXPECT_NEAR(ShadeAt(0.7f), Color(0.8f, 0, 0).Gamma().r, 0.02f);
}

TEST_F(SecondLightTest, WithoutLayersToCastTheMapStaysWhite) {
    NewCreator(0);
    RunFrame();
    EXPECT_GT(ShadeAt(0.7f), 0.95f);
}

TEST_F(SecondLightTest, DisablingDropsTheMapAndEnablingMakesItAtTheNewSize) {
    MWExtraShadowMapCreator& creator = NewCreator();
    RunFrame();
    ASSERT_TRUE(creator.ShadowMap());
    EXPECT_EQ(creator.ShadowMap()->Width(), 1024);
    // The map goes at once, without a frame in between. The keyword stays on, so the ground must
    // come out lit even while shaders still ask for the second light.
    creator.SetEnabled(false);
    EXPECT_FALSE(creator.ShadowMap());
    RunFrame();
    EXPECT_GT(ShadeAt(0.7f), 0.95f) << "no map, no shadow";

    creator.shadowMapRTSize = RTSize::_256;
    creator.SetEnabled(true);
    ASSERT_TRUE(creator.ShadowMap());
    EXPECT_EQ(creator.ShadowMap()->Width(), 256);
    RunFrame();
    EXPECT_LT(ShadeAt(0.7f), 0.05f);
}

TEST_F(SecondLightTest, WithoutItsAnchorNothingIsDrawn) {
    // Renamed before the creator is enabled, so it finds no anchor at any time. It still makes its
    // camera.
    GameObject::Find("RotationPoint")->SetName("Elsewhere");
    MWExtraShadowMapCreator& creator = NewCreator();
    RunFrame();
    EXPECT_GT(ShadeAt(0.7f), 0.95f);
    EXPECT_TRUE(creator.LightCamera());
}

}  // namespace
