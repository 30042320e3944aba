/*
 * Puts the shadow techniques into one scene and checks that a settled frame neither allocates
 * memory nor creates GPU objects. The fixture adds the ground first, then the character, the
 * second light and the projectors, which partly depend on each other's objects. The test runs a
 * few frames to let caches and targets come into being, confirms by pixels and a shader global
 * that techniques really draw, and then measures a single further frame.
 */
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Layers.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/projector/MWProjectorForSRP.h"
#include "render/shadows/projector/TRLightProjector.h"
#include "render/shadows/secondlight/MWExtraShadowMapCreator.h"
#include "render/shadows/shadowprojector/MWShadowProjector.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using BraskEngine::MWCopyTransparentSRP;
using BraskEngine::MWProjectorForSRP;
using BraskEngine::MWShadowCaster;

constexpr int kModelLayer = 23;

/// Every shadow technique at once: the cascades, the character's own map, the second light, a decal, a shadow
/// projector and a receiver of the camera's projection.
class SteadyFrameTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    SteadyFrameTest() : PipelineStage(128, 128) {
        Layers::SetLayerName(kModelLayer, "ModelRTT");
        LookAt({0, 6, -4}, {});
        GetCamera().SetCullingMask(~Layers::Bit(kModelLayer));
        // The receiver gets its projector only at the end of AddProjectors, so the ground must
        // exist by then.
        AddGround(Lit(Color::White())).GetGameObject()->AddComponent<MeshShadowReceiver>();
        AddCharacter();
        AddSecondLight();
        AddProjectors();
    }

    void AddCharacter() {
        // The player doubles as the anchor that the second light's shadow map looks for by this
        // name.
        const Handle<GameObject> player = GameObject::Create("RotationPoint");
        AddShape(PrimitiveType::Cube, {0, 0.5f, 0}, Vector3::One(), NewMaterial("character/Cloth.shader"))
            .GetTransform()
            ->SetParent(player->GetTransform());
        const Handle<GameObject> caster = GameObject::Create("ShadowCaster");
        caster->SetActive(false);
        MWShadowCaster& shadow = *caster->AddComponent<MWShadowCaster>();
        shadow.useOtherShadowMap = true;
        shadow.Lit = &sun;
        caster->SetActive(true);
        // Fired once the caster is active, so that it is there to hear about the player whose
        // shadow it draws.
        MWShadowCaster::FirePlayerControllerStartedEvent(player->AddComponent<MWCopyTransparentSRP>());
        shadow.SetCasterEnable(true);
        shadow.SetNeedUpdateCamePerFrame(true);
    }

    void AddSecondLight() {
        GameObject::Create("SecondDirLight")->GetTransform()->SetRotation(Quaternion::LookRotation({1, -1, 0}));
        Shader::GlobalKeywords().Set("_ADD_SECOND_DIRLIGHT", true);
        const Handle<GameObject> object = GameObject::Create("ExtraShadow");
        object->SetActive(false);
        // All bits set, so objects on every layer cast into this map.
        object->AddComponent<MWExtraShadowMapCreator>()->cullingMask = -1;
        object->SetActive(true);
    }

    void AddProjectors() {
        const Handle<GameObject> decal = GameObject::Create("Decal");
        decal->GetTransform()->SetPosition({2, 5, 0});
        decal->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        Projector& projector = *decal->AddComponent<Projector>();
        projector.orthographic = true;
        // Paints the ground from x 1.5 to 2.5 and z -0.5 to 0.5, around the point the test reads
        // at (2, 0, 0).
        projector.orthographicSize = 0.5f;
        projector.material = &NewMaterial("scene/Projector.shader");
        projector.material->SetMainColor(Color::Red());
        decal->AddComponent<MWProjectorForSRP>()->SetStencilPassMaterial(&NewMaterial("scene/ProjectorStencil.shader"));

        const Handle<GameObject> shadow = GameObject::Create("ShadowProjector");
        shadow->GetTransform()->SetPosition({-2, 5, 0});
        shadow->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        // Inactive until the projector's size and the shadow component's materials are set, since
        // enabling reads them.
        shadow->SetActive(false);
        Projector& thrower = *shadow->AddComponent<Projector>();
        thrower.orthographic = true;
        // Reaches from x -3 to -1 and z -1 to 1. The model below it shades the middle, x -2.5 to
        // -1.5, while the test's lit point at z 1.5 lies outside.
        thrower.orthographicSize = 1;
        thrower.material = &NewMaterial("scene/ShadowProjector.shader");
        shadow->AddComponent<MWProjectorForSRP>();
        MWShadowProjector& maker = *shadow->AddComponent<MWShadowProjector>();
        maker.m_RtSize = {32, 32};
        maker.shadowReplacer = &NewMaterial("scene/ShadowProjectorCaster.shader");
        shadow->SetActive(true);
        AddShape(PrimitiveType::Cube, {-2, 2, 0}, Vector3::One(), Lit(Color::White()))
            .GetGameObject()
            ->SetLayer(kModelLayer);

        TRLightProjector& camera = *GameObject::Create("LightProjector")->AddComponent<TRLightProjector>();
        camera.projectorMaterial = &NewMaterial("scene/Projector.shader");
        // Drawn over the whole ground, and seen nowhere.
        camera.projectorMaterial->SetMainColor({0, 0, 0, 0});
        // The search has to return the ground, the one object here with a MeshShadowReceiver. The
        // character and the model are cubes as well, so this relies on the ground being found
        // ahead of them.
        GameObject::Find("Cube")->GetComponent<MeshShadowReceiver>()->projector = &camera;
    }

    // Initialised after the base classes and before the constructor's body, so the stage is ready
    // for AddSun and AddCharacter can already take the address.
    Light& sun = AddSun({1, -1, 1}, LightShadows::Soft);
};

TEST_F(SteadyFrameTest, ASteadyFrameMakesNoRenderTargetsAndAllocatesNothing) {
    // The first frames may create render targets and grow buffers; the measurement is about what
    // remains after that.
    for (int frame = 0; frame < 4; ++frame) {
        RunFrame();
    }
    EXPECT_EQ(Shader::Globals().GetFloat("_Disable_Uniq_Shadow"), 0) << "the character's map is drawn";
    Screenshot("all-shadows");
    EXPECT_GT(PixelAt({2, 0, 0}).r, 0.5f) << "the decal";
    // Red paint on white ground keeps the red and removes the green, so the two readings together
    // tell the decal from plain lit ground.
    EXPECT_LT(PixelAt({2, 0, 0}).g, 0.1f);
    EXPECT_LT(PixelAt({-2, 0, 0}).r, 0.1f) << "under the shadow projector's model";
    EXPECT_GT(PixelAt({-2, 0, 1.5f}).r, 0.5f);
    // Taken before the allocation counter starts, as are the screenshot and the pixel reads, so
    // that their own work is not charged to the frame.
    const GpuObjectCounts objects = GraphicsDevice::ObjectCounts();
    const test::AllocationCounter allocations;
    RunFrame();
    // The count is read first, before the comparison of the GPU objects can add allocations of its
    // own.
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(GraphicsDevice::ObjectCounts(), objects);
}

}  // namespace
