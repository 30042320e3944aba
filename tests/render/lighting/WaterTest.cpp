/*
 * Runs water surfaces, floating props and geometry helpers in small physics scenes and compares
 * them with values worked out by hand. AddWater builds a grid mesh with a trigger box, Drop places
 * a prop from the shared prefabs, and Wait steps the frame loop at a fixed rate. A prop learns of
 * the water through the trigger, so a frame must run before its buoyancy or drag can be checked.
 * The volume reads heights from cached vertices, which lag behind a moved object until the next
 * frame. The last test reaches the same functions from Lua.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Debugger.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/math/Noise.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "render/lighting/water/MWFloatingObj.h"
#include "render/lighting/water/MWHelpUtils.h"
#include "render/lighting/water/MWWaterVolume.h"
#include "render/lighting/water/MWWaterWaves.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/physics/support/Props.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

constexpr int kCells = 10;  // The volume's default rows and columns, of 1 m each.
constexpr float kStep = 0.02f;

using Surface = std::function<float(float x, float z)>;

/// A grid of the volume's default layout, its heights given by `surface` in local coordinates.
Handle<Mesh> MakeGrid(const Surface& surface) {
    // Vertices go row by row, 11 to a row and 121 in all, so a vertex has the index column + row *
    // 11. Tests below that pick vertices by index depend on this order.
    std::vector<Vector3> vertices;
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            const float x = static_cast<float>(column);
            const float z = static_cast<float>(row);
            vertices.emplace_back(x, surface(x, z), z);
        }
    }
    std::vector<int> triangles;
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const int a = column + row * (kCells + 1);
            const int c = a + kCells + 1;
            // Cell 0 gives the triangles 0, 11, 1 and 1, 11, 12. Both share the diagonal from the
            // next column to the next row, and both wind so that they face up.
            triangles.insert(triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    }
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

/// Water whose grid starts at `origin`, with a trigger box 3 m deep under its surface.
Handle<MWWaterVolume> AddWater(const Surface& surface, const Vector3& origin = {}, bool waves = false) {
    const Handle<GameObject> object = GameObject::Create("Water");
    object->SetTag(MWWaterVolume::TAG);
    object->GetTransform()->SetPosition(origin);
    object->AddComponent<MeshFilter>()->SetSharedMesh(MakeGrid(surface));
    const Handle<BoxCollider> box = object->AddComponent<BoxCollider>();
    // The box spans 0 to 10 in x and z and -3 to 0 in y, in local coordinates, so its top lies at
    // the height of the object.
    box->SetCenter({kCells / 2.0f, -1.5f, kCells / 2.0f});
    box->SetSize({kCells, 3, kCells});
    box->SetTrigger(true);
    if (waves) {
        object->AddComponent<MWWaterWaves>();
    }
    // The volume comes last, when the mesh, the box and any waves are already on the object.
    return object->AddComponent<MWWaterVolume>();
}

void Wait(float seconds) {
    // Rounding keeps the count exact where the division is not: 0.1 s is 5 frames and 1 s is 50.
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / kStep); ++frame) {
        FrameLoop::RunFrame(kStep);
    }
}

test::PackedContent& Props() {
    // Built on the first call and shared by the tests after it. The crate gets its density from
    // its mass and mesh, 0.5 kg in 1 m³; the others differ in voxel size, which decides whether
    // and how finely they float.
    static test::PackedContent content({
        {"Crate.prefab", R"({"components": {"BoxCollider": {}, "Rigidbody": {"mass": 0.5, "drag": 0.1},
                             "MeshFilter": {"sharedMesh": "builtin:Cube"},
                             "MWFloatingObj": {"calculateDensity": true, "dragInWater": 3}}})"},
        {"Float.prefab", R"({"components": {"BoxCollider": {}, "Rigidbody": {"mass": 2},
                             "MWFloatingObj": {"density": 1, "normalizedVoxelSize": 1,
                                               "dragInWater": 0, "angularDragInWater": 0}}})"},
        {"Flat.prefab", R"({"components": {"BoxCollider": {"size": [2, 1, 2]}, "Rigidbody": {"useGravity": false},
                            "MWFloatingObj": {"normalizedVoxelSize": 2.5}}})"},
        {"Broken.prefab", R"({"components": {"BoxCollider": {}, "Rigidbody": {},
                              "MWFloatingObj": {"normalizedVoxelSize": 0}}})"},
    });
    return content;
}

/// The client's error lines while it lives.
class ClientErrors {
public:
    ClientErrors() {
        Debugger::UseLog = false;
        Debugger::ForceUseError = false;
        Debugger::SetLogger(m_sink);
    }
    // Runs before m_sink is released, so the logger is detached while the sink still exists.
    ~ClientErrors() { Debugger::SetLogger(nullptr); }
    // Compares whole lines, not parts of them: the text must be the complete message.
    bool Contains(std::string_view text) const { return std::ranges::find(m_sink->lines, text) != m_sink->lines.end(); }

private:
    struct Sink : ILogger {
        void Log(std::string_view message, std::string_view, LogType type) override {
            if (type == LogType::Error) {
                lines.emplace_back(message);
            }
        }
        std::vector<std::string> lines;
    };
    // Initialised ahead of the constructor's body, which already hands it to SetLogger.
    std::shared_ptr<Sink> m_sink = std::make_shared<Sink>();
};

// Returns the body rather than the object, since tests read its motion; they reach the prop's
// other components through it.
Handle<Rigidbody> Drop(std::string_view prop, const Vector3& at) {
    const Handle<GameObject> object = Instantiate(&Props().Load<GameObject>(prop), at, Quaternion::Identity());
    return object->GetComponent<Rigidbody>();
}

TEST(GeometryHelpers, AreasVolumesAndTexts) {
    const test::FreshScene fresh;
    EXPECT_FLOAT_EQ(MWHelpUtils::CalculateArea_Triangle({0, 0, 0}, {3, 0, 0}, {0, 4, 0}), 6);
    // The volume is signed by the order of the corners: this order gives -1/6, and swapping two of
    // them would give +1/6.
    EXPECT_FLOAT_EQ(MWHelpUtils::CalculateVolume_Tetrahedron({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), -1 / 6.0f);
    // An average of nothing is not a number and raises no error, so a caller with an empty list
    // has to test for it.
    EXPECT_TRUE(std::isnan(MWHelpUtils::GetAverageValue({})));
    EXPECT_TRUE(std::isnan(MWHelpUtils::GetAveratePoint({}).x));
    const float values[] = {1, 2, 6};
    EXPECT_FLOAT_EQ(MWHelpUtils::GetAverageValue(values), 3);
    EXPECT_EQ(MWHelpUtils::Vector3ToString({1, 2.5f, -0.12345f}), "(1.000, 2.500, -0.123)");

    const Handle<GameObject> cube = GameObject::Create("Cube");
    cube->GetTransform()->SetLocalScale({2, 1, 1});
    // The transform's scale counts: a unit cube stretched to 2 along x holds 2 m³.
    EXPECT_NEAR(MWHelpUtils::CalculateVolume_Mesh(Mesh::Primitive(PrimitiveType::Cube), *cube->GetTransform()), 2,
                1e-5f);
    // The list form needs three corners and throws when given two.
    const Vector3 twoPoints[] = {{}, {}};
    EXPECT_THROW(MWHelpUtils::CalculateArea_Triangle(twoPoints), Error);
}

TEST(GeometryHelpers, APointIsInATriangleWithinAnAbsoluteTolerance) {
    const test::FreshScene fresh;
    const Vector3 a(0, 0, 0);
    const Vector3 b(4, 0, 0);
    const Vector3 c(0, 0, 4);
    struct Case {
        Vector3 point;
        bool inside;
    };
    // Off the plane by h, the parts exceed the whole by about 4 h²: 0.035 gives 0.005, and 0.05 gives 0.01.
    for (const Case& row : {Case{{1, 0, 1}, true}, Case{{2, 0, 0}, true}, Case{{3, 0, 3}, false},
                            Case{{1, 0.035f, 1}, true}, Case{{1, 0.06f, 1}, false}}) {
        SCOPED_TRACE(testing::PrintToString(row.point));
        // The whole triangle has an area of 8. For (2, 0, 0), on an edge, the parts are 0 + 4 + 4
        // = 8, so it is inside; for (3, 0, 3) they are 6 + 6 + 4 = 16, so it is outside.
        EXPECT_EQ(MWHelpUtils::IsPointInsideTriangle(row.point, a, b, c), row.inside);
    }
    // Seen from above, a point high over the triangle is in it.
    EXPECT_TRUE(MWHelpUtils::IsPointInsideTriangle({1, 5, 1}, a, b, c, false, true, false));
    const Vector3 triangle[] = {a, b, c};
    // Without the flags the height counts again, so the same point 5 m up is outside.
    EXPECT_FALSE(MWHelpUtils::IsPointInsideTriangle({1, 5, 1}, triangle));
}

TEST(GeometryHelpers, APointIsInsideAColliderUnlessItsRayFirstMeetsThatCollider) {
    const test::FreshScene fresh;
    const Handle<BoxCollider> box = test::AddBox({0, 0, 0}, {2, 2, 2});
    const Bounds bounds = box->GetBounds();
    // The box spans -1 to 1 on each axis. A ray from within does not meet the box's own faces, and
    // that is what marks the point as inside.
    EXPECT_TRUE(MWHelpUtils::IsPointInsideCollider({0.5f, 0.5f, 0.5f}, *box, bounds));
    EXPECT_TRUE(MWHelpUtils::IsPointInsideCollider({0, 0, 0}, *box, bounds)) << "its centre";
    EXPECT_FALSE(MWHelpUtils::IsPointInsideCollider({1.5f, 0, 0}, *box, bounds));
    // This wall spans x from 1.35 to 1.45, between the point at 1.5 and the box's face at 1. The
    // ray meets the wall first, so the answer for the same point turns to true: the result depends
    // on the other colliders in the scene.
    test::AddBox({1.4f, 0, 0}, {0.1f, 3, 3});
    EXPECT_TRUE(MWHelpUtils::IsPointInsideCollider({1.5f, 0, 0}, *box, bounds)) << "another collider in the way";
}

TEST(WaterVolume, LevelAndNormalComeFromTheTriangleUnderThePoint) {
    const test::FreshScene fresh;
    // A slope rising 0.5 m for each metre of x, from 2 m up, on water placed at (5, 1, 5).
    const Handle<MWWaterVolume> water = AddWater([](float x, float) { return 0.5f * x; }, {5, 1, 5});
    // Along x the surface runs in the direction (1, 0.5, 0); the upward vector at right angles to
    // it is (-0.5, 1, 0).
    const Vector3 slopeNormal = Vector3(-0.5f, 1, 0).Normalized();
    struct Case {
        Vector3 point;
        float level;
        Vector3 normal;
    };
    // Levels are the object's height of 1 plus half the local x: world x of 7.3 is local 2.3,
    // which gives 2.15. The point's own y plays no part, as the second case shows from 9 m up.
    // Outside the grid the level is the object's height and the normal points straight up.
    for (const Case& row : {
             Case{{7.3f, 0, 8.6f}, 1 + 0.5f * 2.3f, slopeNormal}, Case{{5.5f, 9, 14.9f}, 1 + 0.25f, slopeNormal},
             Case{{5, 0, 7}, 1, Vector3::Up()},      // local x of 0 lies outside
             Case{{8, 0, 5}, 1, Vector3::Up()},      // so does local z of 0
             Case{{15.5f, 0, 7}, 1, Vector3::Up()},  // beyond the last column
         }) {
        SCOPED_TRACE(testing::PrintToString(row.point));
        EXPECT_NEAR(water->GetWaterLevel(row.point), row.level, 1e-4f);
        EXPECT_THAT(water->GetSurfaceNormal(row.point), IsNear(row.normal, 1e-5f));
    }
    // Local x is 2 here, so the water stands at 2 m, between the two points.
    EXPECT_TRUE(water->IsPointUnderWater({7, 1.9f, 7}));
    EXPECT_FALSE(water->IsPointUnderWater({7, 2.1f, 7}));
}

TEST(WaterVolume, AGridThatTheMeshDoesNotFollowReadsAsOutside) {
    const test::FreshScene fresh;
    // Every vertex of the second row lies on the first: the cells there have no area.
    const Handle<MWWaterVolume> water = AddWater([](float, float z) { return z == 1 ? 0.0f : 0.5f; }, {0, 3, 0});
    Mesh& mesh = *water->GetComponent<MeshFilter>()->GetMesh();
    std::vector<Vector3> vertices = mesh.Vertices();
    for (int column = 0; column <= kCells; ++column) {
        // Copies row 0 onto row 1, in place as well as height, so the cells between them shrink to
        // lines.
        vertices[column + (kCells + 1)] = vertices[column];
    }
    mesh.SetVertices(vertices);
    // The volume answers from its cached vertices, so the edited mesh counts only once the cache
    // is renewed.
    water->CacheMeshVertices();
    // The vertices around this point stand at 3.5, yet no triangle contains it, so the level falls
    // back to the object's height of 3.
    EXPECT_FLOAT_EQ(water->GetWaterLevel({2.5f, 0, 0.5f}), 3);
    EXPECT_THAT(water->GetSurfaceNormal({2.5f, 0, 0.5f}), IsNear(Vector3::Up()));
}

TEST(WaterVolume, TheTriangleTakesTheNearerCornerAndCornerAOnATie) {
    const test::FreshScene fresh;
    const Handle<MWWaterVolume> water = AddWater([](float, float) { return 0.0f; });
    // The cell's corner A is (2, 3) and the opposite one (3, 4). Squared distances from the point
    // are 0.13 and 1.13, so the triangle at A is chosen; it lists A, then the next column, then
    // the next row.
    const auto nearA = water->GetSurroundingTrianglePolygon({2.2f, 0, 3.3f});
    ASSERT_TRUE(nearA);
    EXPECT_THAT((*nearA)[0], IsNear(Vector3(2, 0, 3)));
    EXPECT_THAT((*nearA)[1], IsNear(Vector3(3, 0, 3)));
    EXPECT_THAT((*nearA)[2], IsNear(Vector3(2, 0, 4)));
    EXPECT_THAT((*water->GetSurroundingTrianglePolygon({2.8f, 0, 3.9f}))[0], IsNear(Vector3(3, 0, 4)));
    EXPECT_THAT((*water->GetSurroundingTrianglePolygon({2.5f, 0, 3.5f}))[0], IsNear(Vector3(2, 0, 3))) << "a tie";
    // A local x of exactly 0 counts as outside, so the result is empty. The lines above may
    // dereference theirs because their points lie within a cell.
    EXPECT_FALSE(water->GetSurroundingTrianglePolygon({0, 0, 3.5f}));
}

TEST(WaterVolume, TheClosestSurfacePointsComeNearestFirstUntilTheHeapIsEmpty) {
    const test::FreshScene fresh;
    const Handle<MWWaterVolume> water = AddWater([](float x, float z) { return x + z; });
    // Nearness is measured in x and z only. If the 50 m of height counted, the grid's highest
    // corner, (10, 20, 10), would come before the vertices under the point.
    const std::vector<Vector3> nearest = water->GetClosestPointsOnWaterSurface({4.1f, 50, 6.2f}, 3);
    ASSERT_EQ(nearest.size(), 3);
    EXPECT_THAT(nearest[0], IsNear(Vector3(4, 10, 6)));
    EXPECT_THAT(nearest[1], IsNear(Vector3(4, 10, 6) + Vector3(0, 1, 1)));  // (4, 7) is 0.8 away, (5, 6) 0.9
    // Asking for all 121 vertices empties the heap exactly. One more makes it throw instead of
    // returning a shorter list.
    EXPECT_EQ(water->GetClosestPointsOnWaterSurface({}, 121).size(), 121);
    try {
        water->GetClosestPointsOnWaterSurface({}, 122);
        ADD_FAILURE() << "there are only 121 vertices";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "The heap is empty");
    }
}

TEST(WaterVolume, TheMinHeapGivesItsItemsInOrderAndGrows) {
    const test::FreshScene fresh;
    MWWaterVolume::MinHeap<int> heap;
    // The values are out of order and hold 3 twice; both copies must come out again, next to each
    // other.
    for (const int value : {5, 3, 9, 1, 7, 3, 8, 2, 6}) {
        heap.Add(value);
    }
    EXPECT_EQ(heap.Count(), 9);
    EXPECT_EQ(heap.Peek(), 1);
    std::vector<int> sorted;
    while (heap.Count() > 0) {
        sorted.push_back(heap.Remove());
    }
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 3, 5, 6, 7, 8, 9}));
    // The loop has emptied the heap, and peeking into an empty one throws.
    EXPECT_THROW(heap.Peek(), Error);

    // The comparer returns a negative number when its first argument should come out first. For 4
    // and 1 it gives 1 - 4 = -3, so 4 leads and the min-heap hands out the largest item.
    MWWaterVolume::MinHeap<int> largestFirst([](const int& a, const int& b) { return b - a; });
    largestFirst.Add(1);
    largestFirst.Add(4);
    EXPECT_EQ(largestFirst.Remove(), 4);
    largestFirst.Clear();
    EXPECT_EQ(largestFirst.Count(), 0);
}

TEST(WaterVolume, TheVolumeFollowsItsMovedObject) {
    const test::FreshScene fresh;
    const Handle<MWWaterVolume> water = AddWater([](float, float) { return 0.0f; });
    water->GetTransform()->SetPosition({0, 2, 0});
    EXPECT_NEAR(water->GetWaterLevel({5.5f, 0, 5.5f}), 0, 1e-5f) << "not before the next frame";
    // The frame renews the cached world vertices; until then the level still belongs to the old
    // position.
    FrameLoop::RunFrame(kStep);
    EXPECT_NEAR(water->GetWaterLevel({5.5f, 0, 5.5f}), 2, 1e-5f);
}

TEST(FloatingObject, VoxelsAreCutOnceOnEnteringTheWater) {
    const test::FreshScene fresh;
    AddWater([](float, float) { return 0.0f; });
    struct Case {
        std::string_view prop;
        size_t voxels;
    };
    // A half voxel gives 2 x 2 x 2, a whole one 1, and one of 2.5 none, rounding 0.4 to 0.
    float x = 0;
    for (const Case& row : {Case{"Crate.prefab", 8}, Case{"Float.prefab", 1}, Case{"Flat.prefab", 0}}) {
        SCOPED_TRACE(row.prop);
        // The props sit at x = 3, 6 and 9. The widest is 2 m across, so they do not touch and push
        // each other.
        x += 3;
        const Handle<Rigidbody> body = Drop(row.prop, {x, -1, 3});
        // Without gravity, any change in vertical speed comes from the water.
        body->SetUseGravity(false);
        FrameLoop::RunFrame(kStep);
        const Handle<MWFloatingObj> prop = body->GetComponent<MWFloatingObj>();
        const Vector3 before = body->Velocity();
        // The frame above already cut the prop on entry; this call cuts again so that the voxels
        // can be counted.
        EXPECT_EQ(prop->CutIntoVoxels().size(), row.voxels);
        Wait(0.1f);
        if (row.voxels == 0) {
            EXPECT_THAT(body->Velocity(), IsNear(before)) << "no voxels, no buoyancy";
        } else {
            EXPECT_GT(body->Velocity().y, before.y + 0.1f);
        }
    }
}

TEST(FloatingObject, AVoxelSizeOfZeroLogsAnErrorAndFloatsNothing) {
    const test::FreshScene fresh;
    AddWater([](float, float) { return 0.0f; });
    // Must exist before the prop meets the water, or the error would be logged before anything
    // listens.
    const ClientErrors log;
    const Handle<Rigidbody> body = Drop("Broken.prefab", {3, -1, 3});
    Wait(0.2f);
    EXPECT_TRUE(log.Contains("normalizedVoxelSize == 0"));
    // Ten frames of free fall alone would give about -1.96 m/s, well past the limit of -1.
    EXPECT_LT(body->Velocity().y, -1) << "it sinks";
}

TEST(FloatingObject, AFullySubmergedPropOfTheWatersDensityHangsStill) {
    const test::FreshScene fresh;
    AddWater([](float, float) { return 0.0f; });
    const Handle<Rigidbody> body = Drop("Float.prefab", {3, -1.5f, 3});
    // It falls for the step before the trigger tells of it, and then no more.
    Wait(0.1f);
    const Handle<MWFloatingObj> prop = body->GetComponent<MWFloatingObj>();
    // The volume is mass over density, 2 / 1 = 2 m³. At the water's density of 1 that pushes up
    // with 2 g, exactly the prop's weight.
    EXPECT_THAT(prop->CalculateMaxBuoyancyForce(), IsNear(-Physics::Gravity() * 2, 1e-4f));
    const float falling = body->Velocity().y;
    Wait(1);
    // The prop keeps the speed gained before the water took hold, about 0.2 m/s, since its drag in
    // water is 0. Forces in balance mean a steady speed, not a stop, and in this second it sinks
    // some 0.2 m, still within the 3 m deep box.
    EXPECT_NEAR(body->Velocity().y, falling, 1e-3f);
}

TEST(FloatingObject, ACrateOfHalfTheWatersDensityRestsWithItsCentreAtTheSurfaceAndKeepsItsDrag) {
    const test::FreshScene fresh;
    AddWater([](float, float) { return 0.0f; });
    const Handle<Rigidbody> crate = Drop("Crate.prefab", {5, 1, 5});
    Wait(10);
    EXPECT_NEAR(crate->Position().y, 0, 0.02f);
    // Drag runs from the body's own 0.1 to 3 in water by the share under water: at one half, 0.1 +
    // 2.9 * 0.5 = 1.55.
    EXPECT_NEAR(crate->Drag(), 0.1f + (3 - 0.1f) * 0.5f, 0.03f) << "half of it is under water";
    const float wetDrag = crate->Drag();
    // Off the grid the water lies at its object's height, so it is still half under water when it leaves.
    crate->SetPosition({50, 0, 5});
    crate->SetUseGravity(false);
    // Starting from rest without gravity, the crate gets its later speed from the water's last
    // push alone.
    crate->SetVelocity({});
    FrameLoop::RunFrame(kStep);
    const float lastDrag = crate->Drag();
    EXPECT_NEAR(lastDrag, wetDrag, 0.01f);
    FrameLoop::RunFrame(kStep);
    // Taken after the second frame, when the crate has left the trigger, so that only drag acts
    // from here on.
    const float rising = crate->Velocity().y;
    Wait(0.5f);
    EXPECT_EQ(crate->Drag(), lastDrag) << "out of the trigger, it keeps the last";
    // Nothing pushes it any more, and that drag slows it.
    EXPECT_NEAR(crate->Velocity().y, rising * std::exp(-lastDrag * 0.5f), 2e-3f);
}

TEST(WaterWaves, TheCrateRisesAndFallsWithTheWave) {
    const test::FreshScene fresh;
    const Handle<MWWaterVolume> water = AddWater([](float, float) { return 0.0f; }, {}, true);
    // The waves run toward -x and -z, and carry it along.
    const Handle<Rigidbody> crate = Drop("Crate.prefab", {9, 0, 9});
    // Gives the crate time to settle onto the moving surface before it is measured.
    Wait(2);
    // Both start beyond the reach of the wave, so the first frame replaces them.
    float lowest = 10;
    float highest = -10;
    // 300 frames are 6 s, just short of the wave's period of 2π s, so nearly a full rise and fall
    // is seen.
    for (int frame = 0; frame < 300; ++frame) {
        FrameLoop::RunFrame(kStep);
        const Vector3 centre = crate->Position();
        const float level = water->GetWaterLevel(centre);
        // The crate's own swing is quicker than the wave, so it keeps close to the surface under it.
        EXPECT_NEAR(centre.y, level, 0.035f) << "at frame " << frame;
        lowest = Mathf::Min(lowest, centre.y);
        highest = Mathf::Max(highest, centre.y);
    }
    EXPECT_GT(highest - lowest, 0.25f) << "the wave's height is 0.2 either way";
}

TEST(WaterWaves, TheSurfaceIsASineWaveAboveTheNoiseAndTheBoxReachesItsTop) {
    const test::FreshScene fresh;
    const Handle<MWWaterVolume> water = AddWater([](float, float) { return 0.0f; }, {}, true);
    const Handle<BoxCollider> box = water->GetComponent<BoxCollider>();
    FrameLoop::RunFrame(kStep);
    // The top must reach the highest point the surface can have, 0.2 of wave plus 0.1 of noise.
    // With half the box's height below it, the centre lies at 0.3 - 1.5 = -1.2.
    EXPECT_NEAR(box->Center().y, 0.3f - 1.5f, 1e-5f) << "size 3, so the top is at 0.3";
    const Mesh& mesh = *water->GetComponent<MeshFilter>()->SharedMesh();
    // Read after the frame and before another one, so it is the time the waves were drawn for.
    const float t = Time::Now();
    for (const int index : {0, 13, 57, 120}) {
        // Turns the index back into column and row: 57 gives x = 2 and z = 5.
        const Vector3 base(index % 11, 0, index / 11);
        // The sine depends on x + z and the time, the noise on x alone. That is why the last check
        // takes the noise off before it compares vertices 1 and 11, which share the sum 1 but not
        // the x.
        const float expected = std::sin(t + base.x + base.z) * 0.2f + Noise::Perlin(base.x + 0.5f, 0) * 0.1f;
        EXPECT_NEAR(mesh.Vertices()[index].y, expected, 1e-5f) << index;
    }
    // Vertices of equal x + y + z move in phase.
    EXPECT_FLOAT_EQ(mesh.Vertices()[1].y - Noise::Perlin(1.5f, 0) * 0.1f,
                    mesh.Vertices()[11].y - Noise::Perlin(0.5f, 0) * 0.1f);
}

TEST(FloatingObject, TheFollowerKeepsItsPoseAgainstTheFloatingProp) {
    const test::FreshScene fresh;
    test::PackedContent content({{"Boat.prefab", R"({"children": [
        {"name": "Hull", "rotation": [0, 90, 0], "components": {"MWFloatingTarget": {"floatingTarget": "@Mast"}}},
        {"name": "Mast", "position": [0, 2, 1]}]})"}});
    const Handle<GameObject> boat = Instantiate(&content.Load<GameObject>("Boat.prefab"));
    const Handle<Transform> hull = boat->GetTransform()->Find("Hull");
    const Handle<Transform> mast = boat->GetTransform()->Find("Mast");
    // Lets the follower take its offset from the starting pose; moving the hull before this frame
    // would change what it keeps.
    FrameLoop::RunFrame(kStep);
    hull->SetPosition({3, -0.5f, 0});
    hull->SetRotation(Quaternion::Euler(10, 90, 0));
    FrameLoop::RunFrame(kStep);
    // The mast stood (0, 2, 1) away from the hull, and the hull is now at (3, -0.5, 0). The offset
    // is added as it was, not tilted by the hull's pitch.
    EXPECT_THAT(mast->Position(), IsNear(Vector3(3, 1.5f, 1), 1e-4f));
    // The mast faced along z while the hull faced along x, so the hull's pitch of 10 degrees rolls the mast.
    EXPECT_THAT(mast->Forward(), IsNear(Vector3::Forward(), 1e-4f));
    // A roll of 10 degrees moves the tip of the up vector sideways by sin 10°, about 0.17; the
    // absolute value accepts a roll either way.
    EXPECT_NEAR(Mathf::Abs(mast->Up().x), std::sin(10 * Mathf::kDeg2Rad), 1e-4f);
}

/// Scripts reach the water, its props and the geometry helpers under their own names.
TEST(WaterScripts, ScriptsAskTheWaterItsPropsAndTheGeometryHelpers) {
    const test::FreshScene fresh;
    const Handle<MWWaterVolume> water = AddWater([](float x, float) { return 0.5f * x; }, {5, 1, 5});
    // Kept on an object of its own, so that the script can resize this box without moving the
    // trigger of the water.
    const Handle<MWWaterWaves> waves = GameObject::Create("Waves")->AddComponent<MWWaterWaves>();
    waves->GetGameObject()->AddComponent<BoxCollider>();
    const Handle<Rigidbody> body = Drop("Crate.prefab", {8, -1, 8});
    body->SetUseGravity(false);
    // The trigger has to report the crate first: the script expects prop.water and its eight
    // voxels to be set.
    FrameLoop::RunFrame(kStep);
    {
        // Lives only in this block, so the frame after it runs with the script state gone and the
        // scene's objects still there.
        const test::LuaSnippets lua;
        lua.SetGlobal("water", water);
        lua.SetGlobal("prop", body->GetComponent<MWFloatingObj>());
        lua.SetGlobal("cube", Mesh::Primitive(PrimitiveType::Cube));
        lua.SetGlobal("waves", waves);
        // Lua lists start at 1, so nearest[1] is the closest vertex. GetIndex takes the row first:
        // 2 * 11 + 3 = 25. At x = 7.5 the local x is 2.5, so the level is 1 + 1.25 = 2.25. The
        // empty average is compared with itself because only a value that is not a number differs
        // from itself. At the end the wave reaches 0.4 + 0.1 = 0.5, the upper half of a box 1 m
        // high, which puts its centre at 0.
        lua.Run(R"lua(
            local V3 = Engine.Vector3.New
            assert(MWWaterVolume.TAG == "Water Volume")
            assert(water.Rows == 10 and water.Columns == 10 and water.QuadSegmentSize == 1 and water.Density == 1)
            assert(water:GetIndex(2, 3) == 25)
            assert(#water.meshWorldVertices == 121 and water.Mesh ~= nil)
            -- On the grid's edge x = 0 the point is outside: the level is the object's height.
            assert(water:GetSurroundingTrianglePolygon(V3(5, 0, 7)) == nil)
            assert(math.abs(water:GetWaterLevel(V3(5, 0, 7)) - 1) < 1e-5)
            assert(#water:GetSurroundingTrianglePolygon(V3(7.5, 0, 7.5)) == 3)
            assert(math.abs(water:GetWaterLevel(V3(7.5, 0, 7.5)) - 2.25) < 1e-4)
            assert(water:IsPointUnderWater(V3(7.5, 2, 7.5)) and not water:IsPointUnderWater(V3(7.5, 2.5, 7.5)))
            local nearest = water:GetClosestPointsOnWaterSurface(V3(7.2, 9, 7.1), 2)
            assert(nearest[1].x == 7 and nearest[1].z == 7, "nearest first")
            local ok, err = pcall(function() return water:GetClosestPointsOnWaterSurface(V3(0, 0, 0), 122) end)
            assert(not ok and tostring(err):find("The heap is empty"), tostring(err))
            assert(water:ConvertPointsToWorldSpace({V3(1, 0, 0)})[1].x == 6)

            assert(prop.water == water and #prop.voxels == 8 and #prop:CutIntoVoxels() == 8 and prop.normalizedVoxelSize == 0.5 and prop.dragInWater == 3)
            assert(math.abs(prop.density - 0.5) < 1e-5, "half a kilogram in a cubic metre: " .. prop.density)
            assert(math.abs(prop:CalculateMaxBuoyancyForce().y - 9.81) < 0.01, "a cubic metre of water's weight")

            assert(MWHelpUtils.Vector3ToString(V3(1, 2.5, -0.12345)) == "(1.000, 2.500, -0.123)")
            assert(MWHelpUtils.CalculateArea_Triangle(V3(0, 0, 0), V3(3, 0, 0), V3(0, 4, 0)) == 6)
            assert(MWHelpUtils.CalculateArea_Triangle({V3(0, 0, 0), V3(3, 0, 0), V3(0, 4, 0)}) == 6)
            assert(MWHelpUtils.IsPointInsideTriangle(V3(2, 0, 0), V3(0, 0, 0), V3(4, 0, 0), V3(0, 0, 4)), "on an edge")
            assert(MWHelpUtils.IsPointInsideTriangle(V3(1, 5, 1), {V3(0, 0, 0), V3(4, 0, 0), V3(0, 0, 4)},
                                                     false, true, false))
            assert(MWHelpUtils.GetAverageValue({1, 2, 6}) == 3)
            assert(MWHelpUtils.GetAverageValue({}) ~= MWHelpUtils.GetAverageValue({}), "not a number")
            assert(MWHelpUtils.CalculateVolume_Mesh(cube, water.transform) > 0.99)
            MWHelpUtils.DrawPoint(V3(0, 0, 0))

            waves.height, waves.noiseStrength = 0.4, 0.1
            waves:ResizeBoxCollider()
            local box = waves.gameObject:GetComponent(Engine.BoxCollider)
            assert(math.abs(box.center.y - 0) < 1e-5, "the box's top at the highest wave: " .. box.center.y)
        )lua");
    }
    FrameLoop::RunFrame(kStep);
}

}  // namespace
