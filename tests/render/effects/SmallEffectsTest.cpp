/*
 * Checks three small render helpers: a builder of flat ring sector meshes with the component that
 * draws them, a component that keeps renderers by object, and the colour and field path
 * conversions. The sector is tested twice, first as plain vertices, indices and UVs, then as
 * pixels of a rendered frame, where a failed rebuild must also leave the old picture standing. The
 * renderer store is driven through its add, remove and pool reset calls and read back from its
 * dictionary. The colour conversion is run from C++ and again from Lua, and must agree.
 */
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/DrawMesh.h"
#include "render/effects/fx/RenderControl.h"
#include "render/effects/fx/RenderingUtilities.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/render/support/PipelineStage.h"

#include <cmath>

namespace {

using namespace engine;
using test::LooksLike;

TEST(DrawMeshTest, TheRingSectorRunsFromItsAngleDownToZero) {
    const test::FreshScene fresh;
    // The arguments are outer radius 2, inner radius 0, 360 degrees and 4 segments. Vertices come
    // in pairs, outer then inner, one pair at each segment edge, so 4 segments have 5 edges and 10
    // vertices.
    const Handle<Mesh> disc = DrawMesh::CreateMesh(2, 0, 360, 4);
    const std::vector<Vector3>& vertices = disc->Vertices();
    ASSERT_EQ(vertices.size(), 10u);
    EXPECT_NEAR(vertices[0].x, 2, 1e-5f);
    EXPECT_NEAR(vertices[0].z, 0, 1e-5f);
    // A quarter turn down from the full one.
    EXPECT_NEAR(vertices[2].x, 0, 1e-5f);
    // Vertex 2 is the outer one of the second pair, at 360 - 90 = 270 degrees, where the cosine is
    // 0 and the sine -1, which gives z = -2.
    EXPECT_NEAR(vertices[2].z, -2, 1e-5f);
    // The first and last pairs meet, and the inner edge is the centre.
    EXPECT_NEAR(vertices[8].x, vertices[0].x, 1e-5f);
    EXPECT_NEAR(vertices[8].z, vertices[0].z, 1e-5f);
    EXPECT_EQ(vertices[1], Vector3::Zero());
    // Each segment is two triangles of three indices, so 4 * 6 = 24.
    EXPECT_EQ(disc->GetTriangles(0).size(), 24u);

    // One segment over 90 degrees has two pairs: 0 (outer) and 1 (inner) at 90 degrees, 2 and 3 at
    // 0 degrees. Vertex 0 is therefore at z = 4 and vertex 3 at x = 2.
    const Handle<Mesh> quad = DrawMesh::CreateMesh(4, 2, 90, 1);
    const std::span<const int> triangles = quad->GetTriangles(0);
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.end()), (std::vector<int>{0, 3, 1, 2, 3, 0}));
    EXPECT_NEAR(quad->Vertices()[0].z, 4, 1e-5f);
    EXPECT_NEAR(quad->Vertices()[3].x, 2, 1e-5f);
    // The outer circle spans the texture.
    EXPECT_NEAR(quad->UVs(0)[0].y, 1, 1e-5f);
    EXPECT_NEAR(quad->UVs(0)[2].x, 1, 1e-5f);
    // Zero segments throw instead of giving an empty mesh; the draw test below depends on that
    // case too.
    EXPECT_THROW(DrawMesh::CreateMesh(4, 2, 90, 0), std::exception);
    DestroyImmediate(disc);
    DestroyImmediate(quad);
}

// FreshSceneTest is the first base, so its constructor runs before the stage's and its destructor
// after it.
class DrawMeshStage : public test::FreshSceneTest, public test::PipelineStage {};

