#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Transform.h"

#include <array>

namespace engine {

/// A transform with a rectangle, which is laid out within its parent's by two anchors. The local and the anchored
/// position are two views of one value. Everything is up to date as soon as it is set, on inactive objects too.
class RectTransform : public Transform {
    BRASK_CLASS(RectTransform, Transform)

public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { ReportPositionWrites(); }

    /// In its own space, where the pivot is the origin.
    const Rect& GetRect() const { return m_rect; }

    /// Fractions of the parent's rectangle.
    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vector2 anchor) { Change(m_anchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { Change(m_anchorMax, anchor); }

    /// A fraction of its own rectangle.
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { Change(m_pivot, pivot); }

    /// The pivot's offset from the same fraction of the space between the anchors.
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { Change(m_anchoredPosition, position); }
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);

    /// The size, less that of the space between the anchors.
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 size) { Change(m_sizeDelta, size); }

    /// From each anchor to its corner. Setting one leaves the other corner in place.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors one axis to that edge of the parent.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;

protected:
    void OnLoaded() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPositionWritten() override;
    void OnReparented(bool keptWorldPose) override;
    void OnTransformChildrenChanged() override;

private:
    /// The space between the anchors, in the parent's space.
    Rect AnchorArea() const;
    Vector2 AnchorOrigin() const;
    void Change(Vector2& member, Vector2 value);
    void Refresh();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Rect m_rect{-50, -50, 100, 100};
};

}  // namespace engine
