/*
 * Keeps a transform's local position, rotation and scale, and works out the world matrix from them
 * when it is asked for. Local setters store a value and call `Invalidate`, which marks the
 * transform and its descendants stale and tells listeners. Reading `LocalToWorldMatrix` rebuilds
 * the matrix, stale ancestors first. World setters turn their argument into the parent's space and
 * go on through the local ones. Changes of parent or sibling order are handed to `Hierarchy`, and
 * `Describe` registers the script interface.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/internal/Hierarchy.h"

namespace engine {
namespace {

// Divides axis by axis, with 0 as the answer where the scale is 0: (6, 4, 5) by (2, 0, 1) gives
// (3, 0, 5).
Vector3 Unscale(const Vector3& vector, const Vector3& scale) {
    const auto divide = [](float value, float by) { return by != 0 ? value / by : 0; };
    return {divide(vector.x, scale.x), divide(vector.y, scale.y), divide(vector.z, scale.z)};
}

// The setter behind the script property "parent". A property setter passes one value, so
// `keepWorldPose` takes its default, true.
void SetParentKeepingPose(Transform& self, Handle<Transform> parent) {
    self.SetParent(parent);
}

// Reads the target's position once: the transform does not go on following it.
void LookAtTransform(Transform& self, Transform& target, const Vector3& up) {
    self.LookAt(target.Position(), up);
}

// Takes three numbers where a script does not want to build a vector first.
void TranslateByNumbers(Transform& self, float x, float y, float z, Space space) {
    self.Translate({x, y, z}, space);
}

void RotateByNumbers(Transform& self, float x, float y, float z, Space space) {
    self.Rotate(Vector3(x, y, z), space);
}

/// The product of two matrices whose last row is (0, 0, 0, 1). Every moving bone comes through here in every frame.
[[gnu::always_inline]] inline Matrix4x4 Compose(const Matrix4x4& outer, const Matrix4x4& inner) {
    // Leaves out the column's w, which is 0 for the three axes and 1 for the translation. That 1
    // is why the outer translation is added to column 3 alone: an inner offset of (1, 0, 0) under
    // an unturned, unscaled outer one at (5, 0, 0) gives (6, 0, 0).
    const auto turned = [&](int index) {
        const Vector4 column = inner.GetColumn(index);
        return outer.GetColumn(0) * column.x + outer.GetColumn(1) * column.y + outer.GetColumn(2) * column.z;
    };
    return {turned(0), turned(1), turned(2), turned(3) + outer.GetColumn(3)};
}

}  // namespace

// The hook stands outside the comparison in `SetDerivedPosition`, so it comes even when the
// position written equals the one held.
void Transform::SetLocalPosition(const Vector3& position) {
    SetDerivedPosition(position);
    if (m_reportsPositionWrites) {
        OnPositionWritten();
    }
}

// Writing an equal value keeps the cached matrices of the whole subtree and tells no listener.
void Transform::SetDerivedPosition(const Vector3& position) {
    if (!m_localPosition.Equals(position)) {
        m_localPosition = position;
        Invalidate();
    }
}

// The argument is compared as given, before it is normalised. (0, 0, 0, 2) has a dot product of 4
// with itself, so it is stored as (0, 0, 0, 1).
void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (!m_localRotation.Equals(rotation)) {
        // Dividing by a length of exactly 1 would change nothing: most rotations that come here are of unit length.
        m_localRotation = Quaternion::Dot(rotation, rotation) == 1 ? rotation : rotation.Normalized();
        Invalidate();
    }
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (!m_localScale.Equals(scale)) {
        m_localScale = scale;
        Invalidate();
    }
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

// Compares and normalises nothing, and invalidates once for the three writes. The hook comes last,
// so that an override sees the whole new pose.
void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    m_localPosition = position;
    m_localRotation = rotation;
    m_localScale = scale;
    Invalidate();
    if (m_reportsPositionWrites) {
        OnPositionWritten();
    }
}

// Call it through `Invalidate`, when the flag is still clear: listeners are told at the step from
// fresh to stale, and so once until the matrix is made again. The link to the next listener is
// read after the call, so the list must not change during the walk.
void Transform::InvalidateTree() {
    m_isStale = true;
    for (TransformListener* listener = m_listeners; listener; listener = listener->m_nextListener) {
        listener->OnTransformMoved();
    }
    // A child that is stale already ends the walk there, as its own descendants are stale too.
    for (Transform* child : m_children) {
        child->Invalidate();
    }
}

// Asking the parent for its matrix refreshes stale ancestors first. By the time this flag is
// cleared, no ancestor is stale, which keeps the rule that `Invalidate` relies on.
void Transform::Refresh() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    m_localToWorld.value = m_parent ? Compose(m_parent->LocalToWorldMatrix(), local) : local;
    m_isStale = false;
}

Vector3 Transform::Position() const {
    // A root's matrix holds its position as it is: no need to make the matrix for it. Its listeners hear of the next
    // move only once its matrix has been made, so one that has listeners makes it, as their reads expect.
    return m_parent || m_listeners ? LocalToWorldMatrix().Position() : m_localPosition;
}

// Multiplies the local rotations up to the root, the outermost ending up leftmost. It reads no
// matrix, so scale cannot disturb the result, and reading it does not make listeners hear of the
// next move. Nothing is cached: the cost grows with depth.
Quaternion Transform::Rotation() const {
    Quaternion rotation = m_localRotation;
    for (const Transform* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        rotation = ancestor->m_localRotation * rotation;
    }
    return rotation;
}

// Measures each column of the world matrix along the axis that rotation alone would give. A child
// scaled by 3 under a parent scaled by 2 yields 6. A dot product, unlike a length, keeps the sign
// of a mirrored axis.
Vector3 Transform::LossyScale() const {
    if (!m_parent) {
        return m_localScale;
    }
    const Matrix4x4& world = LocalToWorldMatrix();
    const Matrix4x4 axes = Matrix4x4::Rotate(Rotation());
    const auto along = [&](int axis) { return Vector3::Dot(world.GetColumn(axis).XYZ(), axes.GetColumn(axis).XYZ()); };
    return {along(0), along(1), along(2)};
}

// Counts as a position write, so `OnPositionWritten` may follow.
void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

// Takes the parent's turn off first: for 120 degrees about Y under a parent turned by 90, the
// local rotation is 30.
void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

// Neither step depends on the other, as both convert through the parent alone.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Gives the transform, already under its new parent, the world pose it had before. The position
// goes through `SetDerivedPosition`, since a change of parent is not a position write.
void Transform::FitToWorld(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    if (!m_parent) {
        // A root's local values are its world values.
        SetDerivedPosition(position);
        SetLocalRotation(rotation);
        SetLocalScale(scale);
        return;
    }
    // Rotation comes before scale, because `LossyScale` measures along the transform's own axes.
    SetDerivedPosition(m_parent->InverseTransformPoint(position));
    SetRotation(rotation);
    // With a local scale of one, `LossyScale` is what the ancestors alone contribute. Dividing the
    // wanted scale by it leaves the local part: 6 under a parent scaled by 2 becomes 3.
    SetLocalScale(Vector3::One());
    SetLocalScale(Unscale(scale, LossyScale()));
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}

Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

// Builds the rotation from the world axis and not from the present rotation, so any roll about the
// direction is lost. `SetUp` works the same way.
void Transform::SetRight(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), direction));
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

// Inverted anew in each call: keep the result when converting many points.
Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

// Applies scale, rotation and translation. With a root at (5, 0, 0) scaled by 2 and not turned,
// (1, 0, 0) becomes (7, 0, 0) as a point, (2, 0, 0) as a vector and (1, 0, 0) as a direction.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

// Undoes the outermost ancestor first, then at each level translation, rotation and scale, the
// reverse of how `Refresh` applies them. Going level by level lets `Unscale` handle an axis scaled
// to zero, where a matrix would have no inverse. For a root at (5, 0, 0) scaled by 2, (7, 0, 0)
// becomes (2, 0, 0) and then (1, 0, 0).
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(point) : point;
    return Unscale(m_localRotation.Inverse() * (inParent - m_localPosition), m_localScale);
}

// As for a point, but without the subtraction: a vector has no place.
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformVector(vector) : vector;
    return Unscale(m_localRotation.Inverse() * inParent, m_localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Rotation().Inverse() * direction;
}

// In `Self` space the translation is turned but not scaled, so its length is in world units even
// on a scaled object.
void Transform::Translate(const Vector3& translation, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // A turn multiplied on the right happens about the transform's own axes, one on the left about
    // the world's. The first needs no ancestor.
    if (space == Space::Self) {
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

// A `Self` axis is taken to world space first, so that one product serves both spaces.
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    SetRotation(Quaternion::AngleAxis(degrees, space == Space::Self ? TransformDirection(axis) : axis) * Rotation());
}

// Turns the offset from the point as well as the transform itself. Half a turn about Y around (1,
// 0, 0) takes (3, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    const Vector3 direction = point - Position();
    // A point at the transform's own position gives no direction, and leaves the rotation as it
    // is.
    if (direction != Vector3::Zero()) {
        SetRotation(Quaternion::LookRotation(direction, up));
    }
}

Handle<Transform> Transform::Root() const {
    return m_parent ? m_parent->Root() : Handle<Transform>(GetTransform());
}

// Setting the parent it already has does nothing: no callbacks, and no move to the last place. The
// present scene matters when `parent` is null; otherwise `Hierarchy::Link` takes the parent's.
void Transform::SetParent(Handle<Transform> parent, bool keepWorldPose) {
    if (parent.Get() != m_parent) {
        Hierarchy::Move(*m_gameObject, parent, m_gameObject->m_scene, keepWorldPose);
    }
}

// Goes through a snapshot, since each `SetParent` takes a child out of `m_children`.
void Transform::DetachChildren() {
    Snapshot<Transform>(m_children.Items()).ForEach([](Transform& child) { child.SetParent(nullptr); });
}

bool Transform::IsChildOf(Handle<Transform> ancestor) const {
    return ancestor == this || (m_parent && m_parent->IsChildOf(ancestor));
}

Handle<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw Error("\"{}\" has no child {}: it has {}, counted from 0.", Name(), index, ChildCount());
    }
    return m_children[index];
}

// Takes one name off the path and lets the child of that name look for the rest: "Arm/Hand" splits
// into "Arm" and "Hand". A ".." goes up to the parent, and gives null at a root.
Handle<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return GetTransform();
    }
    const std::string_view first = path.substr(0, path.find('/'));
    // The last name has no slash after it: for "Hand" the rest would begin at 5 in a path of 4,
    // where `substr` throws. The minimum makes it empty, which then finds the child itself.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    if (first == "..") {
        return m_parent ? m_parent->Find(rest) : nullptr;
    }
    // Siblings may share a name. When the first "Arm" has no "Hand", the search goes on to the
    // next "Arm".
    for (const Transform* child : m_children) {
        if (const Handle<Transform> found = child->Name() == first ? child->Find(rest) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    return Hierarchy::IndexOf(*this);
}

void Transform::SetSiblingIndex(int index) {
    Hierarchy::Reorder(*this, index);
}

void Transform::AddListener(TransformListener& listener) {
    // Adding a listener twice would link it to itself and make the list endless.
    RemoveListener(listener);
    // Clears the stale flag. On a stale transform `Invalidate` returns at once, and the listener
    // would miss the first move.
    LocalToWorldMatrix();
    listener.m_nextListener = std::exchange(m_listeners, &listener);
}

void Transform::RemoveListener(TransformListener& listener) {
    // Walks the links and not the listeners, so the head needs no case of its own. A listener that
    // is not in the list changes nothing.
    for (TransformListener** link = &m_listeners; *link; link = &(*link)->m_nextListener) {
        if (*link == &listener) {
            *link = std::exchange(listener.m_nextListener, nullptr);
            return;
        }
    }
}

// Takes nothing apart itself. The transform is retired along with its object, in
// `Hierarchy::RetireTree`.
void Transform::Dismantle() {
    if (!m_gameObject->IsBeingDestroyed()) {
        Log::Error(fmt::format("The transform of \"{}\" cannot be destroyed. Destroy its scene object.", Name()));
    }
}

void Transform::Describe(ClassBuilder<Transform>& type) {
    using T = Transform;
    BRASK_ENUM(Space, World, Self);
    // The three local values alone are marked `Saved`; the world values follow from them and from
    // the parent.
    type.Property("localPosition", &T::LocalPosition, &T::SetLocalPosition, Saved | Scripted)
        .Property("localRotation", &T::LocalRotation, &T::SetLocalRotation, Saved | Scripted)
        .Property("localScale", &T::LocalScale, &T::SetLocalScale, Saved | Scripted)
        .Property("localEulerAngles", &T::LocalEulerAngles, &T::SetLocalEulerAngles, Scripted)
        .Property("position", &T::Position, &T::SetPosition, Scripted)
        .Property("rotation", &T::Rotation, &T::SetRotation, Scripted)
        .Property("eulerAngles", &T::EulerAngles, &T::SetEulerAngles, Scripted)
        .Property("lossyScale", &T::LossyScale, Scripted)
        .Property("right", &T::Right, &T::SetRight, Scripted)
        .Property("up", &T::Up, &T::SetUp, Scripted)
        .Property("forward", &T::Forward, &T::SetForward, Scripted)
        .Property("localToWorldMatrix", &T::LocalToWorldMatrix, Scripted)
        .Property("worldToLocalMatrix", &T::WorldToLocalMatrix, Scripted)
        .ExtensionProperty(
            "parent", +[](T& self) { return self.Parent(); }, &SetParentKeepingPose, Scripted)
        .Property("root", &T::Root, Scripted)
        .Property("childCount", &T::ChildCount, Scripted)
        .Method("SetPositionAndRotation", &T::SetPositionAndRotation, Scripted)
        .Method("TransformPoint", &T::TransformPoint, Scripted)
        .Method("TransformVector", &T::TransformVector, Scripted)
        .Method("TransformDirection", &T::TransformDirection, Scripted)
        .Method("InverseTransformPoint", &T::InverseTransformPoint, Scripted)
        .Method("InverseTransformVector", &T::InverseTransformVector, Scripted)
        .Method("InverseTransformDirection", &T::InverseTransformDirection, Scripted);
    type.Method("Translate", &T::Translate, Scripted).Defaults({Space::Self});
    type.Extension("Translate", &TranslateByNumbers, Scripted).Defaults({Space::Self});
    type.Method("Rotate", Overload<const Vector3&, float, Space>(&T::Rotate), Scripted);
    type.Extension("Rotate", &RotateByNumbers, Scripted).Defaults({Space::Self});
    // A pointer to a C++ method does not carry its default arguments, so the shorter forms are
    // lambdas that call with `space` left out.
    type.Extension("Rotate", +[](T& self, const Vector3& degrees) { self.Rotate(degrees); }, Scripted);
    type.Extension("Rotate", +[](T& self, const Vector3& axis, float angle) { self.Rotate(axis, angle); }, Scripted);
    type.Method("LookAt", &T::LookAt, Scripted).Defaults({Vector3::Up()});
    type.Extension("LookAt", &LookAtTransform, Scripted).Defaults({Vector3::Up()});
    type.Method("SetParent", &T::SetParent, Scripted).Defaults({true});
    type.Method("RotateAround", &T::RotateAround, Scripted)
        .Method("DetachChildren", &T::DetachChildren, Scripted)
        .Method("IsChildOf", &T::IsChildOf, Scripted)
        .Method("GetChild", &T::GetChild, Scripted)
        .Method("Find", &T::Find, Scripted)
        .Method("GetSiblingIndex", &T::GetSiblingIndex, Scripted)
        .Method("SetSiblingIndex", &T::SetSiblingIndex, Scripted)
        .Method("SetAsFirstSibling", &T::SetAsFirstSibling, Scripted)
        .Method("SetAsLastSibling", &T::SetAsLastSibling, Scripted);
}

}  // namespace engine
