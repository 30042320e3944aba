/*
 * Computes a rectangle and a local position from anchors, pivot, offset and size, and keeps them
 * in step with the parent. The setters store their input and end in Refresh, which derives the
 * position and m_rect, passes a changed rectangle on to the child rectangles, and then marks the
 * layout and tells the UI components. Writes to the local position run the other way, through
 * OnPositionWritten, which derives the anchored position. Since AnchorArea reads the parent's
 * m_rect, a parent has to be up to date before its children.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

int IndexOf(RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? 0 : 1;
}

void GetLocalCorners(RectTransform& transform, std::vector<Vector3>& corners) {
    const std::array<Vector3, 4> local = transform.LocalCorners();
    corners.assign(local.begin(), local.end());
}

void GetWorldCorners(RectTransform& transform, std::vector<Vector3>& corners) {
    const std::array<Vector3, 4> world = transform.WorldCorners();
    corners.assign(world.begin(), world.end());
}

Rect RectOf(RectTransform& transform) {
    return transform.GetRect();
}

}  // namespace

Vector3 RectTransform::AnchoredPosition3D() const {
    return {m_anchoredPosition.x, m_anchoredPosition.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    // Z goes first and separately: SetAnchoredPosition stops early when x and y are unchanged, and
    // a new z would then be lost.
    SetDerivedPosition({LocalPosition().x, LocalPosition().y, position.z});
    SetAnchoredPosition(position.XY());
}

Vector2 RectTransform::OffsetMin() const {
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // Both members are set before the one Refresh, so no listener sees half of the change. With
    // pivot 0.5, offsets 10 and 30 give a size of 20 and a position of 20.
    m_sizeDelta = max - min;
    m_anchoredPosition = min + Vector2::Scale(m_sizeDelta, m_pivot);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int index = IndexOf(axis);
    Vector2 delta = m_sizeDelta;
    // With a parent 200 wide and anchors at 0 and 1, a width of 150 is stored as -50.
    delta[index] = size - AnchorArea().Size()[index];
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int index = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    m_anchorMin[index] = m_anchorMax[index] = fromEnd ? 1 : 0;
    m_sizeDelta[index] = size;
    // The distance from the edge to the pivot. At the right edge, inset 10, size 40 and pivot 0.25
    // give -10 - 30 = -40, so the rectangle runs from -50 to -10 beside that edge.
    m_anchoredPosition[index] = fromEnd ? -inset - size * (1 - m_pivot[index]) : inset + size * m_pivot[index];
    Refresh();
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    return {Vector3(m_rect.Min()), Vector3(m_rect.XMin(), m_rect.YMax(), 0), Vector3(m_rect.Max()),
            Vector3(m_rect.XMax(), m_rect.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

// A layout group also places children that have no UI component to report their changes.
void RectTransform::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnPositionWritten() {
    // The inverse of the position step in Refresh. The size does not depend on the position, so
    // m_rect stays valid.
    m_anchoredPosition = LocalPosition().XY() - AnchorOrigin();
}

void RectTransform::OnReparented(bool keptWorldPose) {
    // With the world pose kept, the local position holds and the anchored one is derived from the
    // new parent. Otherwise the anchored one holds and Refresh moves the object.
    if (keptWorldPose) {
        OnPositionWritten();
    }
    Refresh();
}

void RectTransform::OnTransformChildrenChanged() {
    Canvas::NotifyContentChanged(*this);
}

Rect RectTransform::AnchorArea() const {
    const RectTransform* parent = Parent().As<RectTransform>();
    const Rect outer = parent ? parent->m_rect : Rect();
    return {outer.Min() + Vector2::Scale(outer.Size(), m_anchorMin),
            Vector2::Scale(outer.Size(), m_anchorMax - m_anchorMin)};
}

Vector2 RectTransform::AnchorOrigin() const {
    const Rect area = AnchorArea();
    return area.Min() + Vector2::Scale(area.Size(), m_pivot);
}

void RectTransform::Change(Vector2& member, Vector2 value) {
    if (!member.Equals(value)) {
        member = value;
        Refresh();
    }
}

void RectTransform::Refresh() {
    const Vector2 position = AnchorOrigin() + m_anchoredPosition;
    if (!position.Equals(LocalPosition().XY())) {
        SetDerivedPosition({position.x, position.y, LocalPosition().z});
    }
    const Vector2 size = AnchorArea().Size() + m_sizeDelta;
    const Rect rect(-Vector2::Scale(size, m_pivot), size);
    // Children are placed within m_rect, so a mere move ends here and does not touch them.
    if (rect == m_rect) {
        return;
    }
    // Stored before the loop, as each child reads it through AnchorArea.
    m_rect = rect;
    for (int i = 0; i < ChildCount(); ++i) {
        if (RectTransform* child = Children()[i]->As<RectTransform>()) {
            child->Refresh();
        }
    }
    // Sizes set while the registry is rebuilding layout do not queue another rebuild. The notice
    // below goes out all the same.
    if (IsActiveAndEnabled() && !CanvasUpdateRegistry::IsRebuildingLayout()) {
        LayoutRebuilder::MarkLayoutForRebuild(*this);
    }
    UIBehaviour::Notify(*this, &UIBehaviour::OnRectTransformDimensionsChange);
}

void RectTransform::Describe(ClassBuilder<RectTransform>& type) {
    BRASK_ENUM(Axis, Horizontal, Vertical);
    BRASK_ENUM(Edge, Left, Right, Top, Bottom);
    using Self = RectTransform;
    type.Property("anchorMin", &Self::AnchorMin, &Self::SetAnchorMin, Saved | Scripted)
        .Property("anchorMax", &Self::AnchorMax, &Self::SetAnchorMax, Saved | Scripted)
        .Property("pivot", &Self::Pivot, &Self::SetPivot, Saved | Scripted)
        .Property("anchoredPosition", &Self::AnchoredPosition, &Self::SetAnchoredPosition, Saved | Scripted)
        .Property("sizeDelta", &Self::SizeDelta, &Self::SetSizeDelta, Saved | Scripted)
        .Property("anchoredPosition3D", &Self::AnchoredPosition3D, &Self::SetAnchoredPosition3D, Scripted)
        .Property("offsetMin", &Self::OffsetMin, &Self::SetOffsetMin, Scripted)
        .Property("offsetMax", &Self::OffsetMax, &Self::SetOffsetMax, Scripted)
        .ExtensionProperty("rect", &RectOf, nullptr, Scripted)
        .Method("SetSizeWithCurrentAnchors", &Self::SetSizeWithCurrentAnchors, Scripted)
        .Method("SetInsetAndSizeFromParentEdge", &Self::SetInsetAndSizeFromParentEdge, Scripted)
        .Extension("GetLocalCorners", &GetLocalCorners, Scripted)
        .Extension("GetWorldCorners", &GetWorldCorners, Scripted);
}

}  // namespace engine
