/*
 * Keeps the occupancy grid of a floor, draws its lines, and does the cell arithmetic for whatever
 * stands on a floor or on another item. The static operations view either kind of parent as a Grid
 * and walk the child's footprint with ForEachCell, which alone knows how anchor and rotation map
 * child cells to parent cells. Taking, clearing and testing cells therefore agree as long as
 * anchor and rotation are unchanged between them. SetSize must run first, since it creates the
 * cells and, once, the lines.
 */
#include "world/features/layout/SceneLayoutFloor.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/graphics/StaticBatchingUtility.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "world/features/layout/SceneLayoutMove.h"

using namespace engine;

namespace SceneLayout {
namespace {

/// A grid line and its picture never move.
void MarkStatic(const Transform& line) {
    for (const Handle<Transform> part : line.GetComponentsInChildren<Transform>(true)) {
        StaticBatchingUtility::SetStatic(part->GetGameObject(), true);
    }
}

// A short-lived view of the cells that a floor or an item owns; the pointer holds while that owner
// lives and keeps its m_cells. A default view has no columns, so Holds refuses every cell.
struct Grid {
    int columns = 0;
    int rows = 0;
    SceneLayoutCells* cells = nullptr;

    bool Holds(int64_t m, int64_t n) const { return m >= 0 && m < columns && n >= 0 && n < rows; }
    /// Null while the slot is empty.
    SceneLayoutCell* Find(int64_t m, int64_t n) const {
        if (!cells || m < 0 || n < 0 || static_cast<size_t>(m) >= cells->size() ||
            static_cast<size_t>(n) >= (*cells)[m].size()) {
            return nullptr;
        }
        auto& slot = (*cells)[m][n];
        return slot ? &*slot : nullptr;
    }
    SceneLayoutCell& Make(int64_t m, int64_t n) const {
        // Throws for a cell outside the vectors, so callers pass indices that Holds accepted or
        // that come from the child's own loop.
        auto& slot = (*cells).at(m).at(n);
        if (!slot) {
            slot.emplace();
        }
        return *slot;
    }
};

Grid GridOf(Handle<Component> parent) {
    if (!parent) {
        return {};
    }
    if (auto* floor = parent->As<SceneLayoutFloor>()) {
        return {floor->m_column, floor->m_row, &floor->m_cells};
    }
    if (auto* move = parent->As<SceneLayoutMove>()) {
        return {move->m_column, move->m_row, &move->m_cells};
    }
    return {};
}

Grid OwnGrid(SceneLayoutMove& child) {
    return {child.m_column, child.m_row, &child.m_cells};
}

/// Calls back with the child's cells and the parent cells they cover; an unplaced child's anchor is far off, so the
/// sums are 64-bit.
template <class Visit>
void ForEachCell(const Grid& parent, const SceneLayoutMove& child, bool skipsOffColumns, Visit visit) {
    const int64_t x = child.m_indexX;
    const int64_t y = child.m_indexY;
    // Rotations come from a remainder by 4, which keeps the sign in C++, so they lie in -3 to 3;
    // -1 becomes 3.
    const int turn = child.m_rotationNum < 0 ? child.m_rotationNum + 4 : child.m_rotationNum;
    for (int64_t i = 0; i < child.m_column; ++i) {
        if (skipsOffColumns) {
            // At each turn a child column maps to one fixed parent column (turns 0 and 2) or one
            // fixed parent row (turns 1 and 3), so a single test rules out the whole column.
            const bool isOff = (turn == 0 && !(x + i >= 0 && x + i < parent.columns)) ||
                               (turn == 1 && !(y - 1 - i >= 0 && y - 1 - i < parent.rows)) ||
                               (turn == 2 && !(x - 1 - i >= 0 && x - 1 - i < parent.columns)) ||
                               (turn == 3 && !(y + i >= 0 && y + i < parent.rows));
            if (isOff) {
                continue;
            }
        }
        for (int64_t j = 0; j < child.m_row; ++j) {
            int64_t m = 0;
            int64_t n = 0;
            // The anchor is a corner between cells, not a cell, so directions that run backwards
            // begin one lower. A child of 2 columns and 1 row anchored at (3, 4) covers (3, 4) and
            // (4, 4) unturned, (3, 3) and (3, 2) at turn 1, (2, 3) and (1, 3) at turn 2, (2, 4)
            // and (2, 5) at turn 3.
            switch (turn) {
                case 0:
                    m = x + i;
                    n = y + j;
                    break;
                case 1:
                    m = x + j;
                    n = y - 1 - i;
                    break;
                case 2:
                    m = x - 1 - i;
                    n = y - 1 - j;
                    break;
                default:
                    m = x - 1 - j;
                    n = y + i;
                    break;
            }
            visit(static_cast<int>(i), static_cast<int>(j), m, n, parent.Holds(m, n));
        }
    }
}

}  // namespace

void SceneLayoutFloor::SetType(int type, int subType) {
    m_type = type;
    m_subType = subType;
}

void SceneLayoutFloor::SetSize(Vector2 size, Vector2 cellSize) {
    // The range test is written as a negated whole because comparisons with NaN are false, so NaN
    // is refused too; the finite tests refuse infinity.
    if (!(size.x >= 0 && size.y >= 0 && cellSize.x > 0 && cellSize.y > 0) || !std::isfinite(size.x) ||
        !std::isfinite(size.y) || !std::isfinite(cellSize.x) || !std::isfinite(cellSize.y)) {
        Debugger::LogError(
            "SceneLayoutFloor {0}: a floor needs a size of 0 or more and cells larger than 0, not ({1}, {2}) with "
            "cells of ({3}, {4}); the old grid stays.",
            GetGameObject()->Name(), size.x, size.y, cellSize.x, cellSize.y);
        return;
    }
    m_size = size;
    m_cellSize = cellSize;
    if (const Handle<BoxCollider> box = GetComponent<BoxCollider>()) {
        // The floor's origin is its corner, so the box is centred at half the size. A floor of 400
        // by 300 gets a box of 4 by 3 units centred at (2, 1.5), with its depth on the +Z side,
        // away from the items.
        box->SetSize({size.x * kUnitsPerHundredth, size.y * kUnitsPerHundredth, 1});
        box->SetCenter({size.x * 0.5f * kUnitsPerHundredth, size.y * 0.5f * kUnitsPerHundredth, 0.5f});
    }
    // Part cells are dropped: 430 with cells of 50 gives 8 columns, and the last 30 belong to no
    // cell.
    m_column = Mathf::FloorToInt(size.x / cellSize.x);
    m_row = Mathf::FloorToInt(size.y / cellSize.y);
    m_cells.assign(m_column, std::vector<std::optional<SceneLayoutCell>>(m_row));
    InitGrid();
}

void SceneLayoutFloor::InitGrid() {
    if (m_specialGridObj || m_isInitGrid || !m_gridLine || !m_gridObj) {
        return;
    }
    m_isInitGrid = true;
    BuildGridLines(m_gridLine, m_gridObj, Vector2::Zero(), m_size, m_cellSize, m_column, m_row);
}

void SceneLayoutFloor::BuildGridLines(Handle<Transform> lineTemplate, Handle<GameObject> container, Vector2 origin,
                                      Vector2 extent, Vector2 cellSize, int columns, int rows) {
    const Handle<Transform> parent = container->GetTransform();
    for (int i = 0; i <= rows; ++i) {
        // The template becomes the first row line and the rest are copies: 4 columns by 3 rows
        // take 4 row lines and 5 column lines, so 8 copies. The template is placed in local space
        // and not moved to the container, so it must already be a child of it.
        const Handle<Transform> line = i == 0 ? lineTemplate : Instantiate(lineTemplate, parent);
        line->SetLocalPosition(
            {origin.x * kUnitsPerHundredth, (origin.y + cellSize.y * static_cast<float>(i)) * kUnitsPerHundredth, 0});
        line->SetLocalRotation(Quaternion::Identity());
        line->SetLocalScale({extent.x * kUnitsPerHundredth, 1, 1});
        MarkStatic(*line);
    }
    for (int i = 0; i <= columns; ++i) {
        const Handle<Transform> line = Instantiate(lineTemplate, parent);
        line->SetLocalPosition(
            {(origin.x + cellSize.x * static_cast<float>(i)) * kUnitsPerHundredth, origin.y * kUnitsPerHundredth, 0});
        line->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        line->SetLocalScale({extent.y * kUnitsPerHundredth, 1, 1});
        MarkStatic(*line);
    }
    // Comes last, when the lines have their final pose and their static mark.
    StaticBatchingUtility::Combine(container);
}

void SceneLayoutFloor::ShowGrid(bool show) {
    m_showGrid = show;
    // A waiting routine reads m_showGrid when it wakes, so storing the flag is enough: true and
    // then false in one frame applies only false.
    if (m_gridShowRoutine) {
        return;
    }
    if (!GetGameObject()->ActiveInHierarchy()) {
        ApplyGridVisibility();
        return;
    }
    m_gridShowRoutine = StartRoutine(ApplyGridShow());
}

Routine SceneLayoutFloor::ApplyGridShow() {
    co_await NextFrame();
    ApplyGridVisibility();
    // Without this, later requests would take the finished routine for a waiting one and never
    // apply.
    m_gridShowRoutine = {};
}

void SceneLayoutFloor::ApplyGridVisibility() {
    if (m_gridObj && m_gridObj->ActiveSelf() != m_showGrid) {
        m_gridObj->SetActive(m_showGrid && !m_specialGridObj);
    }
    if (m_specialGridObj && m_specialGridObj->ActiveSelf() != m_showGrid) {
        m_specialGridObj->SetActive(m_showGrid);
    }
}

void SceneLayoutFloor::GetParentIndex(Handle<Component> parent, const SceneLayoutMove& child,
                                      const CellVisitor& callback, const CellVisitor& outCallback) {
    ForEachCell(GridOf(parent), child, !outCallback, [&](int i, int j, int64_t m, int64_t n, bool isInside) {
        const CellVisitor& visitor = isInside ? callback : outCallback;
        if (visitor) {
            // The visitor takes int, so the 64-bit index of a far-off anchor is held at the int
            // range instead of wrapping to a cell that looks near.
            visitor(i, j, Mathf::SaturateTo<int>(static_cast<double>(m)),
                    Mathf::SaturateTo<int>(static_cast<double>(n)));
        }
    });
}

void SceneLayoutFloor::SetUsedCells(Handle<Component> parent, SceneLayoutMove& child, bool isCarpet) {
    const Grid grid = GridOf(parent);
    ForEachCell(grid, child, true, [&](int, int, int64_t m, int64_t n, bool isInside) {
        if (!isInside) {
            return;
        }
        SceneLayoutCell& cell = grid.Make(m, n);
        // An earlier occupant of the same layer is replaced without a test, so collisions have to
        // be checked beforehand.
        cell.used = true;
        (isCarpet ? cell.usedCarpet : cell.usedDecorate) = &child;
    });
}

void SceneLayoutFloor::ClearUsedCells(Handle<Component> parent, SceneLayoutMove& child, bool isCarpet) {
    const Grid grid = GridOf(parent);
    // The cells are worked out again from the child's present anchor and rotation, so this must
    // run before either changes.
    ForEachCell(grid, child, true, [&](int, int, int64_t m, int64_t n, bool isInside) {
        SceneLayoutCell* cell = isInside ? grid.Find(m, n) : nullptr;
        if (!cell) {
            return;
        }
        Handle<SceneLayoutMove>& occupant = isCarpet ? cell->usedCarpet : cell->usedDecorate;
        if (occupant == &child) {
            occupant = {};
        }
        // The other layer or the placement may still hold the cell: clearing a chair that stands
        // on a carpet leaves it used.
        cell->used = cell->usedByConfig || cell->usedCarpet || cell->usedDecorate;
    });
}

void SceneLayoutFloor::GetOverlaps(Handle<Component> parent, SceneLayoutMove& child, bool isCarpet) {
    const Grid grid = GridOf(parent);
    const Grid own = OwnGrid(child);
    ForEachCell(grid, child, false, [&](int i, int j, int64_t m, int64_t n, bool isInside) {
        if (!isInside) {
            // Columns off the grid are walked here too, so that a part hanging over the edge
            // counts as a collision.
            own.Make(i, j).isOverlap = true;
            return;
        }
        const SceneLayoutCell* under = grid.Find(m, n);
        if (under && under->used) {
            // Only the same layer collides: a carpet over a chair's cell finds it used but
            // usedCarpet empty, so it fits unless the placement blocks the cell.
            const bool isTaken =
                isCarpet ? static_cast<bool>(under->usedCarpet) : static_cast<bool>(under->usedDecorate);
            own.Make(i, j).isOverlap = isTaken || under->usedByConfig;
        } else if (SceneLayoutCell* cell = own.Find(i, j)) {
            // An empty slot already means no collision, so only an existing one needs resetting.
            cell->isOverlap = false;
        }
    });
}

void SceneLayoutCell::Describe(engine::ClassBuilder<SceneLayoutCell>& type) {
    type.Field("used", &SceneLayoutCell::used, Scripted)
        .Field("usedByConfig", &SceneLayoutCell::usedByConfig, Scripted)
        .Field("usedDecorate", &SceneLayoutCell::usedDecorate, Scripted)
        .Field("usedCarpet", &SceneLayoutCell::usedCarpet, Scripted)
        .Field("isOverlap", &SceneLayoutCell::isOverlap, Scripted);
}

void SceneLayoutFloor::Describe(ClassBuilder<SceneLayoutFloor>& type) {
    using Self = SceneLayoutFloor;
    type.Field("m_UUID", &Self::m_UUID, Scripted)
        .Field("m_roomUUID", &Self::m_roomUUID, Scripted)
        .Field("m_type", &Self::m_type, Scripted)
        .Field("m_subType", &Self::m_subType, Scripted)
        .Field("m_size", &Self::m_size, ByName)
        .Field("m_cellSize", &Self::m_cellSize, ByName)
        .Field("m_column", &Self::m_column, ByName)
        .Field("m_row", &Self::m_row, ByName)
        .Field("m_cells", &Self::m_cells, ByName)
        .Field("m_gridObj", &Self::m_gridObj, Saved)
        .Field("m_gridLine", &Self::m_gridLine, Saved)
        .Field("m_isInitGrid", &Self::m_isInitGrid, ByName)
        .Field("m_showGrid", &Self::m_showGrid, ByName)
        .Field("m_gridShowRoutine", &Self::m_gridShowRoutine, ByName)
        .Field("m_specialGridObj", &Self::m_specialGridObj, ByName)
        .Method("SetType", &Self::SetType, Scripted)
        .Method("SetSize", &Self::SetSize, Scripted)
        .Method("InitGrid", &Self::InitGrid, ByName)
        .Method("ShowGrid", &Self::ShowGrid, Scripted)
        .Method("SetSpecialGridObj", &Self::SetSpecialGridObj, Scripted);
}

}  // namespace SceneLayout
