#pragma once

#include "engine/graphics/mesh/MeshData.h"

#include <optional>
#include <span>

namespace engine {

/// Writes the vertices, normals and tangents of `mesh` with its blend shapes at these weights into `result`.
void ApplyBlendShapes(const MeshData& mesh, std::span<const float> weights, MeshData& result);

/// The frames of all the blend shapes of `mesh`, shape by shape.
int BlendFrameCount(const MeshData& mesh);
/// What each frame, counted as `BlendFrameCount` does, adds of its deltas at these weights: `ApplyBlendShapes` as a sum
/// that a vertex shader can do.
void BlendFrameShares(const MeshData& mesh, std::span<const float> weights, std::vector<float>& result);
/// The deltas of every frame, counted as `BlendFrameCount` does, vertex by vertex: of the position, the normal and the
/// tangent, each with a w of 0. A frame without normals or tangents gives zeros for them.
std::vector<Vector4> BlendFrameDeltas(const MeshData& mesh);

/// Moves vertices, normals and tangents by their bones' matrices, as the vertex shader does. Without weights the
/// first matrix, which must be there, moves them all.
void ApplySkin(MeshData& mesh, std::span<const Matrix4x4> skinMatrices);
/// Keeps the strongest `influences` weights of each vertex (ties go to the earlier slot), scaled to add up to one, as
/// the vertex shader does for a renderer of lower skin quality.
void LimitInfluences(std::vector<BoneWeight>& weights, int influences);

/// For each bind pose, the box in mesh space around the vertices that it moves, with room for any one blend shape.
/// A posed vertex lies between its bones' boxes.
std::vector<std::optional<Bounds>> MeasureBoneReach(const MeshData& mesh);

}  // namespace engine
