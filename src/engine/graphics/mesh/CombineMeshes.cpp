/*
 * Builds one mesh out of several inputs, each a sub-mesh of a source mesh with an optional matrix.
 * PartOf copies the source's data, narrows it to that sub-mesh and lets Transform move it; Append
 * then joins the parts in input order, and SetData takes the result. The sources stay unchanged,
 * and their blend shapes do not reach the result.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Mesh.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

void Transform(MeshData& mesh, const Matrix4x4& matrix) {
    const Matrix4x4 inverse = matrix.Inverse();
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly,
    // which the matrix itself would not.
    const Matrix4x4 forNormals = inverse.Transpose();
    const float handedness = Mathf::Sign(matrix.Determinant());
    for (Vector3& vertex : mesh.vertices) {
        vertex = matrix.MultiplyPoint3x4(vertex);
    }
    for (Vector3& normal : mesh.normals) {
        normal = forNormals.MultiplyVector(normal).Normalized();
    }
    for (Vector4& tangent : mesh.tangents) {
        tangent = Vector4(matrix.MultiplyVector(tangent.XYZ()).Normalized(), tangent.w * handedness);
    }
    for (Matrix4x4& pose : mesh.bindPoses) {
        // The vertices have moved by the matrix, so the pose must undo that first: pose * inverse
        // * (matrix * v) is pose * v again.
        pose *= inverse;
    }
    // A mirroring matrix turns clockwise triangles anticlockwise; swapping two corners turns them
    // back.
    for (size_t i = 0; handedness < 0 && i < mesh.indices.size(); i += 3) {
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

MeshData PartOf(const CombineInstance& input, bool useMatrix) {
    if (!input.mesh) {
        throw Error("One of the meshes to combine is missing.");
    }
    const std::span<const int> triangles = input.mesh->GetTriangles(input.subMeshIndex);
    MeshData part = input.mesh->Data();
    part.indices.assign(triangles.begin(), triangles.end());
    part.subMeshes = {{0, static_cast<int>(triangles.size())}};
    if (useMatrix) {
        Transform(part, input.transform);
    }
    return part;
}

}  // namespace

void Mesh::CombineMeshes(std::span<const CombineInstance> inputs, bool mergeSubMeshes, bool useMatrices) {
    MeshData combined;
    combined.subMeshes.clear();
    for (const CombineInstance& input : inputs) {
        combined.Append(PartOf(input, useMatrices));
    }
    if (mergeSubMeshes || inputs.empty()) {
        // Without inputs the list would be empty, which Validate rejects, so one empty sub-mesh
        // stands in.
        combined.subMeshes = {{0, static_cast<int>(combined.indices.size())}};
    }
    SetData(std::move(combined));
}

void CombineInstance::Describe(ClassBuilder<CombineInstance>& type) {
    type.Constructor<>()
        .Field("mesh", &CombineInstance::mesh, Scripted)
        .Field("subMeshIndex", &CombineInstance::subMeshIndex, Scripted)
        .Field("transform", &CombineInstance::transform, Scripted);
}

}  // namespace engine
