/*
 * Checks the shadow map that belongs to a single character, from the arithmetic that fits its
 * camera to the pixels it changes. The first tests call the fitting and bounds helpers with boxes
 * whose results can be worked out by hand. The fixture then builds a player with a model root, a
 * sun and a brim that shades the body. A caster gets its light, is told of the player by an event,
 * binds to it and is switched on; after the next frame the tests read keywords, a global switch
 * and the sharpness of the brim's shadow.
 */
#include "engine/scene/Layers.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/character/MWShadowCasterRendererSetup.h"
#include "render/shadows/character/MWShadowUtils.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using BraskEngine::MWCharacterUniqueShadow;
using BraskEngine::MWCopyTransparentSRP;
using BraskEngine::MWShadowCaster;

constexpr float kTolerance = 1e-4f;

// Makes a camera that stays disabled, so that it is there to be placed and measured but does not
// render. Without an argument it looks along positive z.
Camera& NewCamera(const Quaternion& rotation = {}) {
    Camera& camera = *GameObject::Create("Light Camera")->AddComponent<Camera>();
    camera.GetTransform()->SetRotation(rotation);
    camera.SetEnabled(false);
    return camera;
}

TEST(MWShadowUtils, FitsTheCameraAroundTheBoxAlongItsView) {
    const test::FreshScene fresh;
    Camera& camera = NewCamera();
    // The box is 2 wide, 3 high and 4 deep around (1, 2, 3). The camera steps back from the centre
    // by half of 4 + 1, from z 3 to 0.5, and the far plane at 5 takes in the whole padded range.
    MWShadowUtils::SetLightCamera(Bounds({1, 2, 3}, {2, 3, 4}), camera);
    EXPECT_THAT(camera.GetTransform()->Position(), IsNear(Vector3(1, 2, 0.5f), kTolerance))
        << "the largest range, 4, plus 1, halved";
    EXPECT_TRUE(camera.IsOrthographic());
    EXPECT_NEAR(camera.Aspect(), 2.0f / 3, kTolerance);
    // The orthographic size is half the height of the view, so a box 3 high gives 1.5.
    EXPECT_NEAR(camera.OrthographicSize(), 1.5f, kTolerance);
    EXPECT_NEAR(camera.NearClipPlane(), 0.03f, kTolerance);
    EXPECT_NEAR(camera.FarClipPlane(), 5, kTolerance);

    // Turned by 90 degrees about y, the camera looks along positive x. It stands 2.5 back on that
    // axis, and its width is now the box's depth of 4 over the same height of 3.
    Camera& turned = NewCamera(Quaternion::Euler({0, 90, 0}));
    MWShadowUtils::SetLightCamera(Bounds({}, {2, 3, 4}), turned);
    EXPECT_THAT(turned.GetTransform()->Position(), IsNear(Vector3(-2.5f, 0, 0), kTolerance));
    EXPECT_NEAR(turned.Aspect(), 4.0f / 3, kTolerance) << "across the view lies the world's z";
}

TEST(MWShadowUtils, AFlatBoxGivesAViewAsHighAsItIsWide) {
    const test::FreshScene fresh;
    Camera& camera = NewCamera();
    // A height of zero would make the aspect a division by zero. The width of 2 is used for the
    // height too, which gives an aspect of 1 and a size of 1.
    MWShadowUtils::SetLightCamera(Bounds({}, {2, 0, 1}), camera);
    EXPECT_NEAR(camera.Aspect(), 1, kTolerance);
    EXPECT_NEAR(camera.OrthographicSize(), 1, kTolerance);
}

TEST(MWShadowUtils, AFixedSizeStandsFiveBehindTheTarget) {
    const test::FreshScene fresh;
    // This rotation looks straight down, so five behind the target means five above it: y goes
    // from 1 to 6.
    Camera& camera = NewCamera(Quaternion::Euler({90, 0, 0}));
    const Handle<GameObject> target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({1, 1, 1});
    MWShadowUtils::SetLightCamera(*target->GetTransform(), camera, 3);
    EXPECT_THAT(camera.GetTransform()->Position(), IsNear(Vector3(1, 6, 1), kTolerance));
    EXPECT_EQ(camera.OrthographicSize(), 3);
    EXPECT_EQ(camera.Aspect(), 1);
    EXPECT_NEAR(camera.NearClipPlane(), 0.3f, kTolerance);
    EXPECT_EQ(camera.FarClipPlane(), 20);
}

