/*
 * Places one piece of furniture on a floor or on top of another item, snapped to the floor's grid.
 * The anchor, a footprint corner that turns with the item, is the common currency: SetPos, GetPos
 * and the cell operations use it, while the transform sits at the footprint's centre. Setup runs
 * SetParent, SetSize, SetRotate, then SetPos, as each relies on the ones before. During a drag,
 * UpdateParent changes the surface, SetPosByHit snaps and refreshes the collision marks, and Save
 * commits the place or ResetToOrigin returns to the last one.
 */
#include "world/features/layout/SceneLayoutMove.h"

#include <algorithm>
#include <cmath>

#include "camera/navigation/RNWAPI.h"
#include "core/Debugger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "world/features/layout/SceneLayoutFloor.h"
#include "world/features/layout/SceneLayoutMoveMgr.h"

using namespace engine;

namespace SceneLayout {
namespace {

constexpr float kQuarterTurn = 90;
/// Half the height of the box that a saved item cuts out of the navigation map.
constexpr float kObstacleHalfHeight = 0.5f;

// The messages say, in order: the parent can only be a floor or an item; set the parent first; the
// parent is null.
const char* const kWrongParent = "parent 只能是 SceneLayoutFloor 和 SceneLayoutMove";
const char* const kNoParentYet = "请先设置Parent！";
const char* const kNoParent = "Parent为空！";

/// The nearest integer, halves to even.
int Nearest(float value) {
    // So 2.5 gives 2 and 3.5 gives 4: an item exactly between two grid lines goes to the even one.
    return Mathf::RoundToInt(value);
}

/// Clamps as the snapping wants it: the low end wins when the range is empty.
float Clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}

// Expects -3 to 3, the range that a remainder by 4 leaves; -1, a quarter turn back, becomes 3.
int Positive(int rotation) {
    return rotation < 0 ? rotation + 4 : rotation;
}

}  // namespace

void SceneLayoutMove::SetType(int type, int subType) {
    m_type = type;
    m_subType = subType;
}

bool SceneLayoutMove::ParentIsFloor() const {
    return m_parent && m_parent->As<SceneLayoutFloor>();
}

bool SceneLayoutMove::ParentIsMove() const {
    return m_parent && m_parent->As<SceneLayoutMove>();
}

// An item on top of another still uses the cells of the floor under the stack, so that one grid
// spacing holds for all of them. Without a floor the size is zero, and callers test for that
// before dividing.
Vector2 SceneLayoutMove::CellSize() const {
    return m_floor ? m_floor->m_cellSize : Vector2::Zero();
}

Vector3 SceneLayoutMove::ParentItemSize() const {
    const auto* item = m_parent ? m_parent->As<SceneLayoutMove>() : nullptr;
    return item ? item->m_size : Vector3::Zero();
}

// The rotation relative to the floor: a rotation of 2 on an item whose own total is 3 gives 5 % 4
// = 1. Directly on a floor the two are equal.
int SceneLayoutMove::TotalRotationFrom(int rotation) const {
    const auto* item = m_parent ? m_parent->As<SceneLayoutMove>() : nullptr;
    return item ? (rotation + item->m_totalRotationNum) % 4 : rotation;
}

// The anchor is the corner where child cell (0, 0) begins, so the way to the centre turns with the
// item, in step with the cell walk of SceneLayoutFloor. For an item 100 wide and 50 deep anchored
// at (200, 100), the centre is (250, 125) unturned and (225, 50) at turn 1, where the width runs
// down.
Vector2 SceneLayoutMove::CentreOf(Vector2 anchor) const {
    const float w = m_size.x / 2;
    const float d = m_size.z / 2;
    switch (Positive(m_rotationNum)) {
        case 0:
            return {anchor.x + w, anchor.y + d};
        case 1:
            return {anchor.x + d, anchor.y - w};
        case 2:
            return {anchor.x - w, anchor.y - d};
        default:
            return {anchor.x - d, anchor.y + w};
    }
}

// The exact inverse of CentreOf; a change to a case in one needs the same change in the other.
Vector2 SceneLayoutMove::AnchorOf(Vector2 centre) const {
    const float w = m_size.x / 2;
    const float d = m_size.z / 2;
    switch (Positive(m_rotationNum)) {
        case 0:
            return {centre.x - w, centre.y - d};
        case 1:
            return {centre.x - d, centre.y + w};
        case 2:
            return {centre.x + w, centre.y + d};
        default:
            return {centre.x + d, centre.y - w};
    }
}

void SceneLayoutMove::SetParent(Handle<Component> parent) {
    // Setting the same parent again does nothing, not even reset the pose; ResetToOrigin clears
    // m_parent first for that reason.
    if (!parent || parent == m_parent) {
        return;
    }
    auto* floor = parent->As<SceneLayoutFloor>();
    auto* item = parent->As<SceneLayoutMove>();
    if (!floor && !item) {
        Debugger::LogError(kWrongParent);
        return;
    }
    Transform& transform = *GetTransform();
    if (transform.Parent() != parent->GetTransform()) {
        transform.SetParent(parent->GetTransform());
    }
    m_parent = parent;
    m_originParent = parent;
    if (floor) {
        m_floor = floor;
        const Transform& under = *floor->GetTransform();
        // Stands the item on the floor: turning the floor's forward onto its up sends the item's
        // own up to the floor's backward side. The item's X then runs along the floor's X and its
        // Z along the floor's Y. Any earlier turn is lost, so SetRotate has to follow.
        transform.SetRotation(Quaternion::FromToRotation(under.Forward(), under.Up()) * under.Rotation());
    } else {
        m_floor = item->m_floor;
        transform.SetLocalRotation(Quaternion::Identity());
    }
}

// The item counts as its own child, which lets a caller rule out placing it on itself. The walk
// goes up through the carrying items until the parent is a floor or is missing, and then compares
// the floor.
bool SceneLayoutMove::IsChildOf(Handle<Component> target) const {
    if (target == this) {
        return true;
    }
    if (!m_parent) {
        return false;
    }
    if (m_parent->As<SceneLayoutFloor>()) {
        return m_parent == target;
    }
    for (auto* item = m_parent->As<SceneLayoutMove>(); item;) {
        if (target == item) {
            return true;
        }
        if (!item->m_parent) {
            break;
        }
        item = item->m_parent->As<SceneLayoutMove>();
    }
    return m_floor == target;
}

void SceneLayoutMove::SetRotate(int n) {
    if (!m_parent) {
        Debugger::LogError(kNoParentYet);
        return;
    }
    m_rotationNum = n % 4;
    m_originRotation = m_rotationNum;
    // Turns on from the present pose, so it expects the unturned one that SetParent leaves; a
    // second call would add its angle to the first.
    GetTransform()->Rotate(Vector3::Up(), static_cast<float>(m_rotationNum) * kQuarterTurn);
    m_totalRotationNum = TotalRotationFrom(m_rotationNum);
}

void SceneLayoutMove::Rotate(int step) {
    // A full turn changes nothing, so it is left out before the snapping is run again.
    if (step % 4 == 0) {
        return;
    }
    m_rotationNum = (m_rotationNum + step) % 4;
    GetTransform()->Rotate(Vector3::Up(), static_cast<float>(step % 4) * kQuarterTurn);
    m_totalRotationNum = (m_totalRotationNum + step) % 4;
    // A quarter turn swaps width and depth on the floor, so the footprint may now miss the grid
    // lines or stick out over the edge; snapping again corrects both position and anchor.
    UpdatePos();
}

