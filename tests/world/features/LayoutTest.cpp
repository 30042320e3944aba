/*
 * Checks the cell arithmetic behind placing items: how a floor divides into cells, which cells a
 * turned item covers, when two items collide, and how positions snap and are restored. Two helpers
 * build a floor and an item on it; the item claims no cells until a test calls SetUsedCells.
 * GetOverlaps then compares the item's cells with those already claimed on its parent and leaves
 * the outcome in the item's own cells, where `Overlaps` reads it. Sizes and anchors are in
 * centimetres, while hits and transforms are in metres.
 */
#include <gmock/gmock.h>

#include "core/Debugger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "world/features/layout/SceneLayoutFloor.h"
#include "world/features/layout/SceneLayoutMove.h"
#include "world/features/layout/SceneLayoutMoveMgr.h"

namespace test {
namespace {

using namespace engine;
using namespace SceneLayout;

constexpr int kFloorLayer = 20;
constexpr int kObstacleLayer = 21;

/// A horizontal floor at the origin whose items stand up along +y: its local X is the world's x and its Y the world's
/// z, so cell (m, n) spans x 1.2 m .. 1.2 (m + 1), z alike, for 120 cm cells.
Handle<SceneLayoutFloor> AddFloor(Vector2 size = {500, 360}, Vector2 cell = {120, 120}) {
    // The default size gives 500 / 120 = 4 whole columns and 360 / 120 = 3 rows; the 20 left over
    // in width belong to no cell.
    const Handle<GameObject> object = GameObject::Create("Floor");
    object->SetLayer(kFloorLayer);
    object->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
    object->AddComponent<BoxCollider>();
    const Handle<SceneLayoutFloor> floor = object->AddComponent<SceneLayoutFloor>();
    floor->SetSize(size, cell);
    return floor;
}

Handle<SceneLayoutMove> AddItem(Handle<Component> parent, Vector3 size, int rotation, Vector2 pos,
                                bool carpet = false) {
    // The item's cells stay unclaimed here, so a test can ask for overlaps before, or without,
    // making the item an occupant.
    const Handle<GameObject> object = GameObject::Create("Item");
    object->SetLayer(kObstacleLayer);
    object->AddComponent<BoxCollider>();
    const Handle<SceneLayoutMove> item = object->AddComponent<SceneLayoutMove>();
    item->m_isCarpet = carpet;
    item->SetParent(parent);
    item->SetRotate(rotation);
    item->SetSize(size);
    item->SetPos(pos);
    return item;
}

/// The item's cells that overlap, as "i,j" words.
std::string Overlaps(const SceneLayoutMove& item) {
    // `i` and `j` count along the item's own width and depth before turning; they are not floor
    // cells. Null entries are skipped.
    std::string found;
    for (size_t i = 0; i < item.m_cells.size(); ++i) {
        for (size_t j = 0; j < item.m_cells[i].size(); ++j) {
            if (item.m_cells[i][j] && item.m_cells[i][j]->isOverlap) {
                found += (found.empty() ? "" : " ") + std::to_string(i) + "," + std::to_string(j);
            }
        }
    }
    return found;
}

// `at` throws for an index outside the grid, so ask only for cells the floor has. A null cell
// counts as unused.
bool IsUsed(const SceneLayoutFloor& floor, int m, int n) {
    const auto& cell = floor.m_cells.at(m).at(n);
    return cell && cell->used;
}

TEST(SceneLayoutFloor, SizesGiveWholeCellsAndALineGridThatSpansThem) {
    // Declared first, so the scene is torn down after the handles below have gone.
    const test::FreshScene fresh;
    const Handle<GameObject> object = GameObject::Create("Floor");
    const Handle<GameObject> grid = GameObject::Create("Grid");
    grid->GetTransform()->SetParent(object->GetTransform());
    const Handle<GameObject> line = GameObject::Create("Line");
    line->GetTransform()->SetParent(grid->GetTransform());
    const Handle<SceneLayoutFloor> floor = object->AddComponent<SceneLayoutFloor>();
    // The grid and its line are assigned before SetSize, which lays the lines out. The given line
    // serves as the first one: it is scaled itself and is among the 8 children counted below.
    floor->m_gridObj = grid;
    floor->m_gridLine = line->GetTransform();
    floor->SetSize({500, 250}, {120, 120});
    // Partial cells are dropped: 500 / 120 = 4.17 gives 4 columns and 250 / 120 = 2.08 gives 2
    // rows.
    EXPECT_EQ(floor->m_column, 4);
    EXPECT_EQ(floor->m_row, 2);
    // 3 row lines, 5 column lines; the last column line at 4.8, each row line 5 long.
    ASSERT_EQ(grid->GetTransform()->ChildCount(), 8);
    EXPECT_EQ(line->GetTransform()->LocalScale(), Vector3(5, 1, 1));
    const Handle<Transform> last = grid->GetTransform()->GetChild(7);
    EXPECT_NEAR(last->LocalPosition().x, 4.8f, 1e-5f);
    EXPECT_NEAR(last->LocalScale().x, 2.5f, 1e-5f);
    EXPECT_NEAR(last->LocalEulerAngles().z, 90, 1e-3f);

    // A refused size keeps the grid.
    floor->SetSize({500, 250}, {0, 120});
    floor->SetSize({-1, 250}, {120, 120});
    // A cell width of zero and a negative floor size are each refused as a whole, so the earlier
    // cell size survives along with the columns.
    EXPECT_EQ(floor->m_column, 4);
    EXPECT_EQ(floor->m_cellSize, Vector2(120, 120));
}

TEST(SceneLayoutFloor, OnlyTheLastVisibilityOfAFrameCountsAndASpecialPictureStandsInForTheLines) {
    const test::FreshScene fresh;
    const Handle<GameObject> object = GameObject::Create("Floor");
    const Handle<GameObject> grid = GameObject::Create("Grid");
    const Handle<GameObject> special = GameObject::Create("Special");
    const Handle<SceneLayoutFloor> floor = object->AddComponent<SceneLayoutFloor>();
    floor->m_gridObj = grid;
    FrameLoop::RunFrame(0.02);
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(grid->ActiveSelf());  // Hidden when it starts.
    // Two opposite requests within one frame: the later one wins.
    floor->ShowGrid(true);
    floor->ShowGrid(false);
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(grid->ActiveSelf());
    floor->ShowGrid(true);
    // A request alone changes nothing yet; the object is switched when the next frame runs.
    EXPECT_FALSE(grid->ActiveSelf());
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(grid->ActiveSelf());

    floor->SetSpecialGridObj(special);
    // The line grid is still on from the check above, so it is switched off for a frame before the
    // next show has to light the special picture alone.
    floor->ShowGrid(false);
    FrameLoop::RunFrame(0.02);
    floor->ShowGrid(true);
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(special->ActiveSelf());
    EXPECT_FALSE(grid->ActiveSelf());
}

TEST(SceneLayoutCells, TurnsMapCellsAndLayersCollideOnlyAmongThemselves) {
    const test::FreshScene fresh;
    const Handle<SceneLayoutFloor> floor = AddFloor();
    // 2 by 1 cells turned once from (0, 0): rows -1 and -2, off the grid.
    const Handle<SceneLayoutMove> off = AddItem(floor, {240, 50, 120}, 1, {0, 0});
    off->GetOverlaps();
    // Both cells fall outside the floor, and a cell outside counts as overlapping. Claiming them
    // marks nothing on the floor, as the loop confirms.
    EXPECT_EQ(Overlaps(*off), "0,0 1,0");
    off->SetUsedCells();
    for (int m = 0; m < floor->m_column; ++m) {
        for (int n = 0; n < floor->m_row; ++n) {
            EXPECT_FALSE(IsUsed(*floor, m, n));
        }
    }

    const Handle<SceneLayoutMove> table = AddItem(floor, {240, 80, 120}, 0, {120, 120});
    table->SetUsedCells();
    EXPECT_TRUE(IsUsed(*floor, 1, 1));
    EXPECT_TRUE(IsUsed(*floor, 2, 1));
    // The rug covers the cells (1, 0) to (2, 1) and so shares two with the table. As a carpet it
    // is checked against carpets only and reports nothing.
    const Handle<SceneLayoutMove> rug = AddItem(floor, {240, 1, 240}, 0, {120, 0}, true);
    rug->GetOverlaps();
    EXPECT_EQ(Overlaps(*rug), "");
    const Handle<SceneLayoutMove> chair = AddItem(floor, {120, 50, 120}, 2, {360, 240});
    chair->GetOverlaps();  // Turned twice from (3, 2): the cell (2, 1), the table's.
    EXPECT_EQ(Overlaps(*chair), "0,0");

    // Clearing an item that is not the occupant leaves the occupant.
    chair->ClearUsedCells();
    // The chair never claimed the cell, so its clearing must not free the table's claim.
    EXPECT_TRUE(IsUsed(*floor, 2, 1));
    table->ClearUsedCells();
    EXPECT_FALSE(IsUsed(*floor, 2, 1));
    chair->GetOverlaps();
    EXPECT_EQ(Overlaps(*chair), "");
}

TEST(SceneLayoutCells, APlacementBlocksTheTopFaceForBothLayersForGood) {
    const test::FreshScene fresh;
    const Handle<SceneLayoutFloor> floor = AddFloor();
    const Handle<SceneLayoutMove> table = AddItem(floor, {240, 80, 240}, 0, {0, 0});
    // The first row is the far edge: its 0 blocks the cell (1, 1).
    table->SetPlacement({{1, 0}, {1, 1}});
    // Allowing every cell afterwards does not lift the earlier block.
    table->SetPlacement({{1, 1}, {1, 1}});
    ASSERT_TRUE(table->m_cells[1][1]);
    EXPECT_TRUE(table->m_cells[1][1]->usedByConfig);
    // Items of either layer are stopped at (1, 1), unlike ordinary claims, which hold within one
    // layer.
    for (const bool carpet : {false, true}) {
        const Handle<SceneLayoutMove> cup = AddItem(table, {120, 10, 120}, 0, {120, 120}, carpet);
        cup->GetOverlaps();
        EXPECT_EQ(Overlaps(*cup), "0,0") << carpet;
    }
    // The anchor (0, 120) is the cell (0, 1). It is free, which shows that the columns of a
    // placement run along the item's width.
    const Handle<SceneLayoutMove> cup = AddItem(table, {120, 10, 120}, 0, {0, 120});
    cup->GetOverlaps();
    EXPECT_EQ(Overlaps(*cup), "");
    EXPECT_TRUE(cup->IsChildOf(table));
    // The relation reaches through the table to the floor, and it holds in one direction only.
    EXPECT_TRUE(cup->IsChildOf(floor));
    EXPECT_FALSE(table->IsChildOf(cup));
}

TEST(SceneLayoutMove, SnapsToTheLatticeAndKeepsInsideTheFloor) {
    const test::FreshScene fresh;
    const Handle<SceneLayoutFloor> floor = AddFloor({600, 600});
    const Handle<SceneLayoutMove> item = AddItem(floor, {240, 50, 120}, 0, {0, 0});
    EXPECT_NEAR(item->GetPos().x, 0, 1e-3f);
    struct Case {
        Vector3 hit;
        Vector2 anchor;
    };
    // The hit is where the item's middle should go. In the first row z gives 1.3 - 0.6 = 0.7,
    // which is nearer to 1.2 than to 0. The last row stops at 600 - 240 = 360 and 600 - 120 = 480,
    // where the item still fits.
    const Case cases[] = {
        {{2.5f, 0, 1.3f}, {120, 120}},  // The left edge at 1.3 snaps to 1.2.
        {{-3, 0, -3}, {0, 0}},
        {{9, 0, 9}, {360, 480}},
    };
    for (const Case& row : cases) {
        item->SetPosByHit(row.hit);
        EXPECT_NEAR(item->GetPos().x, row.anchor.x, 1e-3f) << row.hit.x << "," << row.hit.z;
        EXPECT_NEAR(item->GetPos().y, row.anchor.y, 1e-3f) << row.hit.x << "," << row.hit.z;
    }
    // An anchor half a cell from two lattice lines takes the even one.
    item->SetPos({180, 60});
    // 180 / 120 = 1.5 goes to 2 and 60 / 120 = 0.5 goes to 0.
    EXPECT_EQ(item->m_indexX, 2);
    EXPECT_EQ(item->m_indexY, 0);

    // An item wider than the floor.
    const Handle<SceneLayoutMove> wide = AddItem(floor, {720, 50, 120}, 0, {0, 0});
    wide->SetPosByHit({-5, 0, 1});
    EXPECT_NEAR(wide->GetPos().x, 0, 1e-3f);
    wide->SetPosByHit({5, 0, 1});
    // The far limit is 600 - 720 = -120, so an oversized item slides between -120 and 0. Its 6
    // columns never fit into the floor's 5, hence the overlap.
    EXPECT_NEAR(wide->GetPos().x, -120, 1e-3f);
    EXPECT_TRUE(wide->HaveOverlaps());
}

TEST(SceneLayoutMove, ItsTopFaceGridSpansTheFootprintFromItsCorner) {
    const test::FreshScene fresh;
    const Handle<SceneLayoutFloor> floor = AddFloor();
    const Handle<GameObject> object = GameObject::Create("Item");
    const Handle<GameObject> grid = GameObject::Create("Grid");
    grid->GetTransform()->SetParent(object->GetTransform());
    const Handle<GameObject> line = GameObject::Create("Line");
    line->GetTransform()->SetParent(grid->GetTransform());
    const Handle<SceneLayoutMove> item = object->AddComponent<SceneLayoutMove>();
    item->m_gridObj = grid;
    item->m_gridLine = line->GetTransform();
    // The parent comes before the size, because the cell size of 120 is set on the floor and
    // nowhere on the item.
    item->SetParent(floor);
    item->SetSize({240, 50, 120});

    // 2 by 1 cells of 1.2: 2 row lines 2.4 long, 3 column lines 1.2 long, from the corner (-1.2, -0.6), 0.5 up.
    EXPECT_NEAR(grid->GetTransform()->LocalPosition().y, 0.5f, 1e-5f);
    ASSERT_EQ(grid->GetTransform()->ChildCount(), 5);
    struct Row {
        int child;
        Vector2 place;
        float length;
        float turn;
    };
    // Children 0 and 1 are the row lines and 2 to 4 the column lines. Child 3, the middle column
    // line, is left out.
    const Row rows[] = {
        {0, {-1.2f, -0.6f}, 2.4f, 0},
        {1, {-1.2f, 0.6f}, 2.4f, 0},
        {2, {-1.2f, -0.6f}, 1.2f, 90},
        {4, {1.2f, -0.6f}, 1.2f, 90},
    };
    for (const Row& row : rows) {
        const Handle<Transform> at = grid->GetTransform()->GetChild(row.child);
        EXPECT_NEAR(at->LocalPosition().x, row.place.x, 1e-5f) << row.child;
        EXPECT_NEAR(at->LocalPosition().y, row.place.y, 1e-5f) << row.child;
        EXPECT_NEAR(at->LocalScale().x, row.length, 1e-5f) << row.child;
        EXPECT_NEAR(at->LocalEulerAngles().z, row.turn, 1e-3f) << row.child;
    }
}

TEST(SceneLayoutMove, SaveKeepsOnlyAPlacementWithoutOverlapsAndResetReturnsToIt) {
    const test::FreshScene fresh;
    const Handle<SceneLayoutFloor> floor = AddFloor();
    const Handle<SceneLayoutMove> table = AddItem(floor, {120, 80, 120}, 0, {0, 0});
    table->SetUsedCells();
    const Handle<SceneLayoutMove> lamp = AddItem(floor, {120, 80, 120}, 1, {240, 240});
    lamp->SetUsedCells();
    lamp->Save();

    lamp->ClearUsedCells();
    lamp->SetPosByHit({0.6f, 0, 0.6f});  // Onto the table's cell.
    EXPECT_TRUE(lamp->HaveOverlaps());
    lamp->Save();  // Refused.
    lamp->ResetToOrigin();
    EXPECT_NEAR(lamp->GetPos().x, 240, 1e-3f);
    EXPECT_NEAR(lamp->GetPos().y, 240, 1e-3f);
    EXPECT_EQ(lamp->GetRotate(), 1);
    // The lamp was turned once, so its anchor (2, 2) covers the cell (2, 1). The cell had been
    // cleared above, so the reset must have claimed it again.
    EXPECT_TRUE(IsUsed(*floor, 2, 1));

    // A full turn and no turn both leave the rotation at 1. Turning by -2 then gives -1: the sign
    // is kept and not wrapped to 3.
    lamp->Rotate(4);
    lamp->Rotate(0);
    EXPECT_EQ(lamp->GetRotate(), 1);
    lamp->Rotate(-2);
    EXPECT_EQ(lamp->GetRotate(), -1);
}

TEST(SceneLayoutMove, MessagesNameWhatIsMissing) {
    const test::FreshScene fresh;
    // Collects the message texts in call order and ignores their level.
    struct Lines : ILogger {
        void Log(std::string_view message, std::string_view, engine::LogType) override {
            text += std::string(message) + "\n";
        }
        std::string text;
    };
    const auto lines = std::make_shared<Lines>();
    // The expected messages reach the logger even with both switches off.
    Debugger::UseLog = false;
    Debugger::ForceUseError = false;
    Debugger::SetLogger(lines);
    const Handle<SceneLayoutMove> item = GameObject::Create("Item")->AddComponent<SceneLayoutMove>();
    item->SetRotate(1);
    EXPECT_EQ(item->GetPos(), Vector2(0, 0));
    item->SetParent(GameObject::Create("Other")->GetTransform());
    item->SetParent(AddFloor());
    item->SetPlacement({{1}});
    item->SetSize({120, 10, 120});
    // The item is 1 by 1 cells, while this placement has two columns.
    item->SetPlacement({{1, 1}});
    // Detaches the collector, so that later tests do not write into it.
    Debugger::SetLogger(nullptr);
    // In order, the messages ask for a parent first, report an empty parent, limit parents to the
    // two layout types, ask for the size first, and report an area that differs from the item's
    // own size.
    EXPECT_EQ(lines->text,
              "请先设置Parent！\nParent为空！\nparent 只能是 SceneLayoutFloor 和 SceneLayoutMove\n请先设置size！\n"
              "区域大小与自身大小不一致！\n");
}

}  // namespace
}  // namespace test
