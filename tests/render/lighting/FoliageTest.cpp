/*
 * Tests the grass system from its cell arithmetic and buffer cache up to rendered blades,
 * collision bending and script access. Most rendering tests follow one path: Paint files blades
 * into cells, sub-cells and batches, Start activates the renderer, and draw counts, pixels or
 * shader globals are then read. Painting comes before Start because the fixture keeps the
 * renderer's object inactive until its settings are complete. Hashes are compared with an
 * independent 64-bit calculation.
 */
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "engine/base/Settings.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "render/lighting/foliage/FoliageGlobals.h"
#include "render/lighting/foliage/FoliageRenderer.h"
#include "render/lighting/foliage/GrassCollisition.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace MWFoliage;

// Paint stores this hash with the blades and the Grass fixture gives it to its one type; the two
// must agree for painted blades to find their render settings.
constexpr int32_t kGrass = 7;

/// The hash as 32-bit arithmetic gives it, worked out in 64 bits.
int32_t ExpectedHash(int64_t x, int64_t y, int64_t z) {
    // Signed 32-bit overflow is undefined in C++, so the sum is made in 64 bits, where the
    // coordinates used here stay far from the limit.
    const int64_t sum = x * 179425889 + y * 373587157 + z * 79425917;
    // Keeps the low 32 bits. For cell (5, 5, 5) the sum 3162194815 is above the 32-bit maximum and
    // wraps to -1132772481.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}

TEST(FoliageCells, CoordinatesHashesAndTexts) {
    const test::FreshScene fresh;
    const FoliageCell cell(Vector3(-0.5f, 0, 250), false);
    // Coordinates are rounded down, not towards zero: -0.5 / 100 gives cell -1, and 250 / 100
    // gives 2. With 20 m sub-cells 250 / 20 = 12.5 gives 12.
    EXPECT_EQ(cell, FoliageCell(-1, 0, 2));
    EXPECT_EQ(FoliageCell(Vector3(-0.5f, 0, 250), true), FoliageCell(-1, 0, 12));
    // Cell (-1, 0, 2) spans -100 to 0, 0 to 100 and 200 to 300, which puts its centre at (-50, 50,
    // 250).
    EXPECT_EQ(cell.GetCenter(), Vector3(-50, 50, 250));
    EXPECT_EQ(FoliageCell(-1, 0, 12).GetBoundsSubdivided().Min(), Vector3(-20, 0, 240));
    EXPECT_EQ(FoliageCell(1, -2, 3).ToString(), "(1, -2, 3)");
    // The second cell is there for its size: its sum needs more than 32 bits, so the wrapping is
    // tested as well.
    for (const FoliageCell& row : {FoliageCell(1, -2, 3), FoliageCell(40000, 70000, -90000), FoliageCell(-1, 0, 2)}) {
        EXPECT_EQ(row.GetHashCode(), ExpectedHash(row.x, row.y, row.z)) << row.ToString();
    }
    EXPECT_EQ(FoliageCell::MakeHashSubdivided({-0.5f, 0, 250}), ExpectedHash(-1, 0, 12));
}

TEST(FoliageCells, IterationsVisitEveryCellXOutermost) {
    const test::FreshScene fresh;
    std::vector<int32_t> visited;
    FoliageCell::IterateNeighboring(FoliageCell(0, 0, 0), 1, [&](int32_t hash) { visited.push_back(hash); });
    // A range of 1 gives 3 x 3 x 3 cells. With z innermost, y first steps at index 3 and x at
    // index 9.
    ASSERT_EQ(visited.size(), 27);
    EXPECT_EQ(visited[0], ExpectedHash(-1, -1, -1));
    EXPECT_EQ(visited[1], ExpectedHash(-1, -1, 0));
    EXPECT_EQ(visited[3], ExpectedHash(-1, 0, -1));
    EXPECT_EQ(visited[9], ExpectedHash(0, -1, -1));
    visited.clear();
    // A range of 0 still visits the cell itself, once.
    FoliageCell::IterateNeighboring(FoliageCell(5, 5, 5), 0, [&](int32_t hash) { visited.push_back(hash); });
    EXPECT_EQ(visited, std::vector<int32_t>{ExpectedHash(5, 5, 5)});
    visited.clear();
    // Both ends are included: x from -1 to 150 covers cells -1, 0 and 1, while y and z stay in
    // cell 0.
    FoliageCell::IterateMinMax({-1, 0, 0}, {150, 0, 30}, false, [&](int32_t hash) { visited.push_back(hash); });
    EXPECT_EQ(visited, (std::vector<int32_t>{ExpectedHash(-1, 0, 0), ExpectedHash(0, 0, 0), ExpectedHash(1, 0, 0)}));
}

// Counts explicit Dispose calls through a pointer, so copies of the value share one counter and
// their destruction adds nothing. The counter must outlive the cache.
struct Counted {
    int* disposals;
    void Dispose() { ++*disposals; }
};

TEST(FoliageCaches, AFullCacheEvictsItsOldestEntriesAtOnce) {
    const test::FreshScene fresh;
    int disposals = 0;
    FoliageDisposableCache<int64_t, Counted> cache(FoliageGlobals::RENDER_MAX_GPU_INDIRECT_BATCH_COUNT,
                                                   FoliageGlobals::RENDER_MAX_GPU_INDIRECT_EVICTION_COUNT);
    for (int64_t key = 0; key < 1250; ++key) {
        cache.Add(key, {&disposals});
    }
    EXPECT_EQ(cache.Count(), 1250);
    EXPECT_EQ(disposals, 0);
    cache.Find(0);  // reading keeps nothing longer
    cache.Add(5000, {&disposals});
    // The cache is full at 1250, so the next Add first drops the 125 oldest entries: 1250 - 125 +
    // 1 = 1126.
    EXPECT_EQ(cache.Count(), 1126);
    EXPECT_EQ(disposals, 125);
    EXPECT_FALSE(cache.ContainsKey(124));
    // This also proves that Find did not renew key 0. Had it moved to the end, the 125 evicted
    // keys would have been 1 to 125.
    EXPECT_TRUE(cache.ContainsKey(125));
    EXPECT_TRUE(cache.ContainsKey(5000));
    cache.Dispose();
    EXPECT_EQ(cache.Count(), 0);
    // The 125 evicted entries plus the 1126 that were left: each is disposed of once.
    EXPECT_EQ(disposals, 1251);
}

/// Blades planted as the painting tool would: by 100 m cell and 20 m sub-cell, in batches of at most 1000, with
/// the bounds of the blades (roots to 1 m above them).
void Paint(FoliageData& data, std::span<const Vector3> roots, int32_t type = kGrass) {
    for (const Vector3& root : roots) {
        const FoliageCell cellKey(root, false);
        // The lookup creates an empty cell for a new hash, so an empty sub-cell list below marks a
        // cell that has not been set up yet.
        FoliageCellData& cell = data.m_FoliageData[cellKey.GetHashCode()];
        const Bounds blade = Bounds::FromMinMax(root, root + Vector3::Up());
        if (cell.m_FoliageDataSubdivided.empty()) {
            cell.m_Position = cellKey;
            // The bounds start as the first blade's own box. Growing a default box instead could
            // pull its position into the result.
            cell.m_Bounds = blade;
        }
        cell.m_Bounds.Encapsulate(blade);
        const FoliageCell subKey(root, true);
        auto sub = std::ranges::find_if(cell.m_FoliageDataSubdivided,
                                        [&](const FoliageCellSubdivided& s) { return s.m_Data.m_Position == subKey; });
        if (sub == cell.m_FoliageDataSubdivided.end()) {
            FoliageCellSubdivided fresh;
            fresh.m_Data.m_Position = subKey;
            fresh.m_Data.m_Bounds = blade;
            // A sub-cell gets a single type entry here, and blades go into m_Types[0]. Different
            // types must therefore be painted into different sub-cells.
            fresh.m_Data.m_Types.push_back({.m_FoliageTypeHash = type});
            cell.m_FoliageDataSubdivided.push_back(fresh);
            // push_back may move the vector's storage and invalidate the iterator, so it is taken
            // again from the end.
            sub = cell.m_FoliageDataSubdivided.end() - 1;
        }
        sub->m_Data.m_Bounds.Encapsulate(blade);
        std::vector<FoliageCellSubdividedBatchData>& batches = sub->m_Data.m_Types[0].m_Batches;
        // A full batch is closed and a new one opened: 1500 blades in one sub-cell become 1000 and
        // 500.
        if (batches.empty() || std::ssize(batches.back().m_Matrix) == FoliageGlobals::RENDER_BATCH_SIZE) {
            batches.emplace_back();
        }
        // The three lists run in parallel, with one entry per blade at the same index, so they
        // must grow together.
        batches.back().m_Matrix.push_back(Matrix4x4::Translate(root));
        batches.back().m_TerrainNormal.emplace_back(0, 1, 0, 0);
        batches.back().m_RandomColor.emplace_back(1, 1, 1, 1);
    }
    // A second pass, because the local hash depends on the cell's lower corner and the sub-cell's
    // centre. Both can still move until the last blade is in.
    for (auto& [hash, cell] : data.m_FoliageData) {
        for (FoliageCellSubdivided& sub : cell.m_FoliageDataSubdivided) {
            sub.m_LocalPositionHash = FoliageCell(sub.m_Data.m_Bounds.center - cell.m_Bounds.Min(), true).GetHashCode();
        }
    }
}

/// A blade 0.4 m wide and 1 m tall, facing -z.
Handle<Mesh> BladeMesh() {
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    // The second texture coordinate is 0 at the root and 1 at the tip. The six indices make two
    // triangles, and they are the 6 that the indirect draw arguments show later.
    mesh->SetData({.vertices = {{-0.2f, 0, 0}, {-0.2f, 1, 0}, {0.2f, 0, 0}, {0.2f, 1, 0}},
                   .uvs = {{{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}}}},
                   .indices = {0, 1, 2, 2, 1, 3},
                   .subMeshes = {{0, 6}}});
    return mesh;
}