void SceneLayoutMove::SetSize(Vector3 size) {
    // Negated as a whole so that NaN, for which comparisons are false, is refused as well.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
        !std::isfinite(size.z)) {
        Debugger::LogError(
            "SceneLayoutMove {0}: an item needs a size of 0 or more, not ({1}, {2}, {3}); the old grid stays.",
            GetGameObject()->Name(), size.x, size.y, size.z);
        return;
    }
    m_size = size;
    if (const Handle<BoxCollider> box = GetComponent<BoxCollider>()) {
        box->SetSize(size * kUnitsPerHundredth);
        // The pivot is at the centre of the item's base, so the box is raised by half its height.
        box->SetCenter({0, size.y * 0.5f * kUnitsPerHundredth, 0});
    }
    // The size and the collider are already set here; without a parent there is no cell size, so
    // the cells are left as they were.
    if (!m_parent) {
        Debugger::LogError(kNoParentYet);
        return;
    }
    // A floor without cells of positive size gives the item none, so that it places nothing.
    const Vector2 cell = CellSize();
    // Columns run along the item's X and rows along its Z: 150 by 100 with cells of 50 gives 3
    // columns and 2 rows. Assigning the cells drops occupants and blocked cells, so SetPlacement
    // comes after this.
    m_column = cell.x > 0 ? Mathf::FloorToInt(size.x / cell.x) : 0;
    m_row = cell.y > 0 ? Mathf::FloorToInt(size.z / cell.y) : 0;
    m_cells.assign(m_column, std::vector<std::optional<SceneLayoutCell>>(m_row));
    InitGrid();
}

void SceneLayoutMove::InitGrid() {
    if (m_specialGridObj || m_isInitGrid || !m_gridLine || !m_gridObj) {
        return;
    }
    m_isInitGrid = true;
    // The grid lies on the top face, its origin at the footprint's corner.
    m_gridObj->GetTransform()->SetLocalPosition({0, m_size.y * kUnitsPerHundredth, 0});
    SceneLayoutFloor::BuildGridLines(m_gridLine, m_gridObj, {-m_size.x / 2, -m_size.z / 2}, {m_size.x, m_size.z},
                                     CellSize(), m_column, m_row);
}

// Acts at once, unlike the floor's version, which waits for the next frame. With a special picture
// the line grid stays off.
void SceneLayoutMove::ShowGrid(bool show) {
    if (m_gridObj && m_gridObj->ActiveSelf() != show) {
        m_gridObj->SetActive(show && !m_specialGridObj);
    }
    if (m_specialGridObj && m_specialGridObj->ActiveSelf() != show) {
        m_specialGridObj->SetActive(show);
    }
}

void SceneLayoutMove::SetPos(Vector2 pos) {
    if (!m_parent) {
        Debugger::LogError(kNoParentYet);
        return;
    }
    // This also becomes the place that ResetToOrigin returns to, as Save would record it.
    m_originPos = pos;
    const Vector2 cell = CellSize();
    if (cell.x > 0 && cell.y > 0) {
        // The index is the grid line nearest to the anchor, while the transform below takes the
        // position as given, without snapping.
        m_indexX = Nearest(pos.x / cell.x);
        m_indexY = Nearest(pos.y / cell.y);
    }
    const Vector2 centre = CentreOf(pos);
    if (ParentIsFloor()) {
        GetTransform()->SetLocalPosition(Vector3(centre.x, centre.y, 0) * kUnitsPerHundredth);
        return;
    }
    const Vector3 under = ParentItemSize();
    // The carrying item's pivot is at its footprint's centre, so half its size is taken off and
    // its height added. An unturned 50 by 50 item at anchor (0, 0) on one of 200 by 100 and 40
    // high has its centre at (25, 25) and lands at (-75, 40, -25) hundredths.
    GetTransform()->SetLocalPosition(Vector3(centre.x - under.x / 2, under.y, centre.y - under.z / 2) *
                                     kUnitsPerHundredth);
}

Vector2 SceneLayoutMove::GetPos() const {
    if (!m_parent) {
        Debugger::LogError(kNoParent);
        return Vector2::Zero();
    }
    const Vector3 local = GetTransform()->LocalPosition();
    if (ParentIsFloor()) {
        return AnchorOf(Vector2(local.x, local.y) * kHundredthsPerUnit);
    }
    const Vector3 under = ParentItemSize();
    // On an item the coordinates may have gone through world space and back in SetPosByHit;
    // rounding to whole hundredths takes out the noise.
    return AnchorOf({static_cast<float>(Nearest(local.x * kHundredthsPerUnit)) + under.x / 2,
                     static_cast<float>(Nearest(local.z * kHundredthsPerUnit)) + under.z / 2});
}

