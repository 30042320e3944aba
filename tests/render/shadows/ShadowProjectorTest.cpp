/*
 * Checks a projector that throws a model's shadow onto the ground from a texture drawn by its own
 * light camera. NewShadowProjector wires the projector, its pipeline component and the shadow
 * component on one object, then activates it, at which point the light camera takes over the
 * projector's size. The tests read ground pixels, the light camera's settings and the fit around a
 * target object. The last test needs no stage and checks the matrix the pass hands to the shaders.
 */
#include "engine/scene/Layers.h"
#include "render/shadows/projector/MWProjectorForSRP.h"
#include "render/shadows/shadowprojector/MWShadowProjector.h"
#include "render/shadows/shadowprojector/MWShadowProjectorRendererSetup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using BraskEngine::MWProjectorForSRP;

constexpr int kModelLayer = 23;

/// White ground seen from above. A box hangs at a height of 2 on the layer "ModelRTT", which the camera does not show;
/// a shadow projector looks down on it from 5.
class ShadowProjectorTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    ShadowProjectorTest() : PipelineStage(128, 128) {
        Layers::SetLayerName(kModelLayer, "ModelRTT");
        LookAt({0, 12, -0.01f}, {0, 0, 0});
        // The model floats between the camera and the ground and would hide the very shadow being
        // measured.
        GetCamera().SetCullingMask(~Layers::Bit(kModelLayer));
        AddSun({0, -1, 0.001f});
        AddGround(Lit(Color::White()));
        // Covers x from 0 to 1 and z from -0.5 to 0.5, and its shadow straight below covers the
        // same area.
        model = AddShape(PrimitiveType::Cube, {0.5f, 2, 0}, {1, 0.5f, 1}, Lit(Color::White())).GetGameObject();
        model->SetLayer(kModelLayer);
    }

    MWShadowProjector& NewShadowProjector(float size) {
        const Handle<GameObject> object = GameObject::Create("ShadowProjector");
        object->GetTransform()->SetPosition({0, 5, 0});
        object->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        // The shadow component reads the projector when it is enabled, so the object stays
        // inactive until both are filled in.
        object->SetActive(false);
        Projector& projector = *object->AddComponent<Projector>();
        projector.orthographic = true;
        // Half the height of the volume: a size of 2 covers the ground from -2 to 2.
        projector.orthographicSize = size;
        projector.farClipPlane = 10;
        projector.material = &NewMaterial("scene/ShadowProjector.shader");
        object->AddComponent<MWProjectorForSRP>();
        MWShadowProjector& shadow = *object->AddComponent<MWShadowProjector>();
        shadow.m_RtSize = {64, 64};
        shadow.shadowReplacer = &NewMaterial("scene/ShadowProjectorCaster.shader");
        object->SetActive(true);
        return shadow;
    }

    float ShadeAt(float x, float z) const { return PixelAt({x, 0, z}).r; }

    Handle<GameObject> model;
};

TEST_F(ShadowProjectorTest, TheModelsShadowIsThrownBelowIt) {
    MWShadowProjector& shadow = NewShadowProjector(2);
    RunFrame();
    Screenshot("shadow-projector");
    const Camera& light = *shadow.LightCamera();
    EXPECT_EQ(light.CullingMask(), Layers::Bit(kModelLayer));
    // Cameras draw in order of depth, so this one comes ahead of the view that needs its texture.
    EXPECT_EQ(light.Depth(), -1000);
    EXPECT_EQ(shadow.GetComponent<Projector>()->ignoreLayers, Layers::Bit(kModelLayer));
    for (const auto& [x, z] : {std::pair{0.5f, 0.0f}, {0.1f, 0.4f}, {0.9f, -0.4f}}) {
        EXPECT_LT(ShadeAt(x, z), 0.05f) << x << ", " << z;
    }
    // The first three lie just outside the shadow but within the projector's reach; x 3 lies
    // beyond its edge at 2, where the texture's border must not smear outwards.
    for (const auto& [x, z] : {std::pair{-0.3f, 0.0f}, {1.3f, 0.0f}, {0.5f, 0.7f}, {3.0f, 0.0f}}) {
        EXPECT_GT(ShadeAt(x, z), 0.95f) << x << ", " << z;
    }
}

TEST_F(ShadowProjectorTest, EnablingAgainTakesUpTheProjectorsNewSize) {
    MWShadowProjector& shadow = NewShadowProjector(2);
    shadow.GetComponent<Projector>()->orthographicSize = 4;
    // A new size on the projector has no effect while the component stays enabled.
    EXPECT_EQ(shadow.LightCamera()->OrthographicSize(), 2);
    shadow.SetEnabled(false);
    shadow.SetEnabled(true);
    EXPECT_EQ(shadow.LightCamera()->OrthographicSize(), 4);
    // Enabling again reuses the light camera instead of adding a second one.
    EXPECT_EQ(shadow.GetComponents<Camera>().size(), 1u);
}

TEST_F(ShadowProjectorTest, ItFitsTheTargetWithRoomToSpare) {
    MWShadowProjector& shadow = NewShadowProjector(2);
    const Handle<GameObject> target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({4, 1, 4});
    // The target's own object has no mesh, so the size has to come from its child.
    AddShape(PrimitiveType::Cube, {4, 1, 4}, {2, 2, 2}, Lit(Color::White()))
        .GetTransform()
        ->SetParent(target->GetTransform());
    shadow.targetObject = target->GetTransform();
    shadow.CalculateProjectorSetting();
    const Projector& projector = *shadow.GetComponent<Projector>();
    EXPECT_NEAR(projector.orthographicSize, 2, 1e-4f) << "a box of 4, half high";
    EXPECT_NEAR(projector.aspectRatio, 1, 1e-4f);
    // The volume runs from height 3.5 down to -1.5. It is centred on the target at height 1 and
    // leaves 1.5 free above and below the cube, which spans 0 to 2.
    EXPECT_NEAR(projector.farClipPlane, 5, 1e-4f);
    EXPECT_THAT(shadow.GetTransform()->Position(), IsNear(Vector3(4, 3.5f, 4), 1e-4f));
}

TEST(MWShadowProjectorPass, TheShadowTransformIsTheLightsClipSpace) {
    const test::FreshScene fresh;
    const Matrix4x4 projection = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10);
    const Matrix4x4 view = Matrix4x4::Translate({0, 0, -3});
    // The view moves z 2.9 to -0.1, which is the near plane as clip space looks along -z, so the
    // depth is -1. A matrix remapped to texture space would give (1, 0, 0) here instead of (1, -1,
    // -1).
    EXPECT_THAT(MWShadowProjectorPass::GetShadowTransform(projection, view).MultiplyPoint({1, -1, -0.1f + 3}),
                IsNear(Vector3(1, -1, -1), 1e-4f));
}

}  // namespace