/// A renderer of one grass type in a lit stage, seen from 10 m before the origin by the main camera.
class Grass : public test::FreshSceneTest {
protected:
    Grass() {
        m_stage.GetCamera().GetGameObject()->SetTag("MainCamera");
        m_stage.LookAt({0, 0.5f, -10}, {0, 0.5f, 0});
        test::PipelineStage::AddSun({0, -1, 1});
        // The shader cache would hold these; here the renderer finds them by name once they are loaded.
        m_stage.Content().Load<Shader>("Shaders/scene/GrassDirect.shader");
        m_stage.Content().Load<Shader>("Shaders/scene/GrassIndirect.shader");
        m_object = GameObject::Create("Grass");
        // Kept inactive so that the renderer does not start before a test has changed its settings
        // and painted its grass.
        m_object->SetActive(false);
        m_renderer = m_object->AddComponent<FoliageRenderer>();
        FoliageType type;
        type.m_Hash = kGrass;
        type.m_RenderInfo.m_MaxDistance = 80;
        type.m_RuntimeData.m_LODDataGrass = {&m_stage.NewMaterial("scene/Unlit.shader"), BladeMesh()};
        Settings().m_FoliageTypes.push_back(type);
        // Without waving the blades stay where they were painted, which the tests that read pixels
        // at fixed places rely on.
        Settings().m_FoliageData.m_GrassWavingAmount = 0;
    }

