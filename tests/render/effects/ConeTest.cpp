/*
 * Builds cone and wick meshes directly and checks their vertices, then renders a ConeCreator beam
 * and checks pixels, shader globals and mesh ownership. The mesh tests need only a scene, while
 * the fixture sets up a light, a beam under it and a wall behind. The beam tests change the cone
 * through its setters, run a frame, and read back the picture or the property block. One of them
 * also publishes the beam as a light through global shader state, which has to be gone again once
 * the beam is disabled.
 */
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/ConeCreator.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/render/support/PipelineStage.h"

#include <cmath>

namespace {

using namespace engine;
using test::LooksLike;

TEST(ConeMeshTest, TheConeAndItsWickAreBuiltRingByRingWithTheirCornersOnTheDiagonals) {
    const test::FreshScene fresh;
    // A radius of 1 comes out as 1.001, and a corner on a diagonal has both coordinates at
    // sqrt(0.5) of that, about 0.7078.
    const float diagonal = 1.001f * std::sqrt(0.5f);
    // Four sides, one ring of quads, a cylinder: its edges run along x and y, and its normals lie flat.
    const Handle<Mesh> square = ConeCreator::CreateConeMesh(4, 2, 1, 1, 3);
    // Each ring has one vertex more than it has sides, because the seam is stored twice so that u
    // can run to 1. Two rings of 4 + 1 give 10 vertices, and four quads of 6 indices give 24.
    ASSERT_EQ(square->Vertices().size(), 10u);
    ASSERT_EQ(square->Triangles().size(), 24u);
    EXPECT_NEAR(square->Vertices()[0].x, diagonal, 1e-5f);
    EXPECT_NEAR(square->Vertices()[0].y, diagonal, 1e-5f);
    EXPECT_NEAR(square->Vertices()[1].x, diagonal, 1e-5f);
    EXPECT_NEAR(square->Vertices()[1].y, -diagonal, 1e-5f);
    EXPECT_NEAR(square->Vertices()[9].z, 3, 1e-6f);
    EXPECT_NEAR(square->Normals()[0].z, 0, 1e-6f);
    EXPECT_NEAR(square->UVs(0)[0].y, 0.05f, 1e-6f);
    EXPECT_NEAR(square->UVs(0)[9].y, 1.05f, 1e-6f);
    EXPECT_NEAR(square->UVs(0)[4].x, 1, 1e-6f);
    const std::vector<int> firstQuad(square->Triangles().begin(), square->Triangles().begin() + 6);
    // The next ring starts 5 vertices on, so the first quad joins 0 and 1 to 5 and 6. The order of
    // the indices fixes the winding, and with it the side that faces out.
    EXPECT_EQ(firstQuad, (std::vector<int>{0, 5, 1, 1, 5, 6}));

    // Opening by 45 degrees: the normals lean back towards the narrow end.
    const Handle<Mesh> cone = ConeCreator::CreateConeMesh(8, 3, 0.5f, 1.5f, 1);
    // The radius grows from 0.5 to 1.5 over a length of 1, a slope of 45 degrees, so z takes
    // sqrt(0.5) of the unit normal, with a minus sign.
    EXPECT_NEAR(cone->Normals()[0].z, -std::sqrt(0.5f), 1e-5f);
    // With 8 sides a ring holds 9 vertices, so 9 opens the middle ring, whose radius is halfway at
    // 1, and 18 opens the last one at z = 1.
    EXPECT_NEAR(cone->Vertices()[9].x, 1.001f * std::sin(Mathf::kPi / 4), 1e-5f);
    EXPECT_NEAR(cone->Vertices()[18].z, 1, 1e-6f);

    // A stored ring count below 2 is taken as 2.
    EXPECT_EQ(ConeCreator::CreateConeMesh(3, 1, 1, 1, 1)->Vertices().size(), 8u);

    const Handle<Mesh> wick = ConeCreator::CreateWickMesh(4, 1);
    // A closed rim of 4 + 1 vertices and one more make 6, and four triangles make the 12 indices.
    // Vertex 1 is already a corner of the rim.
    ASSERT_EQ(wick->Vertices().size(), 6u);
    EXPECT_EQ(wick->Triangles().size(), 12u);
    // The square's texture reaches its corners.
    EXPECT_NEAR(wick->UVs(0)[1].x, 1, 1e-6f);
    EXPECT_NEAR(wick->UVs(0)[1].y, 1, 1e-6f);
    EXPECT_NEAR(wick->Vertices()[1].x, diagonal, 1e-5f);

    // Scripts build the same meshes.
    test::LuaHost lua;
    EXPECT_EQ(lua.Eval<int>("ConeCreator.CreateConeMesh(4, 2, 1, 1, 3).vertexCount"), 10);
    EXPECT_EQ(lua.Eval<int>("ConeCreator.CreateWickMesh(4, 1).vertexCount"), 6);
}

TEST(ConeMeshTest, ALengthOfZeroGivesAnEmptyMeshAndAnError) {
    const test::FreshScene fresh;
    const test::GameLog log;
    // The call still returns a mesh that can be dereferenced; the failure shows only in its empty
    // vertex list and in the log.
    EXPECT_TRUE(ConeCreator::CreateConeMesh(3, 3, 1, 1, 0)->Vertices().empty());
    EXPECT_TRUE(log.Contains("CreateConeMesh len == 0"));
}

/// A beam along world z from (32, 32, 0), seen end on, before a dark wall at z = 30 that only the beam can light.
class ConeTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    ConeTest() {
        wall = &AddQuad({0, 0, 64, 64}, Lit(Color::White()), 30);
        light = GameObject::Create("Light");
        light->GetTransform()->SetPosition({32, 32, 0});
        beam = GameObject::Create("Beam");
        // Passing false keeps the local pose, so the beam moves to the light's position instead of
        // staying at the origin.
        beam->GetTransform()->SetParent(light->GetTransform(), false);
        beam->AddComponent<MeshFilter>();
        beam->AddComponent<MeshRenderer>()->SetSharedMaterial(&NewMaterial("scene/LightBeam.shader"));
        cone = beam->AddComponent<ConeCreator>();
        // The wick exists as soon as the component is added, but it is an object of its own and
        // needs its own material.
        cone->wick->GetComponent<MeshRenderer>()->SetSharedMaterial(&NewMaterial("scene/LightBeam.shader"));
        // The end radius goes first because the start radius is clamped to it; in the other order
        // a smaller end could cut the 5 down.
        cone->SetConeRadiusEnd(10);
        cone->SetConeRadiusStart(5);
        // A length of 40 carries the beam past the wall at z = 30, so a published light can reach
        // it.
        cone->SetLenghtZ(40);
        cone->SetSides(24);
    }

