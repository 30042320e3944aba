/*
 * Checks the ground-fan meshes by measuring them: triangle areas for the clipping, vertex
 * positions for the sliced fan, and reach plus area for the fan that is cut to the navigation
 * mesh. The fans get their settings first and are then given one frame, after which the finished
 * mesh is read from a MeshFilter. AreaOf is shared by the clipping and navigation tests and also
 * catches flipped triangles, as these reduce the sum.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/navigation/FanShowerNavMesh.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/scene/FrameLoop.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;
using namespace BraskClient;

/// Counts negative for triangles that face down.
float AreaOf(std::span<const Vector3> triangles) {
    float area = 0;
    for (size_t first = 0; first < triangles.size(); first += 3) {
        // Half the cross product's y is the triangle's area on the ground plane, signed by its
        // winding: (0,0,0), (0,0,2), (2,0,0) gives 4 / 2 = 2. The length must be a multiple of
        // three, or the last round reads past the end.
        area += Vector3::Cross(triangles[first + 1] - triangles[first], triangles[first + 2] - triangles[first]).y / 2;
    }
    return area;
}

TEST(ClipTriangles, LeavesNoHolesWhereCornersTieOrTouch) {
    const test::FreshScene fresh;
    const Vector3 triangle[] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
    // The side the normal points to is kept. Cutting the area of 2 at x = 1 leaves 0.5 on the
    // right and 1.5 on the left. The third plane runs along an edge, the fourth through a corner
    // and with a normal that is not of unit length, and the last misses the triangle, leaving
    // nothing.
    const std::tuple<Vector3, Vector3, float> cases[] = {
        {{1, 0, 0}, Vector3::Right(), 0.5f}, {{1, 0, 0}, Vector3::Left(), 1.5f}, {{0, 0, 0}, Vector3::Right(), 2},
        {{0, 0, 0}, {1, 0, -1}, 1},          {{3, 0, 0}, Vector3::Right(), 0},
    };
    for (const auto& [point, normal, area] : cases) {
        EXPECT_FLOAT_EQ(AreaOf(ClipTriangles(triangle, point, normal)), area);
    }
}

TEST(FanShower, SlicesKeepTheirWidthAndNoSegmentsAreRefused) {
    const test::FreshScene fresh;
    const GameLog log;
    const Handle<FanShower> sliced = GameObject::Create()->AddComponent<FanShower>();
    sliced->imageType = FanShower::ImageType::Sliced;
    sliced->outsideRadius = 5;
    sliced->paddingPixel = {0, 16, 32};
    GameObject::Create()->AddComponent<FanShower>()->fanSegments = 0;
    FrameLoop::RunFrame(0);

    const Mesh& mesh = *sliced->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_EQ(mesh.VertexCount(), 44);
    EXPECT_EQ(mesh.Triangles().size(), 180u);
    // 4.68 is the outer radius of 5 less 0.32, the padding of 32 pixels at a hundredth of a unit
    // each.
    EXPECT_EQ(mesh.Vertices()[22], Vector3(4.68f, 0, 0));
    EXPECT_EQ(mesh.UVs(0)[42].XY(), Vector2(0, 0.75f));
    EXPECT_EQ(log.Count("CreateFanMesh fanSegments == 0"), 1);
}

TEST(FanShowerNavMesh, StopsAtTheEdgeOfTheWalkableGround) {
    const test::FreshScene fresh;
    LoadYard();
    const Handle<FanShowerNavMesh> fan = GameObject::Create()->AddComponent<FanShowerNavMesh>();
    // The fan writes its clipped mesh into this child, from which the test reads it below.
    const Handle<MeshFilter> ground = GameObject::Create("Cube_Dynamic")->AddComponent<MeshFilter>();
    ground->GetTransform()->SetParent(fan->GetTransform());
    fan->GetTransform()->SetPosition({17.5f, 0, -4});
    fan->fanDegree = 90;
    fan->outsideRadius = 6;
    FrameLoop::RunFrame(0);

    // The ground ends 2 ahead, which leaves a right triangle of that height.
    const std::vector<Vector3>& vertices = ground->SharedMesh()->Vertices();
    const float reach = std::ranges::max(vertices, {}, &Vector3::x).x;
    EXPECT_NEAR(reach, 2, 0.25f);
    // With edges 45 degrees to either side, a triangle of height h has a base of 2h and so an area
    // of h x h. Passing the vertices straight to AreaOf relies on each triangle having three
    // vertices of its own.
    EXPECT_NEAR(AreaOf(vertices), reach * reach, 0.05f);
}

}  // namespace
}  // namespace test