void SceneLayoutMove::SetPosByHit(const Vector3& hitPoint) {
    if (!m_parent || !m_floor) {
        Debugger::LogError(kNoParent);
        return;
    }
    const SceneLayoutFloor& floor = *m_floor;
    // Snapping is done in the floor's coordinates even for an item on another, so that whole
    // stacks line up with the same grid. The distance from the floor, local Z, is not used.
    const Vector3 local = floor.GetTransform()->InverseTransformPoint(hitPoint) * kHundredthsPerUnit;
    const float cx = floor.m_cellSize.x;
    const float cy = floor.m_cellSize.y;
    if (!(cx > 0 && cy > 0)) {
        return;
    }
    const float fw = floor.m_size.x;
    const float fh = floor.m_size.y;
    const float w = m_size.x;
    const float d = m_size.z;
    const auto snapX = [&](float edge) { return static_cast<float>(Nearest(edge / cx)) * cx; };
    const auto snapY = [&](float edge) { return static_cast<float>(Nearest(edge / cy)) * cy; };
    Vector2 centre;
    // The total rotation gives the footprint's direction on the floor. The anchor's edges are
    // snapped, not the centre, then kept on the floor. Unturned, with cells of 50, a width of 100
    // and a hit at x 130, the edge at 80 goes to 100 and the centre to 150; a hit at 20 puts the
    // edge at -50, which is held at 0, so the centre is 50.
    switch (Positive(m_totalRotationNum)) {
        case 0:
            centre = {Clamp(snapX(local.x - w / 2), 0, fw - w) + w / 2,
                      Clamp(snapY(local.y - d / 2), 0, fh - d) + d / 2};
            break;
        case 1:
            centre = {Clamp(snapX(local.x - d / 2), 0, fw - d) + d / 2, Clamp(snapY(local.y + w / 2), w, fh) - w / 2};
            break;
        case 2:
            centre = {Clamp(snapX(local.x + w / 2), w, fw) - w / 2, Clamp(snapY(local.y + d / 2), d, fh) - d / 2};
            break;
        default:
            centre = {Clamp(snapX(local.x + d / 2), d, fw) - d / 2, Clamp(snapY(local.y - w / 2), 0, fh - w) + w / 2};
            break;
    }
    const Vector3 onFloor = Vector3(centre.x, centre.y, 0) * kUnitsPerHundredth;
    if (ParentIsFloor()) {
        GetTransform()->SetLocalPosition(onFloor);
    } else {
        // The snapped point goes through world space into the carrying item's frame, where the
        // height is replaced by that of its top face.
        const Vector3 world = floor.GetTransform()->TransformPoint(onFloor);
        const Vector3 inParent = m_parent->GetTransform()->InverseTransformPoint(world);
        GetTransform()->SetLocalPosition({inParent.x, ParentItemSize().y * kUnitsPerHundredth, inParent.z});
    }

    // Read back through GetPos because the index counts cells of the direct parent, which may be
    // an item, and not those of the floor.
    const Vector2 anchor = GetPos();
    const int indexX = Nearest(anchor.x / cx);
    const int indexY = Nearest(anchor.y / cy);
    // Collisions can differ only with a new cell or a new surface, so small pointer moves inside
    // one cell cost no fresh test. The parent flag is needed because the same index on another
    // surface means other cells.
    if (m_parentChanged || indexX != m_indexX || indexY != m_indexY) {
        m_indexX = indexX;
        m_indexY = indexY;
        GetOverlaps();
        ShowBlocks();
    }
    m_parentChanged = false;
}

// Only the position's place along the floor matters to the snapping, so an item high up in a stack
// can pass its own position.
void SceneLayoutMove::UpdatePos() {
    SetPosByHit(GetTransform()->Position());
}

