/*
 * Checks meshes from three sides: the data they hand back, the pixels that a BareTarget shows when
 * they are drawn, and the errors thrown for input that does not fit. Triangle supplies a small
 * mesh for the tests on data. Cover supplies one that fills the target, so that a single pixel
 * tells what a vertex stream delivered. Each test keeps a FreshScene for its whole body. Most
 * drawing tests clear, draw and read a pixel in one lambda, in that order, so that no earlier draw
 * can pass for the current one.
 */
#include "engine/base/Error.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/graphics/BareTarget.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <functional>

namespace engine {
namespace {

using test::BareTarget;
using test::Shows;
using testing::ElementsAre;

Mesh& Triangle() {
    Mesh& mesh = *CreateObject<Mesh>();
    // Vertices go in before the triangles, because SetTriangles refuses an index that has no
    // vertex yet. In the order 0, 1, 2 these corners run clockwise with x to the right and y up,
    // which is the side that is drawn.
    mesh.SetVertices(std::array{Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)});
    mesh.SetTriangles(std::array{0, 1, 2});
    return mesh;
}

/// Positive for a closed surface whose triangles face outward.
float VolumeOf(const MeshData& mesh) {
    float volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](size_t offset) { return mesh.vertices[mesh.indices[i + offset]]; };
        // The signed volume of the tetrahedron between the origin and one triangle: corners at the
        // unit points of x, y and z give 1 / 6. Over a closed surface the parts outside cancel,
        // wherever the origin lies.
        volume += Vector3::Dot(corner(0), Vector3::Cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

TEST(Mesh, PrimitivesHaveTheirSizesAndFaceOutward) {
    const test::FreshScene fresh;
    const struct {
        PrimitiveType type;
        Vector3 size;
        // With radius 0.5, the sphere has pi / 6 = 0.5236 and the cylinder pi * 0.25 * 2 = 1.571.
        // The capsule is a cylinder of height 1 and a sphere: 0.785 + 0.524 = 1.309.
        float volume;
    } cases[] = {{PrimitiveType::Cube, {1, 1, 1}, 1},          {PrimitiveType::Sphere, {1, 1, 1}, 0.5236f},
                 {PrimitiveType::Cylinder, {1, 2, 1}, 1.571f}, {PrimitiveType::Capsule, {1, 2, 1}, 1.309f},
                 {PrimitiveType::Plane, {10, 0, 10}, 0},       {PrimitiveType::Quad, {1, 1, 0}, 0}};
    for (const auto& [type, size, volume] : cases) {
        const Mesh& mesh = Mesh::Primitive(type);
        EXPECT_THAT(mesh.GetBounds().Size(), IsNear(size)) << mesh.Name();
        // Flat facets only approximate the round shapes, hence the tolerance. A cube turned inside
        // out would give -1. Plane and quad give 0 whichever way they face, so only the normals
        // below can test them.
        EXPECT_NEAR(VolumeOf(mesh.Data()), volume, 0.025) << mesh.Name();
        MeshData measured = mesh.Data();
        // Works on a copy, so the primitive keeps its stored normals for the comparison. The
        // recalculated ones follow the winding of the triangles.
        measured.RecalculateNormals();
        for (const int index : mesh.Triangles()) {
            // A dot product of 0.95 allows about 18 degrees between the two unit normals. ASSERT
            // ends the test at the first mismatch instead of reporting one for every index.
            ASSERT_GT(Vector3::Dot(measured.normals[index], mesh.Normals()[index]), 0.95f) << mesh.Name();
        }
    }
    EXPECT_THAT(Mesh::Primitive(PrimitiveType::Quad).Tangents()[0], IsNear(Vector4(1, 0, 0, -1)));
}

TEST(Mesh, ShowsEveryRewriteAndOnlyClockwiseTriangles) {
    const test::FreshScene fresh;
    BareTarget target;
    Material& material = test::MaterialShowing("", "v_color");
    Mesh& mesh = Triangle();
    const auto pixel = [&](int x, int subMesh = 0) {
        target.Clear();
        target.Draw({&material}, {}, mesh, subMesh);
        return target.Pixel(x, 5);
    };
    EXPECT_THAT(pixel(5), Shows(Color::White()));
    mesh.SetColors(std::vector(3, Color32(255, 0, 0)));
    EXPECT_THAT(pixel(5), Shows(Color::Red()));

    // Moving the third corner to -x turns the same indices anticlockwise, so the triangle is
    // culled and the cleared target shows.
    mesh.SetVertices(std::array{Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(-1, 0, 0)});
    EXPECT_THAT(pixel(2), Shows(Color::Clear()));
    // Sub-mesh 1 has to exist before it can be given triangles. Its order 0, 2, 1 is clockwise for
    // the moved vertices.
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles(std::array{0, 2, 1}, 1);
    // Sub-mesh 0 grows from three indices to six after sub-mesh 1 was filled, and sub-mesh 1 must
    // still draw its own triangle.
    mesh.SetTriangles(std::array{0, 1, 2, 0, 1, 2}, 0);
    EXPECT_THAT(pixel(2, 1), Shows(Color::Red()));
    mesh.SetColors(std::span<const Color>());
    EXPECT_THAT(pixel(2, 1), Shows(Color::White()));
    mesh.Clear();
    EXPECT_THAT(pixel(2, 1), Shows(Color::Clear()));
}

/// Covers the whole of a `BareTarget`, clockwise, with its three corners at these vertex numbers.
Mesh& Cover(int vertexCount = 3, int first = 0) {
    Mesh& mesh = *CreateObject<Mesh>();
    // Vertices outside the triangle sit together at (5, 5), beyond the target's edge. The long
    // side of the triangle passes through (1, 1), so the whole square from -1 to 1 is covered.
    // `first + 2` must be below `vertexCount`.
    std::vector<Vector3> vertices(vertexCount, Vector3(5, 5, 0));
    vertices[first] = {-1, -1, 0};
    vertices[first + 1] = {-1, 3, 0};
    vertices[first + 2] = {3, -1, 0};
    mesh.SetVertices(vertices);
    mesh.SetTriangles(std::array{first, first + 1, first + 2});
    return mesh;
}

TEST(Mesh, EveryStreamReachesTheShaderWithAllItsComponents) {
    const test::FreshScene fresh;
    // Four different components, so that a swapped, dropped or repeated one changes the pixel.
    const Vector4 value(0.2f, 0.4f, 0.6f, 0.8f);
    const struct {
        const char* attribute;
        void (*set)(Mesh& mesh, const Vector4& value);
        // For the unrounded colours the shader subtracts the whole part: 50.4 - 50 leaves 0.4,
        // where a colour rounded to bytes would leave 0.
        Color expected;
    } cases[] = {
        {"vec4(a_normal, 1)",
         [](Mesh& m, const Vector4& v) { m.SetNormals(std::vector(3, v.XYZ())); },
         {0.2f, 0.4f, 0.6f, 1}},
        {"a_tangent", [](Mesh& m, const Vector4& v) { m.SetTangents(std::vector(3, v)); }, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"a_color",
         [](Mesh& m, const Vector4& v) { m.SetColors(std::vector(3, Color(v.x, v.y, v.z, v.w))); },
         {0.2f, 0.4f, 0.6f, 0.8f}},
        {"a_uv0", [](Mesh& m, const Vector4& v) { m.SetUVs(0, std::vector(3, v)); }, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"a_uv1", [](Mesh& m, const Vector4& v) { m.SetUVs(1, std::vector(3, v)); }, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"a_uv2", [](Mesh& m, const Vector4& v) { m.SetUVs(2, std::vector(3, v)); }, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"a_uv3", [](Mesh& m, const Vector4& v) { m.SetUVs(3, std::vector(3, v)); }, {0.2f, 0.4f, 0.6f, 0.8f}},
        // Given in four, z and w stay what they are, 0 too; given as pairs, they go to the GPU as pairs, read as 0, 1.
        {"a_uv1",
         [](Mesh& m, const Vector4& v) { m.SetUVs(1, std::vector(3, Vector4(v.x, v.y, 0, 0))); },
         {0.2f, 0.4f, 0, 0}},
        {"a_uv3", [](Mesh& m, const Vector4& v) { m.SetUVs(3, std::vector(3, v.XY())); }, {0.2f, 0.4f, 0, 1}},
        // Colours in whole bytes go as bytes; the others as floats, without rounding.
        {"a_color",
         [](Mesh& m, const Vector4&) { m.SetColors(std::vector(3, Color32(51, 102, 153, 204))); },
         {0.2f, 0.4f, 0.6f, 0.8f}},
        {"a_color * 255.0 - vec4(50, 100, 150, 200)",
         [](Mesh& m, const Vector4&) { m.SetColors(std::vector(3, Color(50.4f, 100.3f, 150.2f, 200.1f) / 255)); },
         {0.4f, 0.3f, 0.2f, 0.1f}},
        // What a mesh lacks.
        {"vec4(a_normal, 1)", [](Mesh&, const Vector4&) {}, {0, 0, 1, 1}},
        {"a_tangent", [](Mesh&, const Vector4&) {}, {1, 0, 0, 1}},
        {"a_uv2", [](Mesh&, const Vector4&) {}, {0, 0, 0, 0}},
    };
    BareTarget target;
    for (const auto& [attribute, set, expected] : cases) {
        // The attribute expression is pasted into the vertex shader, where doubled braces stand
        // for single ones. All three corners carry the same value, so interpolation leaves it
        // unchanged on its way to the pixel.
        Material& material = *CreateObject<Material>(&Shader::FromText(fmt::format(R"(
#include "engine/Object.glsl"
#pragma pass Main
VARYING vec4 v_value;
#ifdef VERTEX
void main() {{
    v_value = {};
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}}
#else
out vec4 o_color;
void main() {{ o_color = v_value; }}
#endif
)",
                                                                                   attribute)));
        // A new mesh for each case, so that no stream set by an earlier case hides one that is
        // missing.
        Mesh& mesh = Cover();
        set(mesh, value);
        target.Clear();
        target.Draw({&material}, {}, mesh);
        EXPECT_THAT(target.Pixel(), Shows(expected)) << attribute;
    }
}

// The values for missing streams are given to the driver only when a draw first reads one, so the draws before it
// must leave nothing that the later ones see.
TEST(Mesh, AStreamThatAMeshLacksReadsItsValueAfterDrawsOfCompleteMeshes) {
    const test::FreshScene fresh;
    BareTarget target;
    Material& material = test::MaterialShowing("", "v_color");
    Mesh& complete = Cover();
    complete.SetColors(std::vector(3, Color32(255, 0, 0)));
    Mesh& plain = Cover();
    const auto shown = [&](const Mesh& mesh) {
        target.Clear();
        target.Draw({&material}, {}, mesh);
        return target.Pixel();
    };
    EXPECT_THAT(shown(complete), Shows(Color::Red()));
    // White, not the red of the draw before: the plain mesh must not read the colours of the
    // complete one. The second round repeats this once the value for the missing stream has been
    // given.
    EXPECT_THAT(shown(plain), Shows(Color::White()));
    EXPECT_THAT(shown(complete), Shows(Color::Red()));
    EXPECT_THAT(shown(plain), Shows(Color::White()));
}

TEST(Mesh, AMeshThatIsNotReadableKeepsItsStreamsOnTheGpuAlone) {
    const test::FreshScene fresh;
    BareTarget target;
    Material& material = test::MaterialShowing("", "v_color");
    Mesh& mesh = Cover();
    mesh.SetColors(std::vector(3, Color32(0, 255, 0)));
    mesh.SetReadable(false);
    const Bounds bounds = mesh.GetBounds();
    const auto shown = [&] {
        target.Clear();
        target.Draw({&material}, {}, mesh);
        return target.Pixel();
    };
    EXPECT_THAT(shown(), Shows(Color::Green()));
    // Drawn a second time, because the first draw must leave on the GPU all that later draws need.
    EXPECT_THAT(shown(), Shows(Color::Green()));
    // Counts and bounds stay available although the streams themselves are refused.
    EXPECT_EQ(mesh.VertexCount(), 3);
    EXPECT_EQ(mesh.IndexCount(), 3);
    EXPECT_THAT(mesh.GetBounds().Size(), IsNear(bounds.Size()));
    const auto refused = [](const std::function<void()>& use) {
        EXPECT_THAT(use, testing::ThrowsMessage<Error>(testing::HasSubstr("is not readable"))) << "";
    };
    refused([&] { mesh.Vertices(); });
    refused([&] { mesh.Colors(); });
    refused([&] { mesh.Data(); });
    refused([&] { mesh.SetColors(std::vector(3, Color::Red())); });
    refused([&] { Instantiate(&mesh); });

    const auto refill = [&](Color32 color) {
        // Clear lets an unreadable mesh be filled again; without it the setters would throw as
        // above. The colours can then be read until the mesh is drawn.
        mesh.Clear();
        mesh.SetVertices(std::array{Vector3(-1, -1, 0), Vector3(-1, 3, 0), Vector3(3, -1, 0)});
        mesh.SetTriangles(std::array{0, 1, 2});
        mesh.SetColors(std::vector(3, color));
    };
    refill(Color32(255, 0, 0));
    EXPECT_EQ(mesh.Colors().size(), 3);
    EXPECT_THAT(shown(), Shows(Color::Red()));

    // Skinning reads the streams, so a skinned mesh keeps them.
    refill(Color32(0, 0, 255));
    mesh.SetBoneWeights(std::vector(3, BoneWeight{{1, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_THAT(shown(), Shows(Color::Blue()));
    EXPECT_EQ(mesh.BoneWeights().size(), 3);
}

TEST(Mesh, NamesVerticesBeyondSixteenBits) {
    const test::FreshScene fresh;
    BareTarget target;
    // Index 69,990 does not fit in 16 bits. Cut to them it would be 4,454, one of the red vertices
    // that lie together outside the target, and nothing green would appear.
    Mesh& mesh = Cover(70'000, 69'990);
    std::vector<Color> colors(70'000, Color::Red());
    std::fill(colors.begin() + 69'990, colors.begin() + 69'993, Color::Green());
    mesh.SetColors(colors);
    target.Draw({&test::MaterialShowing("", "v_color")}, {}, mesh);
    EXPECT_THAT(target.Pixel(), Shows(Color::Green()));
}

TEST(Mesh, RefusesWhatWouldBreakItAndStaysAsItWas) {
    const test::FreshScene fresh;
    Mesh& mesh = Triangle();
    // The encoded form stands for the whole state of the mesh, so one comparison at the end shows
    // that none of the refused calls changed anything.
    const std::string before = mesh.Data().Encode();
    EXPECT_THROW(mesh.SetTriangles(std::array{0, 1, 3}), Error);
    EXPECT_THROW(mesh.SetTriangles(std::array{0, -1, 2}), Error);
    EXPECT_THROW(mesh.SetTriangles(std::array{0, 1}), Error);
    EXPECT_THROW(mesh.SetTriangles(std::array{0, 1, 2}, 1), Error);
    // Two vertices are too few, because the triangle that is already set names vertex 2.
    EXPECT_THROW(mesh.SetVertices(std::vector<Vector3>(2)), Error);
    EXPECT_THROW(mesh.SetNormals(std::vector<Vector3>(4)), Error);
    EXPECT_THROW(mesh.SetUVs(4, std::vector<Vector2>(3)), Error);
    EXPECT_THROW(mesh.AddBlendShapeFrame("Smile", {100, std::vector<Vector3>(2)}), Error);
    EXPECT_EQ(mesh.Data().Encode(), before);
    EXPECT_THROW(MeshData::Decode(before.substr(0, before.size() - 1)), Error);
}

TEST(Mesh, CombinesSubMeshesWithTheirMatricesAndBones) {
    const test::FreshScene fresh;
    Mesh& first = Triangle();
    Mesh& second = Triangle();
    for (Mesh* mesh : {&first, &second}) {
        mesh->SetBindPoses(std::vector<Matrix4x4>(2));
        mesh->SetBoneWeights(std::vector(3, BoneWeight{{1}, {1}}));
    }
    second.SetColors(std::vector(3, Color::Red()));
    // Mirrors and doubles x and moves z by 4, so the second triangle's corner (1, 0, 0) lands at
    // (-2, 0, 4).
    const Matrix4x4 mirror = Matrix4x4::TRS({0, 0, 4}, {}, {-2, 1, 1});
    const std::array inputs = {CombineInstance{&first}, CombineInstance{&second, 0, mirror}};

    Mesh& combined = *CreateObject<Mesh>();
    combined.CombineMeshes(inputs, false);
    // The indices move up by the first mesh's three vertices, and two of them swap because a
    // mirrored triangle would otherwise face the other way.
    EXPECT_THAT(combined.GetTriangles(1), ElementsAre(3, 5, 4));
    // x runs from -2 to 1 and z from 0 to 4.
    EXPECT_EQ(combined.GetBounds().Size(), Vector3(3, 1, 4));
    EXPECT_EQ(combined.Colors()[0], Color::White());
    EXPECT_EQ(combined.Colors()[3], Color::Red());
    // Bone 1 of the second mesh becomes 3, after the two bind poses of the first. Its bind pose
    // also undoes the matrix, so vertex 5 maps back to (1, 0, 0).
    EXPECT_EQ(combined.BoneWeights()[5].bones[0], 3);
    EXPECT_EQ(combined.BindPoses()[3].MultiplyPoint3x4(combined.Vertices()[5]), Vector3(1, 0, 0));

    // The target is also an input, so its old content must be read before it is replaced. The
    // matrices are ignored this time, and so no winding is swapped.
    first.CombineMeshes(inputs, true, false);
    EXPECT_THAT(first.GetTriangles(0), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(first.GetBounds().Size(), Vector3(1, 1, 0));
}

}  // namespace
}  // namespace engine
