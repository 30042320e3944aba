/*
 * Checks a projector component that draws decals through the render pipeline, by comparing pixels
 * on white ground with the projector's colour. The fixture pairs a plain Projector, which holds
 * the volume and the material, with the injector that does the drawing. The tests cover the
 * decal's edges, culling, ignored layers, the camera list and the stencil mode. The last one
 * checks the texture projection by its numbers alone.
 */
#include "engine/scene/Layers.h"
#include "render/shadows/projector/MWProjectorForSRP.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using BraskEngine::MWProjectorForSRP;

const Color kRed = Color::Red();

/// White ground seen from above, lit by a sun overhead. Projectors look straight down from a height of 5.
class ProjectorTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    ProjectorTest() : PipelineStage(128, 128) {
        // Just off the vertical, so that neither the view nor the light below runs parallel to the
        // y axis.
        LookAt({0, 12, -0.01f}, {0, 0, 0});
        AddSun({0, -1, 0.001f});
        AddGround(Lit(Color::White()));
    }

    /// An orthographic one, `size` to each side of the point below it.
    MWProjectorForSRP& NewProjector(const Vector3& above, float size, const Color& color = kRed) {
        const Handle<GameObject> object = GameObject::Create("Projector");
        object->GetTransform()->SetPosition(above + Vector3(0, 5, 0));
        // World forward serves as up, so the decal's vertical runs along world z.
        object->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        // Off until both components are complete, so that the injector starts with its volume and
        // material in place.
        object->SetActive(false);
        Projector& projector = *object->AddComponent<Projector>();
        projector.orthographic = true;
        projector.orthographicSize = size;
        // The ground lies 5 below the projector, halfway through the volume.
        projector.farClipPlane = 10;
        projector.material = &NewMaterial("scene/Projector.shader");
        projector.material->SetMainColor(color);
        MWProjectorForSRP& injector = *object->AddComponent<MWProjectorForSRP>();
        object->SetActive(true);
        return injector;
    }

    Color GroundAt(float x, float z) const { return PixelAt({x, 0, z}); }
};

TEST_F(ProjectorTest, ADecalLandsInsideTheFrustumOnly) {
    MWProjectorForSRP& injector = NewProjector({2, 0, 0}, 1);
    RunFrame();
    Screenshot("projector");
    EXPECT_FALSE(injector.GetComponent<Projector>()->IsActiveAndEnabled()) << "its own drawing is switched off";
    EXPECT_THAT(GroundAt(2, 0), test::LooksLike(kRed));
    EXPECT_THAT(GroundAt(2.8f, 0.8f), test::LooksLike(kRed));
    // The decal covers x from 1 to 3 and z from -1 to 1, so each of these points misses it on at
    // least one axis.
    for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {3.3f, 0.0f}, {2.0f, 1.3f}, {2.0f, -1.3f}}) {
        EXPECT_THAT(GroundAt(x, z), test::LooksLike(Color::White())) << x << ", " << z;
    }

    NewProjector({-2, 0, 0}, 0.5f, Color::Blue());
    RunFrame();
    EXPECT_THAT(GroundAt(-2, 0), test::LooksLike(Color::Blue())) << "two projectors on one camera";
    EXPECT_THAT(GroundAt(2, 0), test::LooksLike(kRed));
}

TEST_F(ProjectorTest, OneThatEnclosesTheViewIsNotCulled) {
    // Its corners lie outside the view on every side, but never all behind the same plane.
    NewProjector({}, 40);
    RunFrame();
    EXPECT_THAT(GroundAt(0, 0), test::LooksLike(kRed));
    EXPECT_THAT(GroundAt(4, 4), test::LooksLike(kRed));

    // Far outside the view, so not one blue pixel may appear.
    NewProjector({200, 0, 0}, 1, Color::Blue());
    RunFrame();
    EXPECT_EQ(CountPixels(Color::Blue()), 0);
}