    MeshRenderer* wall = nullptr;
    Handle<GameObject> light;
    Handle<GameObject> beam;
    Handle<ConeCreator> cone;
};

TEST_F(ConeTest, TheBeamDrawsItsColourAndItsWickCapsTheNarrowEnd) {
    RunFrame();
    Screenshot("effects-cone");
    // The wick is a sibling of the beam, not its child.
    EXPECT_EQ(cone->wick->GetTransform()->Parent(), light->GetTransform());
    EXPECT_EQ(cone->wick->Name(), "tijiguang_wick");
    for (const Handle<GameObject>& part : {beam, cone->wick}) {
        const MeshRenderer& renderer = *part->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer.GetLightProbeUsage(), LightProbeUsage::Off) << part->Name();
        EXPECT_FALSE(renderer.ReceiveShadows()) << part->Name();
    }
    // The wick, of radius 5, over the middle; the beam's wall between radius 5 and 10; nothing outside.
    EXPECT_GT(Pixel(32, 32).r, 0.3f);
    // About 7 from the axis, so outside the wick but inside the end radius of 10. Pixel (32, 50)
    // below is 18 away, beyond the cone.
    EXPECT_GT(Pixel(39, 32).r, 0.05f);
    EXPECT_THAT(Pixel(32, 32), testing::Field(&Color::g, testing::Lt(0.05f)));
    EXPECT_THAT(Pixel(32, 50), LooksLike(Color::Black()));
    MaterialPropertyBlock block;
    beam->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    // The angle comes from how much the radius grows over the length: (10 - 5) / 40.
    EXPECT_NEAR(block.GetFloat("_LightAngle"), std::atan(5.0f / 40), 1e-6f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Intensity"), 5);

    // With no intensity the same pixel turns black, so the red before came from the beam and not
    // from the wall.
    cone->SetIntensity(0);
    RunFrame();
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Black()));
}

