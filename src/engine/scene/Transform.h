#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SiblingList.h"

namespace engine {

enum class Space { World, Self };

/// Told when a transform's place in the world changes. It must be removed before it goes away.
class TransformListener {
public:
    /// Comes once, and again only after the transform's `LocalToWorldMatrix` or `Position` has been read.
    /// It runs in the middle of the change: only take a note, and neither read nor write transforms.
    virtual void OnTransformMoved() = 0;

protected:
    ~TransformListener() = default;

private:
    friend class Transform;
    TransformListener* m_nextListener = nullptr;
};

/// A scene object's place: in the hierarchy, and in space. World values are worked out on demand, and cached.
class Transform : public Component {
    BRASK_CLASS(Transform, Component)

public:
    const Vector3& LocalPosition() const { return m_localPosition; }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    const Vector3& LocalScale() const { return m_localScale; }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalPosition(const Vector3& position);
    /// Normalises it.
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees);
    /// All three at once, for animation. The rotation must be of unit length.
    void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// Exact unless a rotated child lies under an unevenly scaled parent.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetForward(const Vector3& direction);

    const Matrix4x4& LocalToWorldMatrix() const {
        if (m_isStale) {
            Refresh();
        }
        return m_localToWorld.value;
    }
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    /// An axis scaled to zero gives zero.
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    void Translate(const Vector3& translation, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& point, const Vector3& up = Vector3::Up());

    Handle<Transform> Parent() const { return m_parent; }
    Handle<Transform> Root() const;
    /// The child goes last, and moves to its parent's scene. Throws when that would make a cycle.
    void SetParent(Handle<Transform> parent, bool keepWorldPose = true);
    void DetachChildren();
    /// True for the transform itself too.
    bool IsChildOf(Handle<Transform> ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Throws when out of range.
    Handle<Transform> GetChild(int index) const;
    /// The view ends when a child comes, goes or moves. Copy it before activating or destroying anything.
    std::span<Transform* const> Children() const { return m_children.Items(); }
    /// A descendant by its path ("Arm/Hand"), active or not. The empty path is the transform itself.
    Handle<Transform> Find(std::string_view path) const;

    int GetSiblingIndex() const;
    /// Clamped; a negative index means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    /// Changes whenever any transform takes another parent, so that what is worked out from the shape of a hierarchy
    /// can tell when to work it out again.
    static uint64_t HierarchyVersion() { return s_hierarchyVersion; }

    /// A listener listens to one transform. It hears of the first move after this call.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

protected:
    // Provided, so that making one writes only what its members say, and not zeros first.
    Transform() {}

    // For a kind of transform that derives its position from other values. Both come on inactive objects too.
    /// Someone set the position. Comes only after `ReportPositionWrites`.
    virtual void OnPositionWritten() {}
    /// Comes after the local values have been fitted to the new parent, and before components are told.
    virtual void OnReparented(bool /*keptWorldPose*/) {}
    void ReportPositionWrites() { m_reportsPositionWrites = true; }
    /// Sets the local position without `OnPositionWritten`.
    void SetDerivedPosition(const Vector3& position);

    void Dismantle() override;

private:
    friend class GameObject;
    friend class Hierarchy;
    friend class SiblingList;

    void Invalidate() {
        if (!m_isStale) {
            InvalidateTree();
        }
    }
    void InvalidateTree();
    void Refresh() const;
    void FitToWorld(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    static inline uint64_t s_hierarchyVersion = 0;

    // Laid out by cache line, as every moving bone of every character comes through `Invalidate`, `Refresh` and
    // `LocalToWorldMatrix` in every frame. The flags fill the end of the component's line, so that what a move of an
    // ancestor reads, and what tells `Refresh` where to look, share that line: that walk goes from child to child,
    // each read waiting for the one before, where animation writes its bones from a list and so waits for no line in
    // particular. The world matrix fills the next line, alone, and the local values, which animation writes, the one
    // after.
    mutable bool m_isStale = true;  ///< When set, so it is on all descendants.
    bool m_reportsPositionWrites = false;
    Transform* m_parent = nullptr;
    TransformListener* m_listeners = nullptr;
    SiblingList m_children;
    /// Made when first read, as a new transform is stale: making one writes nothing to this line.
    union WorldMatrix {
        WorldMatrix() {}
        Matrix4x4 value;
    };
    alignas(64) mutable WorldMatrix m_localToWorld;
    Vector3 m_localPosition = Vector3::Zero();
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();
    size_t m_siblingSlot = 0;  ///< Where it is in its parent's children or its scene's roots.
};

}  // namespace engine