    FoliageRenderSettings& Settings() { return m_renderer->Settings(); }
    // A reference into the type list: a change through it reaches the renderer's own settings, but
    // a new draw distance counts only after UpdateFoliageTypes.
    FoliageType& Type() { return Settings().m_FoliageTypes[0]; }

    /// Starts the renderer once the grass is painted.
    void Start() {
        // Activation enables the renderer with the finished settings, and the frame gives it a
        // first update before a test looks at it.
        m_object->SetActive(true);
        test::Stage::RunFrame();
    }

    /// The draws that one frame makes for the grass.
    int64_t GrassDraws() {
        // Measures a frame without the renderer and one with it, and returns the difference, so
        // the scene must not change between the two. The renderer is left enabled. Switching it
        // off also drops its cached buffers, so their count has to be checked before this call.
        m_renderer->SetEnabled(false);
        int64_t before = Graphics::DrawCallCount();
        test::Stage::RunFrame();
        const int64_t others = Graphics::DrawCallCount() - before;
        m_renderer->SetEnabled(true);
        before = Graphics::DrawCallCount();
        test::Stage::RunFrame();
        return Graphics::DrawCallCount() - before - others;
    }

    // White blades pass this threshold; the background at the place must stay darker than 0.3 in
    // green for the answer to mean anything.
    bool IsGrass(const Vector3& place) const { return m_stage.PixelAt(place).g > 0.3f; }