void SceneLayoutMove::UpdateParent(Handle<SceneLayoutFloor> floor, Handle<SceneLayoutMove> item) {
    Transform& transform = *GetTransform();
    if (floor && floor != m_floor) {
        if (m_floor) {
            // Tips the item from the old floor's plane into the new one's, as from floor to wall,
            // before its heading is read below.
            transform.SetRotation(
                Quaternion::FromToRotation(m_floor->GetTransform()->Forward(), floor->GetTransform()->Forward()) *
                transform.Rotation());
        }
        m_floor = floor;
    }
    const Handle<Component> parent = item ? Handle<Component>(item) : Handle<Component>(floor);
    if (!parent || parent == m_parent) {
        return;
    }
    transform.SetParent(parent->GetTransform());
    // m_originParent is left alone, unlike in SetParent, so that ResetToOrigin can still return
    // the item to where the drag began.
    m_parent = parent;
    m_parentChanged = true;

    const Transform& under = *parent->GetTransform();
    const Vector3 right = transform.Right();
    const Vector3 parentRight = under.Right();
    // The angle between the two right axes is unsigned, 0 to 180: below 45 counts as no turn, from
    // 135 as a half turn, and between them as a quarter turn whose side the cross product decides.
    const float angle = Vector3::Angle(right, parentRight);
    if (angle < 45) {
        m_rotationNum = 0;
    } else if (angle >= 135) {
        m_rotationNum = 2;
    } else {
        const Vector3 axis = Vector3::Cross(right, parentRight);
        if (item) {
            // A quarter turn about up carries the right axis so that the cross product points
            // down, hence 1 for a negative result. On a floor the item's up is the floor's
            // backward side, so the same test against forward gives the opposite signs.
            m_rotationNum = Vector3::Dot(axis, under.Up()) > 0 ? 3 : 1;
        } else {
            m_rotationNum = Vector3::Dot(axis, under.Forward()) > 0 ? 1 : 3;
        }
    }
    m_totalRotationNum = TotalRotationFrom(m_rotationNum);
}

void SceneLayoutMove::SetUsedCells() {
    if (!m_parent) {
        Debugger::LogError(kNoParentYet);
        return;
    }
    SceneLayoutFloor::SetUsedCells(m_parent, *this, m_isCarpet);
}

// The layer follows m_isCarpet as it is now; changing the flag between taking and clearing would
// leave the old layer occupied.
void SceneLayoutMove::ClearUsedCells() {
    if (!m_parent) {
        Debugger::LogError(kNoParent);
        return;
    }
    SceneLayoutFloor::ClearUsedCells(m_parent, *this, m_isCarpet);
}

void SceneLayoutMove::GetOverlaps() {
    if (!m_parent) {
        Debugger::LogError(kNoParent);
        return;
    }
    SceneLayoutFloor::GetOverlaps(m_parent, *this, m_isCarpet);
}

// Reports the marks left by the last GetOverlaps and tests nothing itself, so the marks must be
// fresh when this is asked.
bool SceneLayoutMove::HaveOverlaps() const {
    for (const auto& column : m_cells) {
        for (const auto& cell : column) {
            if (cell && cell->isOverlap) {
                return true;
            }
        }
    }
    return false;
}

void SceneLayoutMove::SetPlacement(const std::vector<std::vector<int>>& matrix) {
    if (m_column == 0 || m_row == 0) {
        Debugger::LogError("请先设置size！");
        return;
    }
    // The whole matrix is checked before a cell is touched, so a wrong shape changes nothing.
    const bool fits = matrix.size() == static_cast<size_t>(m_row) && std::ranges::all_of(matrix, [&](const auto& row) {
                          return row.size() == static_cast<size_t>(m_column);
                      });
    if (!fits) {
        Debugger::LogError("区域大小与自身大小不一致！");
        return;
    }
    for (int r = 0; r < m_row; ++r) {
        for (int j = 0; j < m_column; ++j) {
            if (matrix[r][j] == 0) {
                // The matrix lists rows from the far side, the grid from the near side: with 3
                // rows, a 0 at row 0, column 1 blocks cell (1, 2). Other numbers leave a cell as
                // it was, so a second matrix adds blocks and lifts none.
                auto& slot = m_cells[j][m_row - 1 - r];
                if (!slot) {
                    slot.emplace();
                }
                // Both flags are needed: the collision test looks at used first and only then at
                // usedByConfig.
                slot->used = true;
                slot->usedByConfig = true;
            }
        }
    }
}

