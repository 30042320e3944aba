/*
 * Supplies a mesh as collision shape, choosing between its triangles and its hull each time the
 * shape is asked for.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

void MeshCollider::Awake() {
    // A mesh that is already set takes precedence over the filter's.
    if (const Handle<MeshFilter> filter = GetComponent<MeshFilter>(); filter && !m_sharedMesh) {
        SetSharedMesh(filter->SharedMesh());
    }
}

Shape MeshCollider::WorldShape() const {
    const Transform& transform = *GetTransform();
    const Handle<Rigidbody> body = AttachedRigidbody();
    // A kinematic body leaves the choice to the convex flag. A disabled body does not count, as
    // AttachedRigidbody skips it.
    const bool isHull = m_convex || (body && !body->IsKinematic());
    return {isHull ? Shape::Kind::Hull : Shape::Kind::Triangles, transform.Position(), transform.Rotation(),
            transform.LossyScale(), m_sharedMesh};
}

void MeshCollider::Describe(ClassBuilder<MeshCollider>& type) {
    type.Property("sharedMesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh, Saved | Scripted)
        .Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex, Saved | Scripted);
}

}  // namespace engine