    test::PipelineStage m_stage{128, 128};
    Handle<GameObject> m_object;
    Handle<FoliageRenderer> m_renderer;
};

// The result is the smaller of the two distances and never below 0: 150 and 100 give 100, 80 and
// 30 give 30, -5 gives 0. Cells are 100 m wide, so up to 100 m one neighbour each way is enough,
// and at 0 none is needed. The renderer is never started; UpdateFoliageTypes works on the settings
// alone.
TEST_F(Grass, TheDrawDistanceIsTheLargestTypesWithinTheViewDistance) {
    struct Case {
        float maxDistance;
        float viewDistance;
        float grassDistance;
        int neighbours;
    };
    for (const Case& row : {Case{150, 100, 100, 1}, Case{80, 100, 80, 1}, Case{80, 30, 30, 1}, Case{-5, 100, 0, 0}}) {
        Type().m_RenderInfo.m_MaxDistance = row.maxDistance;
        Settings().m_FoliageData.m_TerrainDetailObjectViewDistance = row.viewDistance;
        m_renderer->UpdateFoliageTypes();
        EXPECT_EQ(m_renderer->GrassDistance(), row.grassDistance) << row.maxDistance << " " << row.viewDistance;
        EXPECT_EQ(m_renderer->CellNeighborCount(), row.neighbours);
    }
}

TEST_F(Grass, OnlySubCellsWithinTheGrassDistanceAreDrawnOneDrawABatch) {
    // All in the camera's 100 m cell: one sub-cell 70 m away, one 90 m away, and 1500 blades (two batches) near.
    m_stage.LookAt({0, 2, 0}, {80, 0, 0});
    std::vector<Vector3> roots = {{70, 0, 0}, {90, 0, 0}};
    for (int i = 0; i < 1500; ++i) {
        // The rows run from z = -5 to 3.7, so Paint parts them at z = 0: 17 rows (850 blades)
        // below and 13 rows (650 blades) above, one batch each.
        roots.emplace_back(5 + (i % 50) * 0.2f, 0, -5 + (i / 50) * 0.3f);
    }
    Paint(Settings().m_FoliageData, roots);
    Start();
    EXPECT_EQ(m_renderer->GrassDistance(), 80);
    // The two near batches and the blade at 70 m. The one at 90 m lies beyond the 80 m distance
    // and joins as the fourth draw once that is 100.
    EXPECT_EQ(GrassDraws(), 3);
    m_stage.Screenshot("grass-distance");
    Type().m_RenderInfo.m_MaxDistance = 100;
    m_renderer->UpdateFoliageTypes();
    EXPECT_EQ(GrassDraws(), 4);
    m_stage.LookAt({0, 2, 0}, {-80, 0, 0});
    EXPECT_EQ(GrassDraws(), 0) << "behind the camera";
}

TEST_F(Grass, TheDensityDrawsTheFirstShareOfEachBatch) {
    // Ten blades on the left, then ten on the right, in one sub-cell and so in one batch.
    m_stage.LookAt({5.3f, 0.5f, -10}, {5.3f, 0.5f, 0});
    std::vector<Vector3> roots;
    for (int i = 0; i < 20; ++i) {
        // Blades stand 0.4 m apart and are 0.4 m wide, so each half is a closed strip: 0.8 to 4.8
        // on the left and 5.8 to 9.8 on the right. The pixels at 2.8 and 7.8 are the middles of
        // these strips.
        roots.emplace_back(i < 10 ? 1 + i * 0.4f : 6 + (i - 10) * 0.4f, 0, 0);
    }
    Paint(Settings().m_FoliageData, roots);
    Start();
    struct Case {
        float density;
        bool left;
        bool right;
    };
    // Outside 0 to 1 the count keeps within the batch.
    for (const Case& row : {Case{1, true, true}, Case{0.5f, true, false}, Case{2, true, true}, Case{0, false, false},
                            Case{-1, false, false}}) {
        // The density is read in each frame, so no update call is needed. At 0.5 the first 10 of
        // the 20 blades are drawn, which are the left ones; 2 draws all 20 and -1 draws none.
        Settings().m_GrassDensity = row.density;
        test::Stage::RunFrame();
        EXPECT_EQ(IsGrass({2.8f, 0.5f, 0}), row.left) << row.density;
        EXPECT_EQ(IsGrass({7.8f, 0.5f, 0}), row.right) << row.density;
        if (row.density == 0.5f) {
            m_stage.Screenshot("grass-density");
        }
    }
}