void SceneLayoutMove::Save() {
    // A colliding item is not saved and keeps its earlier origin; the caller gets no result and
    // can ask HaveOverlaps.
    if (HaveOverlaps()) {
        return;
    }
    m_originParent = m_parent;
    m_originRotation = m_rotationNum;
    m_originPos = GetPos();
    SetUsedCells();
    // The old box goes first, because adding a new one puts its reference into m_obstacleRef and
    // the old one could no longer be removed.
    RemoveDynamicObstacle(m_recastMapId);
    AddBoxObstacle(m_recastMapId);
}

void SceneLayoutMove::ResetToOrigin() {
    // Cleared so that SetParent does not return early when the parent is unchanged; its reset of
    // the rotation is what SetRotate builds on. SetPos comes after the rotation, which it needs to
    // find the centre from the anchor.
    m_parent = {};
    SetParent(m_originParent);
    SetRotate(m_originRotation);
    SetPos(m_originPos);
    SetUsedCells();
}

void SceneLayoutMove::AddBoxObstacle(int mapId) {
    if (mapId == 0 || m_isCarpet) {
        return;
    }
    if (!m_parent) {
        Debugger::LogError(kNoParentYet);
        return;
    }
    const auto* floor = m_parent->As<SceneLayoutFloor>();
    // Only items directly on a floor of type 0 are cut out of the map; those on other items or on
    // other floor types add nothing.
    if (!floor || floor->m_type != 0) {
        return;
    }
    const float w = m_size.x / 2;
    const float d = m_size.z / 2;
    Vector3 first;
    Vector3 second;
    // Picks the two opposite corners that, after the item's turn, are the low and the high one
    // along both floor axes. At turn 1 the local corner (w, -d) lands at (-d, -w), which is the
    // low one.
    switch (Positive(m_rotationNum)) {
        case 0:
            first = {-w, 0, -d};
            second = {w, 0, d};
            break;
        case 1:
            first = {w, 0, -d};
            second = {-w, 0, d};
            break;
        case 2:
            first = {w, 0, d};
            second = {-w, 0, -d};
            break;
        default:
            first = {-w, 0, d};
            second = {w, 0, -d};
            break;
    }
    const Vector3 low = GetTransform()->TransformPoint(first * kUnitsPerHundredth);
    const Vector3 high = GetTransform()->TransformPoint(second * kUnitsPerHundredth);
    // The box reaches half a unit below and above the item's base, whatever the item's height.
    RecastNavWrapper::RNWAPI::AddBoxObstacle(mapId, {low.x, low.y - kObstacleHalfHeight, low.z},
                                             {high.x, high.y + kObstacleHalfHeight, high.z}, m_obstacleRef);
    m_recastMapId = mapId;
}

void SceneLayoutMove::RemoveDynamicObstacle(int mapId) {
    // A reference of 0 means no obstacle, so a repeated call does nothing. The map has to be the
    // one to which the box was added.
    if (m_obstacleRef != 0) {
        RecastNavWrapper::RNWAPI::RemoveDynamicObstacle(mapId, m_obstacleRef);
    }
    m_obstacleRef = 0;
}