TEST(MWShadowUtils, BoundsCountOnlyWhatTheLightCastsFrom) {
    const test::FreshScene fresh;
    Light& light = *GameObject::Create("Sun")->AddComponent<Light>();
    // The light reaches layer 0 alone, which rules out the shape on layer 3 below.
    light.SetCullingMask(Layers::Bit(0));
    const auto shape = [](const Vector3& position, std::string name = "Shape", int layer = 0) {
        MeshRenderer& renderer = test::PipelineStage::AddShape(PrimitiveType::Cube, position, Vector3::One(),
                                                               test::Stage::Solid(Color::White()));
        renderer.GetGameObject()->SetName(std::move(name));
        renderer.GetGameObject()->SetLayer(layer);
        return Handle<Renderer>(&renderer);
    };
    // Three shapes, left out for three different reasons: the first by its name, the second by its
    // layer and the third because its object is switched off. With none left to count, the bounds
    // have no size.
    std::vector<Handle<Renderer>> renderers = {shape({0, 0, 0}, "Plane"), shape({5, 0, 0}, "Other", 3),
                                               shape({9, 0, 0})};
    renderers.back()->GetGameObject()->SetActive(false);
    EXPECT_EQ(MWShadowUtils::CalculateBounds(renderers, light).Size(), Vector3::Zero());

    renderers.push_back(shape({10, 0, 0}));
    renderers.push_back(shape({12, 2, 0}));
    const Bounds bounds = MWShadowUtils::CalculateBounds(renderers, light);
    EXPECT_THAT(bounds.Min(), IsNear(Vector3(9.5f, -0.5f, -0.5f), kTolerance)) << "the origin is not included";
    // Unit cubes reach half a unit from their centres: 12 + 0.5 and 2 + 0.5 set the far corner,
    // and 10 - 0.5 the near one.
    EXPECT_THAT(bounds.Max(), IsNear(Vector3(12.5f, 2.5f, 0.5f), kTolerance));
}

TEST(MatrixUtility, MeasuresBoxesInAnEyesFrame) {
    const test::FreshScene fresh;
    const auto same = MatrixUtility::GetBoundsInViewMatrixLh(Matrix4x4::Identity(), {-1, 0, 2}, {3, 4, 5});
    EXPECT_THAT(same[0], IsNear(Vector3(-1, 0, 2)));
    EXPECT_THAT(same[1], IsNear(Vector3(3, 4, 5)));
    const auto eye = MatrixUtility::GetBoundsInLightViewSpace({0, 0, -10}, {0, 0, 0}, {-1, -2, -3}, {1, 2, 3});
    // The eye stands at z -10 and looks at the origin, so depth is counted forward from it: -3
    // becomes 7 and 3 becomes 13. Sideways and upwards nothing moves.
    EXPECT_THAT(eye[0], IsNear(Vector3(-1, -2, 7), kTolerance));
    EXPECT_THAT(eye[1], IsNear(Vector3(1, 2, 13), kTolerance));
}

/// A player whose body is a unit box on the ground at the origin. A brim over the half x > 0 throws its shadow onto the
/// top of the body, which the camera sees from the side.
class CharacterShadowTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    static constexpr Vector3 kSunDirection = {0.2f, -1, 0.1f};
    /// Where the brim's edge falls on the top of the body.
    static constexpr float kEdge = 0.1f;

    CharacterShadowTest() : PipelineStage(256, 256) {
        EditAsset().supportSoftShadow = true;
        // A coarse map for the cascades, which makes their edge on the body wide enough to tell
        // from that of the character's own map.
        CustomGraphicsSettings::shadowMapResolution = 256;
        // From this side the camera looks in under the brim. Its line of sight to x 0.35 on the
        // body's top passes the brim's height at about x -0.11, clear of the edge at 0.
        LookAt({-1.5f, 3, 0}, {0, 1, 0});
        AddGround(Lit(Color::White()));
        // The model hangs below the player and the shapes below the model, so a search from the
        // controller's object finds them.
        model->GetTransform()->SetParent(player->GetTransform());
        for (const auto& [position, scale] :
             {std::pair{Vector3(0, 0.5f, 0), Vector3::One()}, {Vector3(0.25f, 1.5f, 0), Vector3(0.5f, 0.02f, 1.2f)}}) {
            AddShape(PrimitiveType::Cube, position, scale, cloth).GetTransform()->SetParent(model->GetTransform());
        }
        controller = player->AddComponent<MWCopyTransparentSRP>();
    }

    MWShadowCaster& NewCaster(bool ownMap) const {
        const Handle<GameObject> object = GameObject::Create("ShadowCaster");
        // The object is inactive while the component is added and filled in, so that the caster
        // wakes up with its mode and its light already set.
        object->SetActive(false);
        MWShadowCaster& caster = *object->AddComponent<MWShadowCaster>();
        caster.useOtherShadowMap = ownMap;
        caster.Lit = &sun;
        object->SetActive(true);
        return caster;
    }

    float ShadeOnTop(float x) const { return PixelAt({x, 1, 0}).r; }

    /// Of the samples across the shadow's edge, those neither lit nor dark.
    int BlurredSamples() const {
        // Renders a frame and counts the samples in between light and dark, as a measure of how
        // soft the edge is. The samples run from x -0.05 to 0.25 in steps of 0.002, about 150 in
        // all. The two checks first make sure that there is a lit side and a dark side; without
        // them a missing shadow would count as a perfectly sharp one.
        RunFrame();
        EXPECT_GT(ShadeOnTop(-0.3f), 0.9f);
        EXPECT_LT(ShadeOnTop(0.35f), 0.05f);
        int blurred = 0;
        for (float x = kEdge - 0.15f; x < kEdge + 0.15f; x += 0.002f) {
            const float shade = ShadeOnTop(x);
            blurred += shade > 0.1f && shade < 0.85f ? 1 : 0;
        }
        return blurred;
    }

    Light& sun = AddSun(kSunDirection, LightShadows::Soft);
    Material& cloth = NewMaterial("character/Cloth.shader");
    Handle<GameObject> player = GameObject::Create("Player");
    Handle<GameObject> model = GameObject::Create("ModelRoot");
    Handle<Behaviour> controller;
};

TEST_F(CharacterShadowTest, TheCharactersOwnMapIsSharperThanTheCascades) {
    // Measured before there is a caster, so that this is the cascades' edge alone.
    const int cascades = BlurredSamples();
    Screenshot("character-cascades");
    EXPECT_FALSE(cloth.IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));

    MWShadowCaster& caster = NewCaster(true);
    MWShadowCaster::FirePlayerControllerStartedEvent(controller);
    // The event passes on the controller alone. From it the caster takes the controller's object
    // as its root and the child called ModelRoot as its target.
    EXPECT_EQ(caster.TargetObject(), model);
    EXPECT_EQ(caster.RendererRoot, player);
    // The next line goes through this handle, so the test must stop here if nothing was bound.
    ASSERT_TRUE(caster.BindedUniqShadowCaster);
    EXPECT_EQ(caster.BindedUniqShadowCaster->BindedShadowCaster, &caster);
    EXPECT_TRUE(caster.SetCasterEnable(true));
    caster.SetNeedUpdateCamePerFrame(true);
    const int own = BlurredSamples();
    Screenshot("character-own-map");
    EXPECT_TRUE(cloth.IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));
    EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Uniq_Shadow"), 0);
    EXPECT_GT(cascades, 10);
    // The own map must blur less than a third of the samples that the cascades do. The check above
    // makes sure that their count is large enough for this to mean something.
    EXPECT_LT(own * 3, cascades);

    EXPECT_TRUE(caster.SetCasterEnable(false));
    // The counts must match exactly: with the map off, the body is shaded by the cascades just as
    // before the caster came.
    EXPECT_EQ(BlurredSamples(), cascades) << "the keyword stays, but the map is off";
    EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Uniq_Shadow"), 10);
}

