#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "world/features/layout/SceneLayoutCell.h"

namespace SceneLayout {

class SceneLayoutFloor;

/// One piece of furniture: it stands on a floor or on another item, turns in quarter-turns, snaps to its floor's
/// cells while dragged, shows a red or green block over each of its cells by whether it collides there, keeps its last
/// saved placement, and, saved straight on a floor of type 0, cuts a box out of the navigation map. Its top face has
/// a grid of its own for smaller items. Positions and sizes that scripts pass are in hundredths of a scene unit; the
/// item's origin is the centre of its base. Main thread only.
///
/// A new item is placed with `SetParent`, `SetRotate`, `SetSize`, perhaps `SetPlacement`, `SetPos` and
/// `SetUsedCells`; a move is `ClearUsedCells`, drags, then `Save` or `ResetToOrigin`.
class SceneLayoutMove : public engine::Behaviour {
    BRASK_CLASS(SceneLayoutMove, engine::Behaviour)

public:
    static constexpr int kUnplaced = INT_MIN;
    /// Where hidden blocks wait.
    static constexpr float kHiddenDepth = -10000;

    void SetType(int type, int subType);
    /// A floor or an item.
    void SetParent(engine::Handle<engine::Component> parent);
    engine::Handle<engine::Component> GetParent() const { return m_parent; }
    bool ParentIsFloor() const;
    bool ParentIsMove() const;
    /// Whether the target is this item, or lies below it in its stack (its floor included).
    bool IsChildOf(engine::Handle<engine::Component> target) const;

    void SetRotate(int n);
    int GetRotate() const { return m_rotationNum; }
    /// Turns by steps of a quarter-turn, and snaps again.
    void Rotate(int step);
    void RotateY() { Rotate(1); }

    /// Width, height and depth. Refuses a negative size, keeping the old grid.
    void SetSize(engine::Vector3 size);
    /// Places the anchor, the corner of the item's own grid, on the parent's grid.
    void SetPos(engine::Vector2 pos);
    engine::Vector2 GetPos() const;
    /// Snaps the item to its floor's cells under a world point.
    void SetPosByHit(const engine::Vector3& hitPoint);
    void UpdatePos();
    /// During a drag: the floor under the pointer, and the item to stand on, or none for the floor.
    void UpdateParent(engine::Handle<SceneLayoutFloor> floor, engine::Handle<SceneLayoutMove> item);

    void SetUsedCells();
    void ClearUsedCells();
    /// Rows of 0 and other integers, the first row the far edge: a 0 blocks that cell of the top face for good.
    void SetPlacement(const std::vector<std::vector<int>>& matrix);
    void GetOverlaps();
    bool HaveOverlaps() const;
    /// Keeps this placement, when nothing collides.
    void Save();
    void ResetToOrigin();

    void AddBoxObstacle(int mapId);
    void RemoveDynamicObstacle(int mapId);

    void InitBlocks();
    void ShowBlocks();
    void RecycleBlock();
    void SetBlockActive(bool active);

    void InitGrid();
    void ShowGrid(bool show);
    void SetSpecialGridObj(engine::Handle<engine::GameObject> obj) { m_specialGridObj = obj; }

    uint64_t m_UUID = 0;
    uint64_t m_itemUUID = 0;
    int m_itemID = 0;
    int m_type = 0;
    int m_subType = 0;
    bool m_canMove = true;
    bool m_isTemp = false;
    bool m_isCarpet = false;
    float m_distance = 0;
    engine::Handle<SceneLayoutFloor> m_floor;
    engine::Vector3 m_size;
    int m_rotationNum = 0;
    int m_totalRotationNum = 0;
    int m_column = 0;
    int m_row = 0;
    int m_indexX = kUnplaced;
    int m_indexY = kUnplaced;
    SceneLayoutCells m_cells;
    int m_recastMapId = 0;
    engine::Handle<engine::GameObject> m_gridObj;
    engine::Handle<engine::Transform> m_gridLine;

protected:
    void Start() override { ShowGrid(false); }

private:
    /// The floor's cell size, or zero without a floor.
    engine::Vector2 CellSize() const;
    /// The footprint's centre from the anchor, by the quarter-turn, and back.
    engine::Vector2 CentreOf(engine::Vector2 anchor) const;
    engine::Vector2 AnchorOf(engine::Vector2 centre) const;
    /// The parent's size when it is an item.
    engine::Vector3 ParentItemSize() const;
    int TotalRotationFrom(int rotation) const;

    engine::Handle<engine::Component> m_parent;
    bool m_parentChanged = false;
    uint32_t m_obstacleRef = 0;
    engine::Handle<engine::Component> m_originParent;
    int m_originRotation = 0;
    engine::Vector2 m_originPos;
    engine::Handle<engine::Transform> m_blockParent;
    bool m_isInitGrid = false;
    engine::Handle<engine::GameObject> m_specialGridObj;
};

}  // namespace SceneLayout