TEST_F(DrawMeshStage, ASectorDrawsWhereItsMeshSaysAndABadSegmentCountKeepsIt) {
    const Handle<GameObject> object = GameObject::Create("Range");
    object->GetTransform()->SetPosition({32, 32, 0});
    // Its x-z plane faces the camera, with z up.
    object->GetTransform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    // An empty mesh sits in the filter beforehand, so the test can tell whether drawing destroys a
    // mesh it did not build.
    const Handle<Mesh> shared = CreateObject<Mesh>();
    object->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    object->AddComponent<MeshRenderer>();
    Material& material = NewMaterial("scene/Unlit.shader");
    material.SetFloat("_Cull", 0);
    DrawMesh& draw = *object->AddComponent<DrawMesh>();
    draw.mat = &material;
    draw.Draw(20, 10, 90, 30, Color::Green());
    RunFrame();
    Screenshot("effects-ring-sector");
    // Turns an angle and a distance from the object's centre at (32, 32) into a pixel, dropping
    // the fraction. For example at(45, 15) is 32 + 10.6 on both axes, so pixel (42, 42).
    const auto at = [](float degrees, float distance) {
        const float radians = degrees * Mathf::kDeg2Rad;
        return Pixel(static_cast<int>(32 + std::cos(radians) * distance),
                     static_cast<int>(32 + std::sin(radians) * distance));
    };
    EXPECT_THAT(at(45, 15), LooksLike(Color::Green()));
    EXPECT_THAT(at(10, 15), LooksLike(Color::Green()));
    // The three black samples each break one limit: the angle is past 90 degrees, the distance is
    // inside the inner radius of 10, or it is beyond the outer radius of 20.
    EXPECT_THAT(at(135, 15), LooksLike(Color::Black()));
    EXPECT_THAT(at(45, 5), LooksLike(Color::Black()));
    EXPECT_THAT(at(45, 25), LooksLike(Color::Black()));
    // The shared mesh that the filter held lives on; the copy of the material is tinted, the material is not.
    EXPECT_TRUE(shared);
    EXPECT_NE(material.GetColor("_Color"), Color::Green());

    const Handle<Mesh> drawn = object->GetComponent<MeshFilter>()->SharedMesh();
    // With no segments the build fails, and the filter must keep the mesh it had, so the next
    // frame still shows the sector.
    draw.Segments = 0;
    draw.Excute();
    EXPECT_EQ(object->GetComponent<MeshFilter>()->SharedMesh(), drawn);
    RunFrame();
    EXPECT_THAT(at(45, 15), LooksLike(Color::Green()));
}

TEST(RenderControlTest, ObjectsAreKeptWithTheirRenderersUntilThePoolTakesThem) {
    const test::FreshScene fresh;
    RenderControl& control = *GameObject::Create("Control")->AddComponent<RenderControl>();
    const Handle<GameObject> bare = GameObject::Create("Bare");
    // An object without a renderer is not recorded, and the set flag stays down.
    control.AddRenderByObj(bare);
    EXPECT_FALSE(control.m_isSet);
    EXPECT_TRUE(control.m_rendersDic.empty());

    const Handle<GameObject> drawn = GameObject::Create("Drawn");
    const Handle<MeshRenderer> renderer = drawn->AddComponent<MeshRenderer>();
    control.AddRenderByObj(drawn);
    // An empty list for an object already held neither adds an entry nor wipes the renderer found
    // before.
    control.AddRenderByAry(drawn, {});
    ASSERT_EQ(control.m_rendersDic.size(), 1u);
    EXPECT_EQ(control.m_rendersDic.begin()->second, (std::vector<Handle<Renderer>>{renderer}));
    // The list is taken as given: the bare object gets an entry although the renderer belongs to
    // another object.
    control.AddRenderByAry(bare, {renderer});
    EXPECT_EQ(control.m_rendersDic.size(), 2u);
    control.RemoveRenderByObj(bare);
    EXPECT_EQ(control.m_rendersDic.size(), 1u);
    // The reset is called through the pool interface and empties the dictionary.
    static_cast<IPoolReset&>(control).PoolReset();
    EXPECT_TRUE(control.m_rendersDic.empty());
}

TEST(RenderingUtilitiesTest, ColoursAndFieldPathsConvert) {
    const test::FreshScene fresh;
    // The number is read as alpha, red, green, blue from the top byte down: 0x80 is an alpha of
    // 128 / 255, about 0.502, and 0xFF a red of 1.
    const Color red = TR::Rendering::ColorUtilities::ToRGBA(0x80FF0000u);
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 0);
    EXPECT_FLOAT_EQ(red.b, 0);
    EXPECT_FLOAT_EQ(red.a, 128 / 255.0f);
    const std::string_view chain[] = {"a", "b", "c"};
    EXPECT_EQ(TR::Rendering::RuntimeUtilities::GetFieldPath(chain), "a.b.c");
    // An empty chain is an error, not an empty path.
    EXPECT_THROW(TR::Rendering::RuntimeUtilities::GetFieldPath({}), std::logic_error);
    // Scripts convert the same way.
    test::LuaHost lua;
    EXPECT_FLOAT_EQ(lua.Eval<float>("TR.Rendering.ColorUtilities.ToRGBA(0x80FF0000).a"), 128 / 255.0f);
}

}  // namespace