TEST_F(ProjectorTest, ItSparesIgnoredLayersAndOtherCameras) {
    MWProjectorForSRP& injector = NewProjector({2, 0, 0}, 1);
    // The box stands within the decal's square, with its top at y = 1. It would turn red if its
    // layer were not ignored.
    MeshRenderer& box = AddShape(PrimitiveType::Cube, {2, 0.5f, 0.6f}, {0.5f, 1, 0.5f}, Lit(Color::White()));
    box.GetGameObject()->SetLayer(9);
    injector.GetComponent<Projector>()->ignoreLayers = Layers::Bit(9);
    RunFrame();
    EXPECT_THAT(PixelAt({2, 1, 0.6f}), test::LooksLike(Color::White())) << "the box's top";
    EXPECT_THAT(GroundAt(2, -0.5f), test::LooksLike(kRed));

    Camera& other = *GameObject::Create("Other")->AddComponent<Camera>();
    // Draws into a texture of its own, so the picture that the pixels are read from stays the main
    // camera's.
    other.SetTargetTexture(CreateObject<RenderTexture>(16, 16, 24));
    injector.m_cameras = {&other};
    RunFrame();
    EXPECT_THAT(GroundAt(2, 0), test::LooksLike(Color::White())) << "the main camera is no longer listed";
}

TEST_F(ProjectorTest, AStencilMaterialLimitsTheDecalToWhatLiesInTheVolume) {
    MWProjectorForSRP& injector = NewProjector({2, 0, 0}, 1);
    // With this material set, the volume is first marked in the stencil buffer and the decal is
    // drawn only where a mark was left.
    injector.SetStencilPassMaterial(&NewMaterial("scene/ProjectorStencil.shader"));
    EXPECT_TRUE(injector.useStencilTest());
    RunFrame();
    EXPECT_THAT(GroundAt(2, 0), test::LooksLike(kRed));
    EXPECT_THAT(GroundAt(0, 0), test::LooksLike(Color::White()));

    // Moves the mark to another bit. Reference and mask change together, since a mask that left
    // out the reference's bit would hide it.
    injector.SetStencilRef(2);
    injector.SetStencilMask(2);
    RunFrame();
    EXPECT_THAT(GroundAt(2, 0), test::LooksLike(kRed)) << "any bit will do";

    // Has the two passes, Back and Front, but writes no colour and declares no stencil state, so
    // no mark is left for the decal to pass.
    constexpr std::string_view kMarksNothing = R"(
        #include "engine/Object.glsl"
        #pragma colormask 0
        #pragma pass Back
        #ifdef VERTEX
        void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        void main() {}
        #endif
        #pragma pass Front
        #ifdef VERTEX
        void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        void main() {}
        #endif
    )";
    injector.SetStencilPassMaterial(&MaterialOf(kMarksNothing));
    RunFrame();
    EXPECT_THAT(GroundAt(2, 0), test::LooksLike(Color::White()))
        << "a material that marks nothing lets nothing through";
}

TEST_F(ProjectorTest, TheTextureProjectionMapsTheFrustumOntoTheUnitSquare) {
    MWProjectorForSRP& injector = NewProjector({2, 0, 0}, 1);
    const Matrix4x4 projection = injector.uvProjectionMatrix();
    // Divides x and y by w as a texture lookup would, but returns z as it is.
    const auto project = [&](const Vector3& point) {
        const Vector4 p = projection * Vector4(point, 1);
        return Vector3(p.x / p.w, p.y / p.w, p.z);
    };
    // The point below the projector lands in the middle of the square. Its depth counts from the
    // near plane at 0.1 over the length of 9.9: (5 - 0.1) / (10 - 0.1).
    EXPECT_THAT(project({2, 0, 0}), IsNear(Vector3(0.5f, 0.5f, 4.9f / 9.9f), 1e-4f)) << "from the near plane";
    // A corner of the near plane: 1 across and 1 along z from the axis gives (1, 1), and the depth
    // there is 0.
    EXPECT_THAT(project({3, 5 - 0.1f, 1}), IsNear(Vector3(1, 1, 0), 1e-4f));
    EXPECT_THAT(injector.projectorDir(), IsNear(Vector3::Down()));
}

}  // namespace
