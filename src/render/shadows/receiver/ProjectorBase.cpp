/*
 * Clips a receiver's mesh to a projector's volume on the CPU each frame and draws what is left
 * with the projector's material. The receiver asks for the clip planes in its own local space, so
 * mesh vertices can be tested as they are. Each triangle passes through the planes in turn as a
 * convex polygon, is split into a fan of triangles, and goes into a mesh that the receiver
 * creates, refills and finally destroys.
 */
#include "render/shadows/receiver/ProjectorBase.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

const ShaderName kWorldToProjector = "_MWWorldToProjector";
const ShaderName kWorldProjectDir = "_MWWorldProjectDir";
const ShaderName kProjectorKeyword = "MW_PROJECTOR_FOR_SRP";

/// Keeps the part of a convex polygon on the side of the plane where `distance` is at least `limit`.
void ClipPolygon(const std::vector<Vector3>& polygon, const Plane& plane, float limit, float sign,
                 std::vector<Vector3>& result) {
    result.clear();
    for (size_t index = 0; index < polygon.size(); ++index) {
        const Vector3& a = polygon[index];
        const Vector3& b = polygon[(index + 1) % polygon.size()];
        // A sign of -1 with a limit of -5 gives 5 minus the distance, which keeps points at most 5
        // from the plane.
        const float da = sign * plane.GetDistanceToPoint(a) - limit;
        const float db = sign * plane.GetDistanceToPoint(b) - limit;
        if (da >= 0) {
            result.push_back(a);
        }
        // An edge that crosses the plane adds the crossing point after its kept start, which
        // preserves the winding. Distances of 3 and -1 put it 3/4 of the way along. The two differ
        // in side, so the divisor cannot be zero.
        if ((da >= 0) != (db >= 0)) {
            result.push_back(Vector3::Lerp(a, b, da / (da - db)));
        }
    }
}

}  // namespace

void ClipPlanes::SetSize(int planeCount, int scissorCount, bool twoSided) {
    // With an unchanged count the old planes and distances stay, so the caller must overwrite them
    // all. Both lists are resized together because they share an index.
    if (planeCount != clipPlaneCount()) {
        clipPlanes.assign(static_cast<size_t>(std::max(planeCount, 0)), Plane());
        maxDistance.assign(static_cast<size_t>(std::max(planeCount, 0)), 0.0f);
    }
    scissorPlaneCount = scissorCount;
    twoSideClipping = twoSided;
}

bool ClipPlanes::Contains(const Vector3& point) const {
    for (size_t index = 0; index < clipPlanes.size(); ++index) {
        const float distance = clipPlanes[index].GetDistanceToPoint(point);
        if (distance < 0 || (twoSideClipping && distance > maxDistance[index])) {
            return false;
        }
    }
    return true;
}

void ClipPlanes::Describe(ClassBuilder<ClipPlanes>& type) {
    type.Constructor<>()
        .Field("clipPlanes", &ClipPlanes::clipPlanes, Scripted)
        .Field("maxDistance", &ClipPlanes::maxDistance, Scripted)
        .Field("twoSideClipping", &ClipPlanes::twoSideClipping, Scripted)
        .Field("scissorPlaneCount", &ClipPlanes::scissorPlaneCount, Scripted)
        .Property("clipPlaneCount", &ClipPlanes::clipPlaneCount, Scripted)
        .Method("SetSize", &ClipPlanes::SetSize, Scripted);
}

void ProjectorBase::Describe(ClassBuilder<ProjectorBase>& type) {
    type.Field("projectorMaterial", &ProjectorBase::projectorMaterial, Saved);
}

void MeshShadowReceiver::Start() {
    Prepare();
}

void MeshShadowReceiver::Prepare() {
    // A mesh assigned beforehand wins over the one in the mesh filter.
    if (!receiverMesh) {
        if (const Handle<MeshFilter> filter = GetComponent<MeshFilter>()) {
            receiverMesh = filter->SharedMesh();
        }
    }
    m_clipped = CreateObject<Mesh>();
    m_clipped->SetName("Shadow Receiver");
}

void MeshShadowReceiver::OnDestroy() {
    if (m_clipped) {
        Destroy(m_clipped);
    }
}

void MeshShadowReceiver::LateUpdate() {
    // A receiver whose start was skipped gets ready once it runs.
    if (!m_clipped) {
        Prepare();
    }
    if (!projector || !projector->isValid() || !projector->projectorMaterial || !receiverMesh) {
        return;
    }
    projector->GetClipPlanes(m_clipPlanes, GetTransform());
    m_vertices.clear();
    m_normals.clear();
    m_indices.clear();
    const std::vector<Vector3>& vertices = receiverMesh->Vertices();
    const std::vector<int>& indices = receiverMesh->Data().indices;
    for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        m_polygon = {vertices[indices[corner]], vertices[indices[corner + 1]], vertices[indices[corner + 2]]};
        // Front faces go clockwise.
        const Vector3 normal = Vector3::Cross(m_polygon[1] - m_polygon[0], m_polygon[2] - m_polygon[0]).Normalized();
        // The normal is taken before this loop, while the polygon is still the whole triangle.
        // Clipping stops once fewer than three corners remain.
        for (size_t index = 0; index < m_clipPlanes.clipPlanes.size() && m_polygon.size() >= 3; ++index) {
            const Plane& plane = m_clipPlanes.clipPlanes[index];
            ClipPolygon(m_polygon, plane, 0, 1, m_scratch);
            std::swap(m_polygon, m_scratch);
            if (m_clipPlanes.twoSideClipping && m_polygon.size() >= 3) {
                ClipPolygon(m_polygon, plane, -m_clipPlanes.maxDistance[index], -1, m_scratch);
                std::swap(m_polygon, m_scratch);
            }
        }
        const int first = static_cast<int>(m_vertices.size());
        // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4, counted from `first`; fewer than
        // three give none.
        for (int fan = 2; fan < static_cast<int>(m_polygon.size()); ++fan) {
            m_indices.insert(m_indices.end(), {first, first + fan - 1, first + fan});
        }
        m_vertices.insert(m_vertices.end(), m_polygon.begin(), m_polygon.end());
        m_normals.insert(m_normals.end(), m_polygon.size(), normal);
    }
    // The old triangles go first, so that they never index past the end of a shorter vertex list.
    m_clipped->SetTriangles({});
    m_clipped->SetVertices(m_vertices);
    m_clipped->SetNormals(m_normals);
    m_clipped->SetTriangles(m_indices);
    if (m_clipped->VertexCount() == 0) {
        return;
    }
    projector->projectorMaterial->EnableKeyword(kProjectorKeyword);
    // These values go into the receiver's own property block, so the projector's shared material
    // does not carry them.
    m_properties.SetMatrix(kWorldToProjector, projector->uvProjectionMatrix());
    m_properties.SetVector(kWorldProjectDir, Vector4(projector->direction(), 0));
    // The clipped vertices are still in the receiver's local space, hence its matrix for the draw.
    Graphics::DrawMesh(*m_clipped, 0, *projector->projectorMaterial, GetTransform()->LocalToWorldMatrix(),
                       {.layer = GetGameObject()->Layer(), .properties = &m_properties});
}

void MeshShadowReceiver::Describe(ClassBuilder<MeshShadowReceiver>& type) {
    type.Field("projector", &MeshShadowReceiver::projector, Saved)
        .Field("receiverMesh", &MeshShadowReceiver::receiverMesh, Saved);
}

}  // namespace Halvar::SRP