TEST_F(Grass, BladesBendAwayFromTheCollisionTarget) {
    // The target will stand at x = -0.3, so the first blade is 0.3 m from it and the second 3.3 m.
    const Vector3 roots[] = {{0, 0, 0}, {3, 0, 0}};
    Paint(Settings().m_FoliageData, roots);
    Start();
    EXPECT_TRUE(IsGrass({0, 0.95f, 0}));

    const Handle<GameObject> player = GameObject::Create("Player");
    player->GetTransform()->SetPosition({-0.3f, 0, 0});
    Settings().m_CollisionTarget = player;
    test::Stage::RunFrame();
    m_stage.Screenshot("grass-bent");
    EXPECT_EQ(Shader::Globals().GetVector("_GrassCollPosition"), Vector4(-0.3f, 0, 0, 0));
    EXPECT_EQ(Shader::Globals().GetVector("_GrassCollParam"), Vector4(1, 0.6f, 2, 0));
    // The two pixels belong together: the empty tip alone could also mean that the blade vanished.
    // An upright blade reaches only to x = 0.2, so grass at x = 0.5 shows that it leans.
    EXPECT_FALSE(IsGrass({0, 0.95f, 0})) << "the tip has gone";
    EXPECT_TRUE(IsGrass({0.5f, 0.7f, 0})) << "away from the target";
    EXPECT_TRUE(IsGrass({3, 0.95f, 0})) << "out of its range";
}

TEST_F(Grass, WithoutATargetThePlayerBecomesOneAndTheGlobalsWaitForIt) {
    const Vector3 roots[] = {{0, 0, 0}};
    Paint(Settings().m_FoliageData, roots);
    // Marker values: as long as they are still there, the renderer has not written the global.
    Shader::Globals().SetVector("_GrassCollPosition", Vector4(9, 9, 9, 9));
    Start();
    test::Stage::RunFrame();
    EXPECT_EQ(Shader::Globals().GetVector("_GrassCollPosition"), Vector4(9, 9, 9, 9));

    const Handle<GameObject> player = GameObject::Create("Player");
    player->GetTransform()->SetPosition({1, 2, 3});
    BraskClient::GameState::GetLocalPlayer = Bind(player, [player] { return player->GetTransform(); });
    // In this frame the renderer takes the player as its target, but only after the point where it
    // would write the globals. The position therefore follows one frame later.
    test::Stage::RunFrame();
    EXPECT_EQ(Settings().m_CollisionTarget, player);
    EXPECT_EQ(Shader::Globals().GetVector("_GrassCollPosition"), Vector4(9, 9, 9, 9)) << "from the next frame";
    test::Stage::RunFrame();
    EXPECT_EQ(Shader::Globals().GetVector("_GrassCollPosition"), Vector4(1, 2, 3, 0));
}

TEST_F(Grass, NothingIsDrawnInALowSceneOrWithoutInstancing) {
    const Vector3 roots[] = {{0, 0, 0}};
    Paint(Settings().m_FoliageData, roots);
    Start();
    // The baseline: it shows that the zeros below come from the quality grade and the device
    // setting, not from missing grass.
    EXPECT_EQ(GrassDraws(), 1);
    Halvar::SRP::CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::Low;
    EXPECT_EQ(GrassDraws(), 0);
    Halvar::SRP::CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::High;
    EXPECT_EQ(GrassDraws(), 1);
    // The quality is back at High and grass is drawn again, so the missing instancing alone
    // accounts for the zero that follows.
    engine::Settings::Set("device.supportsInstancing", false);
    EXPECT_EQ(GrassDraws(), 0);
}

