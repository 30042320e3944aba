/*
 * Measures and fills a grid of equal cells. `Capacity` decides how many columns or rows there are,
 * and `Length` turns such a number into a distance; both the measuring and the arranging are built
 * on these two. The horizontal pass only sets the children's widths, and the vertical pass places
 * them on both axes, when the group's width and height are both known.
 */
#include "engine/canvas/layout/GridLayoutGroup.h"

#include <algorithm>

namespace engine {
namespace {

/// Lets a cell in that misses only by rounding.
constexpr float kFitTolerance = 0.001f;

// Rounds up, so that a last line that is partly filled counts: 7 cells at 3 per line need 3 lines.
int LinesFor(int cells, int cellsPerLine) {
    return Mathf::CeilToInt(static_cast<double>(cells) / cellsPerLine);
}

}  // namespace

// The -1 leaves the flexible size without an opinion. A flexible grid asks for at least one column
// and prefers the rounded-up square root of the count: 3 columns for 7 children.
LayoutSizes GridLayoutGroup::Measure(int axis) {
    const int count = static_cast<int>(Children().size());
    if (m_constraint != Constraint::Flexible) {
        const float length = Length(axis, Capacity(axis, count));
        return {length, length, -1};
    }
    if (axis == 0) {
        // Left to itself it would be square.
        return {Length(0, 1), Length(0, std::max(1, Mathf::CeilToInt(Mathf::Sqrt(count)))), -1};
    }
    // This reads the group's width through `Capacity`, so the horizontal pass must have set it
    // before.
    const float height = Length(1, LinesFor(count, Capacity(0, count)));
    return {height, height, -1};
}

void GridLayoutGroup::Arrange(int axis) {
    const std::vector<RectTransform*> children = Children();
    if (axis == 0) {
        // Their places may depend on the height, which is settled later; their heights on their widths.
        for (RectTransform* child : children) {
            child->SetSizeWithCurrentAnchors(Axis::Horizontal, m_cellSize.x);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    const int first = m_startAxis == Axis::Horizontal ? 0 : 1;
    // The limit to `count` lets a single short line be aligned by the cells it really has: 3
    // children with room for 5 form a line of 3. The lower limit of 1 keeps the divisions below
    // valid when there are no children.
    const int perLine = std::max(1, std::min(Capacity(first, count), count));
    const std::array<bool, 2> isMirrored = {m_startCorner == Corner::UpperRight || m_startCorner == Corner::LowerRight,
                                            m_startCorner == Corner::LowerLeft || m_startCorner == Corner::LowerRight};
    for (const int along : {0, 1}) {
        const int cells = along == first ? perLine : LinesFor(count, perLine);
        const float start = AlignedStart(along, Length(along, cells));
        for (int i = 0; i < count; ++i) {
            const int index = along == first ? i % perLine : i / perLine;
            // Mirroring counts from the far end: of 3 cells, index 0 takes cell 2.
            const int cell = isMirrored[along] ? cells - 1 - index : index;
            Place(*children[i], along, start + cell * (m_cellSize + m_spacing)[along], m_cellSize[along]);
        }
    }
}

int GridLayoutGroup::Capacity(int axis, int childCount) const {
    if (m_constraint != Constraint::Flexible) {
        const int fixedAxis = m_constraint == Constraint::FixedColumnCount ? 0 : 1;
        return axis == fixedAxis ? m_constraintCount : LinesFor(childCount, m_constraintCount);
    }
    // A line of n cells has only n - 1 gaps, so one spacing is added to the room before dividing.
    // Room for 320 with cells of 100 and a spacing of 10 gives 330 / 110 = 3. When the pitch is
    // not positive, more cells take no more room, so all children go in one line.
    const float pitch = m_cellSize[axis] + m_spacing[axis];
    return std::max(1,
                    pitch > 0 ? Mathf::FloorToInt((Room(axis) + m_spacing[axis] + kFitTolerance) / pitch) : childCount);
}

float GridLayoutGroup::Length(int axis, int cells) const {
    // Without the test, no cells would give minus one spacing.
    return cells > 0 ? cells * m_cellSize[axis] + (cells - 1) * m_spacing[axis] : 0;
}

void GridLayoutGroup::Describe(ClassBuilder<GridLayoutGroup>& type) {
    BRASK_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);
    BRASK_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount);
    using Self = GridLayoutGroup;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Property("cellSize", &Self::CellSize, &Self::SetCellSize, kOpen)
        .Property("spacing", &Self::Spacing, &Self::SetSpacing, kOpen)
        .Property("startCorner", &Self::StartCorner, &Self::SetStartCorner, kOpen)
        .Property("startAxis", &Self::StartAxis, &Self::SetStartAxis, kOpen)
        .Property("constraint", &Self::GetConstraint, &Self::SetConstraint, kOpen)
        .Property("constraintCount", &Self::ConstraintCount, &Self::SetConstraintCount, kOpen);
}

}  // namespace engine
