#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Behaviour.h"
#include "world/features/layout/SceneLayoutCell.h"

namespace SceneLayout {

/// A flat surface of a room, in any orientation, that carries a grid of cells for furniture. The grid lies in the
/// object's local XY plane from its origin, a corner of the floor; items stand on the side that its local -Z faces.
/// Sizes that scripts pass are in hundredths of a scene unit. The static cell operations serve floors and items alike
/// as parents. Main thread only.
class SceneLayoutFloor : public engine::Behaviour {
    BRASK_CLASS(SceneLayoutFloor, engine::Behaviour)

public:
    /// Takes a child cell (i, j) and the parent cell (m, n) that it covers.
    using CellVisitor = std::function<void(int i, int j, int m, int n)>;

    void SetType(int type, int subType);
    /// Sizes in hundredths. Drops the earlier occupancy. Refuses, keeping the old grid, a negative size or a cell
    /// that is not larger than 0.
    void SetSize(engine::Vector2 size, engine::Vector2 cellSize);
    /// Builds the line grid, once.
    void InitGrid();
    /// Takes effect on the next frame, so that only the last of a frame's requests counts.
    void ShowGrid(bool show);
    /// A picture shown in place of the lines; set it before `SetSize`.
    void SetSpecialGridObj(engine::Handle<engine::GameObject> obj) { m_specialGridObj = obj; }

    /// Walks the child's cells, telling each that lies on the parent's grid to `callback` and each that does not to
    /// `outCallback`. Without `outCallback` a column that lies off the grid as a whole is skipped. A parent that is
    /// neither a floor nor an item has no cells.
    static void GetParentIndex(engine::Handle<engine::Component> parent, const class SceneLayoutMove& child,
                               const CellVisitor& callback, const CellVisitor& outCallback);
    static void SetUsedCells(engine::Handle<engine::Component> parent, SceneLayoutMove& child, bool isCarpet);
    static void ClearUsedCells(engine::Handle<engine::Component> parent, SceneLayoutMove& child, bool isCarpet);
    /// Marks which of the child's own cells collide with the parent's occupants, or lie off its grid. The child's own
    /// occupancy counts too, so callers clear it first.
    static void GetOverlaps(engine::Handle<engine::Component> parent, SceneLayoutMove& child, bool isCarpet);

    /// Lays the lines of a grid of `columns` by `rows` cells in the container's XY plane, from `origin` over `extent`
    /// (cm): the template serves as the first row line, copies make the rest, and the container becomes one static
    /// batch. Floors and items build their grids so.
    static void BuildGridLines(engine::Handle<engine::Transform> lineTemplate,
                               engine::Handle<engine::GameObject> container, engine::Vector2 origin,
                               engine::Vector2 extent, engine::Vector2 cellSize, int columns, int rows);

    uint64_t m_UUID = 0;
    uint64_t m_roomUUID = 0;
    int m_type = 0;
    int m_subType = 0;
    engine::Vector2 m_size;
    engine::Vector2 m_cellSize;
    int m_column = 0;
    int m_row = 0;
    SceneLayoutCells m_cells;
    engine::Handle<engine::GameObject> m_gridObj;
    engine::Handle<engine::Transform> m_gridLine;

protected:
    void Start() override { ShowGrid(false); }

private:
    engine::Routine ApplyGridShow();
    void ApplyGridVisibility();

    bool m_isInitGrid = false;
    bool m_showGrid = false;
    engine::RoutineHandle m_gridShowRoutine;
    engine::Handle<engine::GameObject> m_specialGridObj;
};

/// Scene units from hundredths, and back.
inline constexpr float kUnitsPerHundredth = 0.01f;
inline constexpr float kHundredthsPerUnit = 100;

}  // namespace SceneLayout
