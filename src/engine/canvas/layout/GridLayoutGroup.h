#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutGroup.h"

namespace engine {

/// Puts its children in rows and columns of equal cells.
class GridLayoutGroup : public LayoutGroup {
    BRASK_CLASS(GridLayoutGroup, LayoutGroup)

public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    using Axis = RectTransform::Axis;

    Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { Change(m_cellSize, size); }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { Change(m_spacing, spacing); }
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { Change(m_startCorner, corner); }
    /// `Horizontal` fills a row before it starts the next.
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { Change(m_startAxis, axis); }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { Change(m_constraint, constraint); }
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count) { Change(m_constraintCount, std::max(1, count)); }

protected:
    LayoutSizes Measure(int axis) override;
    void Arrange(int axis) override;

private:
    /// How many columns (axis 0) or rows the constraint, or else the room, provides for that many children.
    int Capacity(int axis, int childCount) const;
    float Length(int axis, int cells) const;

    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine
