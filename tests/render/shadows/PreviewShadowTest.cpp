/*
 * Checks the shadow map that a preview character gets for itself, from the sums that fit a light
 * camera to a box or a view up to the shadow seen on screen. The first two tests call the fitting
 * functions directly and read the camera back. The others build a small stage, where a caster
 * picks a target, fits its light camera to it during a frame, and a marker on the character binds
 * to the caster and turns the shadow on in the character's materials. A caster is set up while its
 * object is off and starts when the object is switched on.
 */
#include "core/GameState.h"
#include "engine/scene/Layers.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/shadows/character/MWShadowCasterRendererSetup.h"
#include "render/shadows/character/TACharcterPreviewMWShadowCaster.h"
#include "render/shadows/character/TACharcterPreviewMWShadowUtils.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using BraskEngine::TACharcterPreviewMWCharacterUniqueShadow;
using BraskEngine::TACharcterPreviewMWShadowCaster;

constexpr float kTolerance = 1e-4f;

// The camera stays disabled, since the fits only write its values and nothing needs to be drawn.
// Its object belongs to the current scene, so a FreshScene has to exist before this is called.
Camera& NewCamera() {
    Camera& camera = *GameObject::Create("Light Camera")->AddComponent<Camera>();
    camera.SetEnabled(false);
    return camera;
}

TEST(TACharcterPreviewMWShadowUtils, BoxFitsKeepTheirOwnDepth) {
    const test::FreshScene fresh;
    Camera& camera = NewCamera();
    // This fit takes the whole height of the box as its orthographic size, twice what is needed,
    // and stands well back: 6 from the centre, with the far plane at 12 so that the box sits
    // halfway.
    TACharcterPreviewMWShadowUtils::SetLightCamera(Bounds({}, {2, 2, 2}), camera);
    EXPECT_THAT(camera.GetTransform()->Position(), IsNear(Vector3(0, 0, -6), kTolerance));
    EXPECT_NEAR(camera.FarClipPlane(), 12, kTolerance);
    EXPECT_NEAR(camera.OrthographicSize(), 2, kTolerance);
    EXPECT_NEAR(camera.NearClipPlane(), 0.3f, kTolerance);

    // This one fits tightly. The camera stands on the box's front face at z = -2, the far plane
    // equals the depth of 4, the size is half the height of 3, and the aspect is width over
    // height, 2 / 3.
    TACharcterPreviewMWShadowUtils::SetLightCameraNew(Bounds({}, {2, 3, 4}), camera);
    EXPECT_THAT(camera.GetTransform()->Position(), IsNear(Vector3(0, 0, -2), kTolerance));
    EXPECT_NEAR(camera.FarClipPlane(), 4, kTolerance);
    EXPECT_NEAR(camera.OrthographicSize(), 1.5f, kTolerance);
    EXPECT_NEAR(camera.Aspect(), 2.0f / 3, kTolerance);
    EXPECT_NEAR(camera.NearClipPlane(), 0.03f, kTolerance);

    // The game's log: the engine's own is off once the game has started.
    const test::GameLog log;
    // A flat box would give a size of zero. Both fits report it and go on with a height of 1,
    // which each then turns into a size in its own way: half of it here, all of it below.
    TACharcterPreviewMWShadowUtils::SetLightCameraNew(Bounds({}, {2, 0, 4}), camera);
    EXPECT_TRUE(log.Contains("Error\t"));
    EXPECT_TRUE(log.Contains("SetLightCameraNew() maxY == 0 line:415"));
    EXPECT_NEAR(camera.OrthographicSize(), 0.5f, kTolerance) << "a height of 1";
    TACharcterPreviewMWShadowUtils::SetLightCamera(Bounds({}, {2, 0, 4}), camera);
    EXPECT_TRUE(log.Contains("SetLightCamera() maxY == 0 line:329"));
    EXPECT_NEAR(camera.OrthographicSize(), 1, kTolerance) << "the whole height of 1";

    const Handle<GameObject> target = GameObject::Create("Target");
    // The fit to a transform has no box to measure, so its depth is fixed: 10 in front of the
    // target and 20 to the far plane, with the target midway.
    TACharcterPreviewMWShadowUtils::SetLightCamera(*target->GetTransform(), camera, 3);
    EXPECT_THAT(camera.GetTransform()->Position(), IsNear(Vector3(0, 0, -10), kTolerance));
    EXPECT_EQ(camera.FarClipPlane(), 20);
}

TEST(TACharcterPreviewMWShadowUtils, ViewFitsEncloseTheMainCamerasFrustum) {
    const test::FreshScene fresh;
    Camera& main = NewCamera();
    main.SetFieldOfView(90);
    main.SetAspect(1);
    main.SetNearClipPlane(1);
    main.SetFarClipPlane(30);
    Camera& light = NewCamera();
    const test::LogCapture log;
    // The view is cut at a depth of 10. It then runs from 1 to 10, with its centre at 5.5 and half
    // its depth 4.5. At 90 degrees its half height at the cut equals the depth there, 10, which
    // becomes the size.
    TACharcterPreviewMWShadowUtils::SetLightCameraNew(main, light, 10);
    EXPECT_TRUE(log.Contains("截取遠平面 = 10"));
    EXPECT_THAT(light.GetTransform()->Position(), IsNear(Vector3(0, 0, 1), kTolerance)) << "5.5, back by 4.5";
    EXPECT_NEAR(light.FarClipPlane(), 9, kTolerance);
    EXPECT_NEAR(light.OrthographicSize(), 10, kTolerance);
    // A negative distance means no cut: the main camera's own far plane at 30 counts, less the
    // near plane at 1.
    TACharcterPreviewMWShadowUtils::SetLightCameraNew(main, light, -1);
    EXPECT_NEAR(light.FarClipPlane(), 29, kTolerance) << "cut at the far plane";

    // Given a view instead of a box, the older-style fit agrees with the other on place, depth and
    // size, and differs in its near plane.
    TACharcterPreviewMWShadowUtils::SetLightCamera(main, light, 10);
    EXPECT_THAT(light.GetTransform()->Position(), IsNear(Vector3(0, 0, 1), kTolerance));
    EXPECT_NEAR(light.FarClipPlane(), 9, kTolerance);
    EXPECT_NEAR(light.OrthographicSize(), 10, kTolerance);
    EXPECT_NEAR(light.NearClipPlane(), 0.3f, kTolerance);
}

/// A preview stage: a light whose root also holds the model, a unit box with a brim over its half x > 0. The main
/// light's cascades are off, so only the preview's own map can shadow the box's top.
class PreviewShadowTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    // Members are initialised before this body runs, so the light, the stage and the model can be
    // linked here.
    PreviewShadowTest() : PipelineStage(128, 128) {
        CustomGraphicsSettings::shadowMapRTRenderScale = 0;
        // The eye stands on the side without the brim so that it can look in beneath it. The sight
        // line to x = 0.35 on the top crosses the brim's height of 1.5 at x = -0.11, just clear of
        // the brim's edge at 0.
        LookAt({-1.5f, 3, 0}, {0, 1, 0});
        light.GetTransform()->SetParent(stage->GetTransform());
        model->GetTransform()->SetParent(stage->GetTransform());
        for (const auto& [position, scale] :
             {std::pair{Vector3(0, 0.5f, 0), Vector3::One()}, {Vector3(0.25f, 1.5f, 0), Vector3(0.5f, 0.02f, 1.2f)}}) {
            AddShape(PrimitiveType::Cube, position, scale, cloth).GetTransform()->SetParent(model->GetTransform());
        }
    }

    // Sets the light but no target, so the caster has to search for one. The object is off until
    // the light is in place, because switching it on starts the caster.
    TACharcterPreviewMWShadowCaster& NewCaster() {
        const Handle<GameObject> object = GameObject::Create("PreviewCaster");
        object->SetActive(false);
        TACharcterPreviewMWShadowCaster& caster = *object->AddComponent<TACharcterPreviewMWShadowCaster>();
        caster.Lit = &light;
        object->SetActive(true);
        return caster;
    }

    // The cloth on the box's top face at y = 1. Values near 1 are lit and values near 0 lie in
    // shadow.
    float ShadeOnTop(float x) const { return PixelAt({x, 1, 0}).r; }

    Handle<GameObject> stage = GameObject::Create("Stage");
    // For each unit down the light moves 0.2 along x, so over the half unit from brim to top the
    // shadow shifts by 0.1 and covers the top from about x = 0.1 onwards.
    Light& light = AddSun({0.2f, -1, 0.1f}, LightShadows::Soft);
    Material& cloth = NewMaterial("character/Cloth.shader");
    // The caster's search goes by this name, and renaming the object makes the search fall back.
    Handle<GameObject> model = GameObject::Create("ModelRoot");
};

TEST_F(PreviewShadowTest, ThePreviewCharacterShadowsItselfFromItsOwnMap) {
    TACharcterPreviewMWShadowCaster& caster = NewCaster();
    RunFrame();
    EXPECT_EQ(caster.TargetObject(), model);
    ASSERT_TRUE(caster.LightCamera());
    EXPECT_EQ(caster.LightCamera()->Depth(), -1000);
    MWShadowCasterRendererSetup& setup = *caster.GetComponent<MWShadowCasterRendererSetup>();
    EXPECT_FALSE(setup.enableUniqShadow) << "the scene switches it on";
    EXPECT_EQ(setup.RenderTextureSize, 1024);

    // The marker is given no caster. It finds and binds one by itself during the frames that
    // follow.
    const Handle<TACharcterPreviewMWCharacterUniqueShadow> marker =
        model->AddComponent<TACharcterPreviewMWCharacterUniqueShadow>();
    setup.enableUniqShadow = true;
    RunFrame();
    RunFrame();
    Screenshot("preview-shadow");
    EXPECT_EQ(marker->BindedShadowCaster, &caster);
    EXPECT_EQ(marker->mShadowCastCamera, caster.LightCamera());
    // The renderer now holds a material of its own. The keywords go onto that one, so that other
    // users of the shared cloth do not pick up this character's shadow.
    const Handle<Material> own = model->GetComponentsInChildren<Renderer>().front()->GetMaterial();
    EXPECT_TRUE(own->IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));
    EXPECT_TRUE(own->IsKeywordEnabled("SELFSHADOW"));
    EXPECT_FALSE(cloth.IsKeywordEnabled("_UNIQUE_CHAR_SHADOW")) << "the shared material is left alone";
    // The first point lies outside the brim's shadow, which starts near x = 0.1, and the second
    // well inside it.
    EXPECT_GT(ShadeOnTop(-0.3f), 0.9f);
    EXPECT_LT(ShadeOnTop(0.35f), 0.05f);

    // Takes effect at once: the keyword and the light camera are checked before another frame
    // runs.
    marker->SetEnabled(false);
    EXPECT_FALSE(own->IsKeywordEnabled("_UNIQUE_CHAR_SHADOW"));
    EXPECT_FALSE(caster.LightCamera()->IsActiveAndEnabled());
    RunFrame();
    EXPECT_GT(ShadeOnTop(0.35f), 0.9f);
}

TEST_F(PreviewShadowTest, WithoutAModelRootTheLightsParentIsFitted) {
    // Has to happen before the caster starts its search. The model is still under the stage, but
    // no longer under the name looked for.
    model->SetName("Body");
    TACharcterPreviewMWShadowCaster& caster = NewCaster();
    RunFrame();
    EXPECT_EQ(caster.TargetObject(), stage);
}

TEST_F(PreviewShadowTest, APlaneUnderTheTargetIsPartOfTheFit) {
    // Seen from straight above, the model spans x from -0.5 to 0.5 and z from -0.6 to 0.6, and the plane x up to 3.5.
    light.GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
    MeshRenderer& plane = AddShape(PrimitiveType::Plane, {3, 0, 0}, Vector3::One() * 0.1f, cloth);
    plane.GetGameObject()->SetName("Plane");
    plane.GetTransform()->SetParent(model->GetTransform());
    const TACharcterPreviewMWShadowCaster& caster = NewCaster();
    RunFrame();
    // With the plane the width is 3.5 + 0.5 = 4. Without it the aspect would be 1 / 1.2. The
    // height still comes from the brim, as the plane is only 1 long in z.
    EXPECT_NEAR(caster.LightCamera()->Aspect(), 4 / 1.2f, kTolerance);
    EXPECT_NEAR(caster.LightCamera()->OrthographicSize(), 0.6f, kTolerance);
}

TEST_F(PreviewShadowTest, AFixedTargetWinsOverTheSearch) {
    const Handle<GameObject> fixed = GameObject::Create("Fixed");
    const Handle<GameObject> object = GameObject::Create("PreviewCaster");
    object->SetActive(false);
    TACharcterPreviewMWShadowCaster& caster = *object->AddComponent<TACharcterPreviewMWShadowCaster>();
    caster.Lit = &light;
    // Both ways of searching could apply here, following the player and the ModelRoot under the
    // light's parent, yet the target set by hand wins and the model gets no marker.
    caster.AutoBindLocalPlayer = true;
    caster.TargetObjectUnique = fixed;
    object->SetActive(true);
    RunFrame();
    EXPECT_EQ(caster.TargetObject(), fixed);
    EXPECT_FALSE(model->GetComponent<TACharcterPreviewMWCharacterUniqueShadow>());
}