TEST_F(CharacterShadowTest, TheMapFollowsTheQualityScaleAndTheLightsLayers) {
    // The scale is set before the caster is made, since the size is read straight afterwards. At
    // 0.5 it comes to 800, half of 1600.
    CustomGraphicsSettings::shadowMapRTRenderScale = 0.5f;
    MWShadowCaster& caster = NewCaster(true);
    caster.GetGameObject()->GetComponent<MWShadowCasterRendererSetup>();
    EXPECT_EQ(caster.GetGameObject()->GetComponent<MWShadowCasterRendererSetup>()->RenderTextureSize, 800);
    const Camera& lightCamera = *caster.GetGameObject()->GetComponent<Camera>();
    EXPECT_EQ(lightCamera.Depth(), -1000);
    // A new caster leaves its camera off until SetCasterEnable switches it on.
    EXPECT_FALSE(lightCamera.IsActiveAndEnabled());

    sun.SetCullingMask(Layers::Bit(3));
    caster.AssignLight(&sun);
    EXPECT_EQ(lightCamera.CullingMask(), Layers::Bit(3));
    caster.ForceLayerMask = Layers::Bit(4);
    // The light is assigned again so that the forced mask is taken up. It then wins over the
    // light's own, which is still layer 3.
    caster.AssignLight(&sun);
    EXPECT_EQ(lightCamera.CullingMask(), Layers::Bit(4));
}

TEST_F(CharacterShadowTest, AMapOfNoSizeLeavesTheCharacterToTheCascades) {
    // No size, a negative size, and a good size that the scale brings down to zero. In these cases
    // switching on still reports success, but the global stays at 10, which means that the map is
    // not used.
    for (const auto& [size, scale] : {std::pair{0, 1.0f}, {-5, 1.0f}, {1600, 0.0f}}) {
        CustomGraphicsSettings::shadowMapRTRenderScale = scale;
        MWShadowCaster& caster = NewCaster(true);
        caster.UniqShadowMapSize = size;
        MWShadowCaster::FirePlayerControllerStartedEvent(controller);
        EXPECT_TRUE(caster.SetCasterEnable(true));
        caster.SetNeedUpdateCamePerFrame(true);
        RunFrame();
        EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Uniq_Shadow"), 10) << size << " x " << scale;
        // Switched off so that this caster does not take part in the next row.
        caster.GetGameObject()->SetActive(false);
    }
}

TEST_F(CharacterShadowTest, WithoutAModelRootTheControllersObjectIsFitted) {
    // With the child renamed, the search for a model root finds nothing and falls back to the
    // controller's object.
    model->SetName("Body");
    MWShadowCaster& caster = NewCaster(true);
    MWShadowCaster::FirePlayerControllerStartedEvent(controller);
    EXPECT_EQ(caster.TargetObject(), player);

    const Handle<MWCharacterUniqueShadow> marker = caster.BindedUniqShadowCaster;
    marker->UnBind(NewCaster(true).GetGameObject()->GetComponent<MWShadowCaster>());
    EXPECT_EQ(marker->BindedShadowCaster, &caster) << "another caster cannot unbind it";
    // The caster that holds the binding releases it when it is disabled.
    caster.SetEnabled(false);
    EXPECT_FALSE(marker->BindedShadowCaster);
}

TEST_F(CharacterShadowTest, InDistanceModeTheCameraDecidesTheShadowDistance) {
    EditAsset().shadowDistance = 0;
    MWShadowCaster& caster = NewCaster(false);
    // A caster without a map of its own has nothing to switch on, so the call returns false, and
    // it is made without a camera.
    EXPECT_FALSE(caster.SetCasterEnable(true));
    EXPECT_FALSE(caster.GetGameObject()->GetComponent<Camera>());
    // 30 is a value the caster does not use itself, so reading 8 afterwards proves that the frame
    // wrote it.
    HVPipeline::SetShadowDistance(30);
    RunFrame();
    EXPECT_EQ(HVPipeline::shadowDistance, 8) << "the first frame pushes the normal distance";

    caster.RendererRoot = player;
    // The player stands at the origin, so the camera's z is its distance. Below 2 the shadow
    // distance drops to 1; at exactly 2 it is already the normal 8.
    for (const auto& [from, distance] : {std::pair{Vector3(0, 0, -1.99f), 1.0f}, {Vector3(0, 0, -2), 8.0f}}) {
        HVPipeline::SetShadowDistance(30);
        GetCamera().GetTransform()->SetPosition(from);
        RunFrame();
        EXPECT_EQ(HVPipeline::shadowDistance, distance) << from.z;
    }
}