void SceneLayoutMove::InitBlocks() {
    const Handle<SceneLayoutMoveMgr> manager = SceneLayoutMoveMgr::Instance();
    auto& red = manager->redBlockObjs;
    auto& green = manager->greenBlockObjs;
    // The first block of each colour serves as the template for copies, so nothing can be laid out
    // without both.
    if (red.empty() || green.empty() || !red[0] || !green[0]) {
        return;
    }
    const size_t count = static_cast<size_t>(m_column) * static_cast<size_t>(m_row);
    // The lists belong to the manager and are shared: they grow to one red and one green block a
    // cell and never shrink here. Blocks beyond this item's count are moved out of sight, since a
    // larger item may have used them before.
    for (auto* list : {&red, &green}) {
        while (list->size() < count) {
            list->push_back(Instantiate((*list)[0]));
        }
        for (size_t index = count; index < list->size(); ++index) {
            if ((*list)[index]) {
                (*list)[index]->SetPosition({0, kHiddenDepth, 0});
            }
        }
    }
    if (!m_blockParent) {
        const Handle<GameObject> holder = GameObject::Create("BlockParent");
        holder->GetTransform()->SetParent(GetTransform(), false);
        m_blockParent = holder->GetTransform();
    }
    const Vector2 cell = CellSize();
    for (int i = 0; i < m_column; ++i) {
        for (int j = 0; j < m_row; ++j) {
            // ShowBlocks uses the same order, so the two must change together: with 2 rows, cell
            // (1, 1) has block 1 + 1 * 2 = 3.
            const size_t index = static_cast<size_t>(j) + static_cast<size_t>(i) * static_cast<size_t>(m_row);
            for (const Handle<Transform> block : {red[index], green[index]}) {
                if (!block) {
                    continue;
                }
                block->SetParent(m_blockParent);
                // Centres each block on its cell, measured from the footprint's centre: with cells
                // of 50 and a width of 150, the first column lies at 25 - 75 = -50 and the last at
                // 50. Blocks start hidden until ShowBlocks raises one of each pair.
                block->SetLocalPosition(
                    {(cell.x / 2 - m_size.x / 2 + cell.x * static_cast<float>(i)) * kUnitsPerHundredth, kHiddenDepth,
                     (cell.y / 2 - m_size.z / 2 + cell.y * static_cast<float>(j)) * kUnitsPerHundredth});
                block->SetLocalRotation(Quaternion::Identity());
                block->SetLocalScale({cell.x * kUnitsPerHundredth, 1, cell.y * kUnitsPerHundredth});
            }
        }
    }
}

void SceneLayoutMove::ShowBlocks() {
    const Handle<SceneLayoutMoveMgr> manager = SceneLayoutMoveMgr::Instance();
    const auto& red = manager->redBlockObjs;
    const auto& green = manager->greenBlockObjs;
    const size_t count = static_cast<size_t>(m_column) * static_cast<size_t>(m_row);
    // Too few blocks means that InitBlocks has not prepared them for this size, so nothing is
    // shown.
    if (red.size() < count || green.size() < count) {
        return;
    }
    for (int i = 0; i < m_column; ++i) {
        for (int j = 0; j < m_row; ++j) {
            const size_t index = static_cast<size_t>(j) + static_cast<size_t>(i) * static_cast<size_t>(m_row);
            const auto& cell = m_cells[i][j];
            const bool overlaps = cell && cell->isOverlap;
            const auto place = [](Handle<Transform> block, float y) {
                if (block) {
                    const Vector3 local = block->LocalPosition();
                    block->SetLocalPosition({local.x, y, local.z});
                }
            };
            // Colours are swapped by height alone: the red block comes up to 0 where the cell
            // collides and the green one goes down, and the other way round where it is free.
            place(red[index], overlaps ? 0 : kHiddenDepth);
            place(green[index], overlaps ? kHiddenDepth : 0);
        }
    }
}

void SceneLayoutMove::RecycleBlock() {
    if (!m_blockParent) {
        return;
    }
    const Handle<Transform> pool = SceneLayoutMoveMgr::Instance()->BlockPool();
    // Copied first, because giving a block a new parent changes the list of children being walked.
    std::vector<Handle<Transform>> children(m_blockParent->Children().begin(), m_blockParent->Children().end());
    for (const Handle<Transform> child : children) {
        child->SetPosition({0, kHiddenDepth, 0});
        // The blocks stay in the manager's lists, so the next InitBlocks can take them from the
        // pool for another item.
        child->SetParent(pool);
    }
}

void SceneLayoutMove::SetBlockActive(bool active) {
    // Switches the holder as a whole, so the blocks keep the heights that ShowBlocks gave them.
    if (m_blockParent) {
        m_blockParent->GetGameObject()->SetActive(active);
    }
}