TEST_F(PreviewShadowTest, ATargetWithoutRenderersIsFittedToTheViewCutJustBeyondIt) {
    // The light looks as the main camera does, so the fit measures the view itself. The target, where the camera looks,
    // is 2.5 deep, so the view is cut at 2.6.
    light.GetTransform()->SetRotation(GetCamera().GetTransform()->Rotation());
    const Handle<GameObject> target = GameObject::Create("Empty");
    target->GetTransform()->SetPosition({0, 1, 0});
    const Handle<GameObject> object = GameObject::Create("PreviewCaster");
    object->SetActive(false);
    TACharcterPreviewMWShadowCaster& caster = *object->AddComponent<TACharcterPreviewMWShadowCaster>();
    caster.Lit = &light;
    caster.TargetObjectUnique = target;
    object->SetActive(true);
    RunFrame();
    const float near = GetCamera().NearClipPlane();
    // Half the view's height at the cut, where the frustum is largest, so this is the size that
    // encloses it.
    const float halfHeight = std::tan(GetCamera().FieldOfView() / 2 * Mathf::kDeg2Rad) * 2.6f;
    const Camera& lightCamera = *caster.LightCamera();
    EXPECT_NEAR(lightCamera.FarClipPlane(), 2.6f - near, kTolerance);
    EXPECT_NEAR(lightCamera.OrthographicSize(), halfHeight, kTolerance);
    EXPECT_NEAR(lightCamera.NearClipPlane(), 0.03f, kTolerance);
    EXPECT_THAT(
        lightCamera.GetTransform()->Position(),
        IsNear(GetCamera().GetTransform()->Position() + GetCamera().GetTransform()->Forward() * near, kTolerance))
        << "at the view's near end";
}

TEST_F(PreviewShadowTest, ACasterThatFollowsThePlayerMarksItAndRefitsEveryFrame) {
    const Handle<GameObject> player = GameObject::Create("Player");
    // Moves the model out of the light's stage, so it can only be found through the player.
    model->GetTransform()->SetParent(player->GetTransform());
    BraskClient::GameState::GetLocalPlayer = Bind(player, [player] { return player->GetTransform(); });
    const Handle<GameObject> object = GameObject::Create("PreviewCaster");
    object->SetActive(false);
    TACharcterPreviewMWShadowCaster& caster = *object->AddComponent<TACharcterPreviewMWShadowCaster>();
    caster.Lit = &light;
    caster.AutoBindLocalPlayer = true;
    caster.ForceLayerMask = Layers::Bit(5);
    object->SetActive(true);
    RunFrame();
    // The target is the model below the player, but the marker goes onto the player itself.
    EXPECT_EQ(caster.TargetObject(), model);
    const Handle<TACharcterPreviewMWCharacterUniqueShadow> marker =
        player->GetComponent<TACharcterPreviewMWCharacterUniqueShadow>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->BindedShadowCaster, &caster);
    EXPECT_EQ(caster.LightCamera()->CullingMask(), Layers::Bit(5));

    const Vector3 placed = caster.LightCamera()->GetTransform()->Position();
    // Only the player moves, and the model under it follows. The light camera shifts by the same 3
    // because the fit is repeated each frame on a shape that has not changed.
    player->GetTransform()->SetPosition({0, 0, 3});
    RunFrame();
    EXPECT_THAT(caster.LightCamera()->GetTransform()->Position(), IsNear(placed + Vector3(0, 0, 3), kTolerance));

    // A marker of its own finds the first caster that does not follow the player on the marker's layer.
    const Handle<GameObject> other = GameObject::Create("Other");
    other->SetLayer(5);
    const Handle<GameObject> second = GameObject::Create("SecondCaster");
    second->SetActive(false);
    // Follows no player and has neither a light nor a forced mask. It is the one the new marker
    // must take, although the first caster has been there longer.
    TACharcterPreviewMWShadowCaster& still = *second->AddComponent<TACharcterPreviewMWShadowCaster>();
    still.TargetObjectUnique = other;
    second->SetActive(true);
    const Handle<TACharcterPreviewMWCharacterUniqueShadow> own =
        other->AddComponent<TACharcterPreviewMWCharacterUniqueShadow>();
    RunFrame();
    EXPECT_EQ(own->BindedShadowCaster, &still);
    EXPECT_EQ(still.LightCamera()->CullingMask(), 0) << "without a light, the forced mask even when empty";
}

}  // namespace