TEST_F(CharacterShadowTest, ClampingToTheViewPullsInOnlyTheSides) {
    MWShadowCaster& caster = NewCaster(true);
    LookAt({0, 0, -10}, {});
    // At 90 degrees the view is as wide to each side as it is deep. The box's far face is at z 2,
    // 12 from the camera, so its 50 to each side are cut to 12. Its height and depth are kept.
    GetCamera().SetFieldOfView(90);
    const Bounds clamped = caster.ClampBoundsToView(Bounds({0, 0, 0}, {100, 2, 4}));
    EXPECT_NEAR(clamped.Max().x, 12, 0.01f) << "the view's half width 12 away, at the far face";
    EXPECT_NEAR(clamped.Min().x, -12, 0.01f);
    EXPECT_NEAR(clamped.Size().z, 4, 0.01f);
    EXPECT_NEAR(clamped.Size().y, 2, 0.01f);
}

TEST_F(CharacterShadowTest, SwitchingTwiceChangesNothingAndALightThatCullsNothingDrawsNoMap) {
    MWShadowCaster& caster = NewCaster(true);
    const Camera& lightCamera = *caster.GetGameObject()->GetComponent<Camera>();
    const MWShadowCasterRendererSetup& setup = *caster.GetGameObject()->GetComponent<MWShadowCasterRendererSetup>();
    EXPECT_TRUE(caster.SetCasterEnable(true));
    // The second call must report success like the first and leave the camera and the setup
    // switched on.
    EXPECT_TRUE(caster.SetCasterEnable(true));
    EXPECT_TRUE(lightCamera.IsActiveAndEnabled());
    EXPECT_TRUE(setup.enableUniqShadow);

    // Without a light a new target is only stored.
    caster.Lit = nullptr;
    caster.RendererRoot = player;
    const Vector3 placed = lightCamera.GetTransform()->Position();
    // The target is remembered, but without a light the camera is not moved and the cloth gets no
    // keyword.
    caster.SetTargetObject(model);
    EXPECT_EQ(caster.TargetObject(), model);
    EXPECT_EQ(lightCamera.GetTransform()->Position(), placed);
    EXPECT_FALSE(cloth.IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));

    // A material of another shader keeps its keywords.
    Material& ground = NewMaterial("scene/Lit.shader");
    MeshRenderer& stone = AddShape(PrimitiveType::Cube, {0, 3, 0}, Vector3::One() * 0.1f, ground);
    // Put below the model, the stone is among the target's renderers, so its missing keyword below
    // is due to its shader and not to its place.
    stone.GetTransform()->SetParent(model->GetTransform());
    // The mask is emptied before the light is assigned, because that is when the camera takes it
    // over.
    sun.SetCullingMask(0);
    caster.AssignLight(&sun);
    // The same target once more: now that there is a light, the call goes through and sets the
    // cloth's keyword.
    caster.SetTargetObject(model);
    EXPECT_TRUE(cloth.IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));
    EXPECT_FALSE(ground.IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));
    EXPECT_EQ(lightCamera.CullingMask(), 0);
    RunFrame();
    EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Uniq_Shadow"), 10) << "a camera that culls nothing is skipped";

    EXPECT_TRUE(caster.SetCasterEnable(false));
    // Switching off must undo both halves, the camera and the flag in the setup.
    EXPECT_FALSE(lightCamera.IsActiveAndEnabled());
    EXPECT_FALSE(setup.enableUniqShadow);
}

}  // namespace