void SceneLayoutMove::Describe(ClassBuilder<SceneLayoutMove>& type) {
    using Self = SceneLayoutMove;
    // The names are plain strings and do not follow a renamed member, so a rename in C++ leaves
    // the registered name unchanged until it is edited here.
    type.Field("m_UUID", &Self::m_UUID, Scripted)
        .Field("m_itemUUID", &Self::m_itemUUID, Scripted)
        .Field("m_itemID", &Self::m_itemID, Scripted)
        .Field("m_type", &Self::m_type, Scripted)
        .Field("m_subType", &Self::m_subType, Scripted)
        .Field("m_canMove", &Self::m_canMove, Saved | Scripted)
        .Field("m_isTemp", &Self::m_isTemp, Scripted)
        .Field("m_isCarpet", &Self::m_isCarpet, Saved | Scripted)
        .Field("m_distance", &Self::m_distance, ByName)
        .Field("m_parent", &Self::m_parent, ByName)
        .Field("m_parentChanged", &Self::m_parentChanged, ByName)
        .Field("m_floor", &Self::m_floor, ByName)
        .Field("m_size", &Self::m_size, ByName)
        .Field("m_rotationNum", &Self::m_rotationNum, ByName)
        .Field("m_totalRotationNum", &Self::m_totalRotationNum, ByName)
        .Field("m_column", &Self::m_column, ByName)
        .Field("m_row", &Self::m_row, ByName)
        .Field("m_indexX", &Self::m_indexX, ByName)
        .Field("m_indexY", &Self::m_indexY, ByName)
        .Field("m_cells", &Self::m_cells, ByName)
        .Field("m_recastMapId", &Self::m_recastMapId, Scripted)
        .Field("m_obstacleRef", &Self::m_obstacleRef, ByName)
        .Field("m_originParent", &Self::m_originParent, ByName)
        .Field("m_originRotation", &Self::m_originRotation, ByName)
        .Field("m_originPos", &Self::m_originPos, ByName)
        .Field("m_blockParent", &Self::m_blockParent, ByName)
        .Field("m_gridObj", &Self::m_gridObj, Saved)
        .Field("m_gridLine", &Self::m_gridLine, Saved)
        .Field("m_isInitGrid", &Self::m_isInitGrid, ByName)
        .Field("m_specialGridObj", &Self::m_specialGridObj, ByName)
        .Method("SetType", &Self::SetType, Scripted)
        .Method("SetParent", &Self::SetParent, Scripted)
        .Method("GetParent", &Self::GetParent, Scripted)
        .Method("ParentIsFloor", &Self::ParentIsFloor, Scripted)
        .Method("ParentIsMove", &Self::ParentIsMove, Scripted)
        .Method("IsChildOf", &Self::IsChildOf, Scripted)
        .Method("SetRotate", &Self::SetRotate, Scripted)
        .Method("GetRotate", &Self::GetRotate, Scripted)
        .Method("Rotate", &Self::Rotate, Scripted)
        .Method("RotateY", &Self::RotateY, ByName)
        .Method("SetSize", &Self::SetSize, Scripted)
        .Method("SetPos", &Self::SetPos, Scripted)
        .Method("GetPos", &Self::GetPos, Scripted)
        .Method("SetPosByHit", &Self::SetPosByHit, ByName)
        .Method("UpdatePos", &Self::UpdatePos, ByName)
        .Method("UpdateParent", &Self::UpdateParent, ByName)
        .Method("SetUsedCells", &Self::SetUsedCells, Scripted)
        .Method("ClearUsedCells", &Self::ClearUsedCells, Scripted)
        .Method("SetPlacement", &Self::SetPlacement, Scripted)
        .Method("GetOverlaps", &Self::GetOverlaps, Scripted)
        .Method("HaveOverlaps", &Self::HaveOverlaps, Scripted)
        .Method("Save", &Self::Save, Scripted)
        .Method("ResetToOrigin", &Self::ResetToOrigin, Scripted)
        .Method("AddBoxObstacle", &Self::AddBoxObstacle, Scripted)
        .Method("RemoveDynamicObstacle", &Self::RemoveDynamicObstacle, Scripted)
        .Method("InitBlocks", &Self::InitBlocks, Scripted)
        .Method("ShowBlocks", &Self::ShowBlocks, Scripted)
        .Method("RecycleBlock", &Self::RecycleBlock, Scripted)
        .Method("SetBlockActive", &Self::SetBlockActive, Scripted)
        .Method("InitGrid", &Self::InitGrid, ByName)
        .Method("ShowGrid", &Self::ShowGrid, Scripted)
        .Method("SetSpecialGridObj", &Self::SetSpecialGridObj, Scripted);
}

}  // namespace SceneLayout