TEST_F(ConeTest, APublishedBeamLightsWhatItReachesUntilItIsDisabled) {
    // The beam itself now draws nothing, so the brightness found below has to come from the wall
    // being lit.
    cone->SetIntensity(0);
    cone->scaleWidth = 2;
    cone->SetIsLetOtherObjsGetLight(true);
    // Switching the object off and on runs the component's enable step again, now with the width
    // and the publishing flag set.
    beam->SetActive(false);
    beam->SetActive(true);
    EXPECT_TRUE(Shader::IsKeywordEnabled(ConeCreator::VOLUME_LIGHT_KEYWORD));
    RunFrame();
    Screenshot("effects-cone-light");
    // The width factor lands on the x scale of the beam's parent.
    EXPECT_EQ(light->GetTransform()->LocalScale(), Vector3(2, 1, 1));
    const Vector4 forward = Shader::Globals().GetVector("_VolumetricLightForward");
    EXPECT_NEAR(forward.z, 1, 1e-6f);
    EXPECT_NEAR(forward.w, std::atan(10.0f / 40), 1e-6f);
    EXPECT_FLOAT_EQ(Shader::Globals().GetVector("_VolumetricLightPos").w, 5);
    EXPECT_GT(Pixel(32, 32).r, 0.3f);
    EXPECT_THAT(Pixel(2, 2), LooksLike(Color::Black()));

    // The keyword is global, so leaving it on would affect whatever is drawn after this beam.
    beam->SetActive(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled(ConeCreator::VOLUME_LIGHT_KEYWORD));
    RunFrame();
    EXPECT_THAT(Pixel(32, 32), LooksLike(Color::Black()));
}

TEST_F(ConeTest, TheSettersClampAndRebuild) {
    // The fixture's end radius is 10, which caps the 20 asked for here. Segments have a floor of 2
    // and sides a ceiling of 50.
    cone->SetConeRadiusStart(20);
    EXPECT_FLOAT_EQ(cone->coneRadiusStart, 10);
    cone->SetSegments(1);
    EXPECT_EQ(cone->segments, 2);
    cone->SetSides(70);
    EXPECT_EQ(cone->sides, 50);
    // The setters have already rebuilt both meshes, with no frame run: 2 rings of 51 vertices, and
    // 51 + 1 for the wick.
    EXPECT_EQ(beam->GetComponent<MeshFilter>()->SharedMesh()->Vertices().size(), 2u * 51);
    EXPECT_EQ(cone->wick->GetComponent<MeshFilter>()->SharedMesh()->Vertices().size(), 52u);
}

TEST_F(ConeTest, ARebuildDestroysOnlyTheMeshesTheConeMade) {
    const Handle<Mesh> made = beam->GetComponent<MeshFilter>()->SharedMesh();
    const Handle<Mesh> madeWick = cone->wick->GetComponent<MeshFilter>()->SharedMesh();
    // Even a change of intensity rebuilds the meshes. Handles to the destroyed ones then test
    // false, which is how the test sees that they are gone.
    cone->SetIntensity(3);
    EXPECT_FALSE(made);
    EXPECT_FALSE(madeWick);

    // A mesh that the beam came with belongs to someone else.
    const Handle<GameObject> other = GameObject::Create("Other");
    other->AddComponent<MeshRenderer>();
    const Handle<Mesh> given = CreateObject<Mesh>();
    other->AddComponent<MeshFilter>()->SetSharedMesh(given);
    const Handle<ConeCreator> second = other->AddComponent<ConeCreator>();
    // Adding the component leaves a mesh that is already there in place; only the rebuild below
    // swaps it, and the given mesh outlives that.
    EXPECT_EQ(other->GetComponent<MeshFilter>()->SharedMesh(), given);
    second->SetIntensity(3);
    EXPECT_TRUE(given);
    EXPECT_NE(other->GetComponent<MeshFilter>()->SharedMesh(), given);
    // The wick is reached through the component, so it has to go before the object that carries
    // the component. The given mesh goes last, by the hand that created it.
    DestroyImmediate(second->wick.Get());
    DestroyImmediate(other.Get());
    DestroyImmediate(given.Get());
}

}  // namespace