TEST_F(Grass, AnIndirectTypeKeepsTheDirectShaderAndItsBuffersUntilDisabled) {
    // Set before Start, so the renderer prepares the type for indirect drawing from the beginning.
    Type().m_RenderType = EFoliageRenderType::INSTANCED_INDIRECT;
    std::vector<Vector3> roots;
    for (int i = 0; i < 1500; ++i) {
        // x stays within 0.1 to 5.9 and z within 0 to 9.8, so all 1500 blades share one 20 m
        // sub-cell and fill two batches.
        roots.emplace_back(0.1f + (i % 30) * 0.2f, 0, (i / 30) * 0.2f);
    }
    Paint(Settings().m_FoliageData, roots);
    Settings().m_GrassDensity = 0.5f;
    Start();
    // The material was made with the unlit shader, so this name shows that the renderer replaced
    // it.
    EXPECT_EQ(Type().m_RuntimeData.m_LODDataGrass.m_Material->GetShader()->Name(), "TA/RealTime/Grass/Direct");
    EXPECT_EQ(m_renderer->CachedBufferCount(), 1) << "one set for the two batches of the sub-cell";
    // The usual layout of indexed indirect arguments: 6 indices, then 1500 x 0.5 = 750 instances,
    // then zero offsets. Both batches go out in this one draw.
    EXPECT_EQ(m_renderer->DrawArguments(), (std::array<uint32_t, 5>{6, 750, 0, 0, 0}));
    EXPECT_EQ(GrassDraws(), 1);
    m_renderer->SetEnabled(false);
    EXPECT_EQ(m_renderer->CachedBufferCount(), 0);
}

TEST_F(Grass, StoredGrassIsRebuiltFromItsListsAndCopiedWhole) {
    // Keys and values are paired by position in their lists. The fifth key has no value and is
    // dropped, which leaves four cells.
    m_stage.Content().Add("Field.prefab", R"({"components": {"FoliageRenderer": {"m_Settings": {"m_FoliageData": {
        "Keys": [1, 2, 3, 4, 5], "Values": [{}, {}, {}, {"m_Position": [4, 0, 4]}]}}}}})");
    GameObject& field = m_stage.Content().Load<GameObject>("Field.prefab");
    const Handle<FoliageRenderer> loaded = field.GetComponent<FoliageRenderer>();
    EXPECT_EQ(loaded->Settings().m_FoliageData.m_FoliageData.size(), 4);
    const Handle<GameObject> copy = Instantiate(&field);
    const FoliageData& copied = copy->GetComponent<FoliageRenderer>()->Settings().m_FoliageData;
    ASSERT_EQ(copied.m_FoliageData.size(), 4);
    // The cell is found under its stored key 4, which is not the hash of (4, 0, 4), so keys are
    // taken from the file and not worked out again.
    EXPECT_EQ(copied.m_FoliageData.at(4).m_Position, FoliageCell(4, 0, 4));
}

TEST(FoliageData, RemovingInstancesCollapsesThoseInTheRadius) {
    const test::FreshScene fresh;
    FoliageData data;
    // The first two blades share a sub-cell and a batch. The third is in the same 100 m cell but
    // in another sub-cell.
    const Vector3 roots[] = {{1, 0, 1}, {3, 0, 1}, {30, 0, 30}};
    Paint(data, roots);
    for (auto& [hash, cell] : data.m_FoliageData) {
        for (FoliageCellSubdivided& sub : cell.m_FoliageDataSubdivided) {
            // Set by hand so that the removal has something to clear; otherwise touched and
            // untouched batches might look the same.
            sub.m_Data.m_Types[0].m_Batches[0].m_IsMaterialPropertyBlockValid = true;
        }
    }
    data.RemoveFoliageInstance({1, 0, 1.5f}, 1.5f);
    const FoliageCellData& cell = data.m_FoliageData.at(FoliageCell::MakeHash(Vector3(1, 0, 1)));
    const FoliageCellSubdividedBatchData& near = cell.m_FoliageDataSubdivided[0].m_Data.m_Types[0].m_Batches[0];
    // The blade at 0.5 m is not erased. Its matrix is changed in place, so the indices of the
    // other blades and of the parallel lists stay valid.
    EXPECT_EQ(near.m_Matrix[0](3, 3), 0);
    EXPECT_EQ(near.m_Matrix[1](3, 3), 1) << "2.06 m away";
    EXPECT_FALSE(near.m_IsMaterialPropertyBlockValid);
    const FoliageCellSubdividedBatchData& far = cell.m_FoliageDataSubdivided[1].m_Data.m_Types[0].m_Batches[0];
    // A batch without a blade in the radius keeps its flag, so its property block need not be
    // built again.
    EXPECT_TRUE(far.m_IsMaterialPropertyBlockValid);
}

