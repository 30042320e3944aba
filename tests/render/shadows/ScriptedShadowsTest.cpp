/*
 * Runs short Lua snippets against a shadow caster, its character marker and a light projector, to
 * pin down what scripts can read, set and call. A test builds the components in C++, publishes
 * them to Lua under global names and runs a snippet whose own asserts check the script's side. The
 * caster test then reads the fields back in C++, to see that the script's writes reached the real
 * object.
 */
#include "engine/scene/FrameLoop.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/projector/TRLightProjector.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using BraskEngine::MWCharacterUniqueShadow;
using BraskEngine::MWShadowCaster;

/// A Lua state is closed at the end of a frame, so each test runs one after its snippets.
class ScriptedShadowsTest : public test::FreshSceneTest {
protected:
    // Lua has to be dropped before the frame runs, since the end of that frame closes its state.
    // The base class is still whole here, as it is destroyed only after this body.
    ~ScriptedShadowsTest() override {
        m_lua.reset();
        FrameLoop::RunFrame(0.02);
    }

    void SetGlobal(std::string_view name, const LuaArgument& value) const { m_lua->SetGlobal(name, value); }
    void Run(std::string_view code) const { m_lua->Run(code); }

private:
    // Held by pointer so that the destructor can drop it ahead of its frame; a plain member would
    // outlive the destructor's body.
    std::unique_ptr<test::LuaSnippets> m_lua = std::make_unique<test::LuaSnippets>();
};

TEST_F(ScriptedShadowsTest, ScriptsDriveTheCharactersCaster) {
    const Handle<GameObject> object = GameObject::Create("ShadowCaster");
    MWShadowCaster& caster = *object->AddComponent<MWShadowCaster>();
    const Handle<MWCharacterUniqueShadow> marker =
        GameObject::Create("Player")->AddComponent<MWCharacterUniqueShadow>();
    SetGlobal("caster", &caster);
    SetGlobal("marker", marker);
    Run(R"(
        assert(caster:SetCasterEnable(true) == false, "distance mode has nothing to switch")
        caster.ShadowDistance = 12
        caster.ForceLayerMask = 8
        caster.FitToView = true
        caster:SetNeedUpdateCamePerFrame(true)
        caster:SetGameAutoShadowDistance(true)
        MWShadowCaster.FirePlayerControllerStartedEvent(nil)
        marker:Bind(caster)
        assert(marker.BindedShadowCaster == caster)
        caster.BindedUniqShadowCaster = marker
        marker:EnableUniqueShadow()
        marker:UnBind(caster)
        assert(not Engine.IsAlive(marker.BindedShadowCaster))
        assert(caster.TargetObject == nil)
    )");
    EXPECT_EQ(caster.ShadowDistance, 12);
    EXPECT_EQ(caster.ForceLayerMask, 8);
    EXPECT_TRUE(caster.FitToView);
    // The script sets this link itself after Bind. UnBind then clears the marker's end of the bond
    // and leaves this one in place.
    EXPECT_EQ(caster.BindedUniqShadowCaster, marker);
}

TEST_F(ScriptedShadowsTest, ScriptsAskTheCameraProjectorForItsVolume) {
    Camera& camera = *GameObject::Create("Camera")->AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1);
    camera.SetAspect(1);
    camera.GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
    // The view is a box 2 by 2 wide that starts at height 10. With the far plane at 20 it reaches
    // past the ground plane y = 0, which therefore cuts it in four corners.
    camera.GetTransform()->SetPosition({0, 10, 0});
    SetGlobal("projector", GameObject::Create("Projector")->AddComponent<Halvar::SRP::TRLightProjector>());
    SetGlobal("camera", &camera);
    // The six sides of an orthographic box form three parallel pairs, so three planes clipped on
    // both sides describe it.
    Run(R"(
        local P = Halvar.SRP.TRLightProjector
        assert(projector.isValid)
        projector.projectorCamera = camera
        assert(projector.isOrthographic and projector.farClipPlane == 50)
        projector:SetFarClipPlane(20)
        assert(projector.farClipPlane == 20)
        local planes = Halvar.SRP.ClipPlanes.New()
        projector:GetClipPlanes(planes, nil)
        assert(planes.clipPlaneCount == 3 and planes.twoSideClipping)
        local corners = {}
        projector:GetPlaneIntersection(corners, Engine.Plane.New(Engine.Vector3.New(0, 1, 0), 0))
        assert(#corners == 4 and math.abs(corners[1].y) < 1e-4)
        projector.m_light = nil
        P.FireCameraChange()
    )");
}

}  // namespace