TEST(GrassCollisition, GathersEachActiveGrassMaterialOnceAndNamesEightPositions) {
    const test::FreshScene fresh;
    test::PipelineStage stage;
    stage.Content()
        .Add("Grass/Grass01.shader", R"(#pragma shader "Custom/Grass01"
#pragma pass
#include "engine/Object.glsl"
#ifdef VERTEX
void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
#else
out vec4 o_color;
void main() { o_color = vec4(1.0); }
#endif
)")
        .Add("Grass/Meadow.mat", R"({"shader": "Grass/Grass01.shader"})")
        .Add("Grass/Hidden.mat", R"({"shader": "Grass/Grass01.shader"})");
    Material& meadow = stage.Content().Load<Material>("Grass/Meadow.mat");
    Material& hidden = stage.Content().Load<Material>("Grass/Hidden.mat");

    const Handle<GameObject> root = GameObject::Create("Field");
    // Builds a tuft under the root that will carry the component. The tufts must exist before the
    // frame in which it gathers their materials.
    const auto add = [&](Material& material, bool active) {
        const Handle<GameObject> tuft = GameObject::Create("Tuft");
        tuft->GetTransform()->SetParent(root->GetTransform());
        tuft->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Quad));
        tuft->AddComponent<MeshRenderer>()->SetSharedMaterials({&material});
        tuft->SetActive(active);
    };
    add(meadow, true);
    add(meadow, true);
    add(hidden, false);
    add(stage.NewMaterial("scene/Unlit.shader"), true);
    const Handle<GrassCollisition> collision = root->AddComponent<GrassCollisition>();
    test::Stage::RunFrame();
    // Two tufts share the meadow material, which appears once. The hidden material's only tuft is
    // inactive, and the unlit one is no grass material.
    EXPECT_EQ(collision->GrassMaterials(), std::vector<Handle<Material>>{&meadow});
    EXPECT_EQ(collision->ParamNames()[0], "_RolePos0");
    EXPECT_EQ(collision->ParamNames()[7], "_RolePos7");
    EXPECT_EQ(collision->PropertyIds()[7], ShaderName("_RolePos7").Id());
    {
        const test::LuaSnippets lua;
        lua.SetGlobal("collision", collision);
        // Lua counts from 1, so its paramNames[8] is the entry that C++ reads as ParamNames()[7].
        lua.Run(R"lua(
            assert(collision.maxCollisitionPoint == 8 and collision.rockTime == 3)
            assert(#collision.paramNames == 8 and collision.paramNames[8] == "_RolePos7")
            assert(#collision.grassMaterials == 1 and collision.LocalPlayerGO == nil)
            collision:GetMaterialFromMergeScene()
        )lua");
    }
    // The call from the script emptied the list, although the meadow tufts are still active under
    // the root. The frame after it runs the component with nothing gathered.
    EXPECT_TRUE(collision->GrassMaterials().empty());
    test::Stage::RunFrame();
}

/// Scripts hash and walk the grass's cells as the renderer does.
TEST(FoliageCells, ScriptsHashAndWalkTheCells) {
    const test::FreshScene fresh;
    {
        const test::LuaSnippets lua;
        // Sub-cell (-1, 0, 12) hashes to -179425889 + 12 x 79425917 = 773685115. The script must
        // get this number from a position as well as from three coordinates.
        lua.SetGlobal("expected", ExpectedHash(-1, 0, 12));
        lua.Run(R"lua(
            local Cell, V3 = MWFoliage.FoliageCell, Engine.Vector3.New
            local cell = Cell.New(V3(-0.5, 0, 250), false)
            assert(cell.x == -1 and cell.y == 0 and cell.z == 2, cell:ToString())
            assert(Cell.New(1, -2, 3):ToString() == "(1, -2, 3)")
            assert(Cell.MakeHashSubdivided(V3(-0.5, 0, 250)) == expected)
            assert(Cell.MakeHash(-1, 0, 12) == expected and Cell.New(-1, 0, 12):GetHashCode() == expected)
            assert(cell:Equals(Cell.New(-1, 0, 2)) and cell:GetCenter().x == -50)
            local visits = 0
            Cell.IterateNeighboring(cell, 1, function() visits = visits + 1 end)
            assert(visits == 27, visits)
            visits = 0
            Cell.IterateNeighboring(cell, 0, function(hash) visits = visits + 1; assert(hash == cell:GetHashCode()) end)
            assert(visits == 1)
        )lua");
    }
    test::Stage::RunFrame();
}

}  // namespace
