/*
 * Deforms meshes on the CPU and prepares the same blend shape sums for a shader. ApplyBlendShapes
 * and BlendFrameShares both get their frame shares from UpperFrame, so the two ways agree.
 * ApplySkin moves each vertex by a weighted mix of bone matrices and overwrites the mesh, so blend
 * shapes, whose deltas are in unposed mesh space, must be applied before it. ForEachBone decides
 * which influences count, both for skinning and for the boxes of MeasureBoneReach.
 */
#include "engine/graphics/mesh/Deformation.h"

#include "engine/graphics/internal/scene/Geometry.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Taking the shorter length makes an empty delta list, or a stream that the mesh lacks, add
// nothing.
void AddFrame(const BlendShapeFrame& frame, float share, MeshData& result) {
    for (size_t i = 0; i < std::min(frame.deltaVertices.size(), result.vertices.size()); ++i) {
        result.vertices[i] += frame.deltaVertices[i] * share;
    }
    for (size_t i = 0; i < std::min(frame.deltaNormals.size(), result.normals.size()); ++i) {
        result.normals[i] += frame.deltaNormals[i] * share;
    }
    for (size_t i = 0; i < std::min(frame.deltaTangents.size(), result.tangents.size()); ++i) {
        result.tangents[i] += Vector4(frame.deltaTangents[i] * share);
    }
}

/// The frame at or above `weight`, and its share; the frame below it, if there is one, has the rest.
/// Between two frames it blends them; before the first and after the last it goes on in a line.
std::pair<size_t, float> UpperFrame(const BlendShape& shape, float weight) {
    size_t upper = 0;
    // The search stops at the last frame, so a greater weight extends the last segment. With
    // frames at 50 and 100, a weight of 75 gives frame 1 a share of 0.5, and a weight of 150 gives
    // it 2, which leaves -1 for frame 0.
    while (upper + 1 < shape.frames.size() && shape.frames[upper].weight < weight) {
        ++upper;
    }
    // Below the first frame lies the plain mesh at weight 0: with one frame at 100, a weight of 30
    // gives a share of 0.3.
    const float from = upper > 0 ? shape.frames[upper - 1].weight : 0;
    const float to = shape.frames[upper].weight;
    return {upper, to != from ? (weight - from) / (to - from) : 1};
}

void AddShape(const BlendShape& shape, float weight, MeshData& result) {
    const auto [upper, share] = UpperFrame(shape, weight);
    AddFrame(shape.frames[upper], share, result);
    // With no lower frame the rest of the share belongs to the plain mesh, which has no deltas to
    // add.
    if (upper > 0) {
        AddFrame(shape.frames[upper - 1], 1 - share, result);
    }
}

template <class Delta>
Vector4 DeltaAt(const std::vector<Delta>& deltas, size_t vertex) {
    return vertex < deltas.size() ? Vector4(deltas[vertex].x, deltas[vertex].y, deltas[vertex].z, 0) : Vector4();
}

template <class Visit>
void ForEachBone(const BoneWeight& influences, size_t boneCount, Visit visit) {
    for (size_t i = 0; i < influences.bones.size(); ++i) {
        const auto bone = static_cast<size_t>(influences.bones[i]);
        // A negative bone index becomes a huge number in the cast, so this one comparison drops
        // indices beyond either end.
        if (influences.weights[i] > 0 && bone < boneCount) {
            visit(bone, influences.weights[i]);
        }
    }
}

// Mixing the matrices first gives the same point as mixing the points that each matrix yields, and
// the mix then serves normals and tangents too. The weights are not rescaled here, so they should
// add up to one.
Matrix4x4 BlendMatrices(const BoneWeight& influences, std::span<const Matrix4x4> matrices) {
    Matrix4x4 blend = Matrix4x4::Zero();
    ForEachBone(influences, matrices.size(), [&](size_t bone, float weight) {
        for (size_t i = 0; i < std::size(blend.m); ++i) {
            blend.m[i] += matrices[bone].m[i] * weight;
        }
    });
    return blend;
}

Bounds VertexReach(const MeshData& mesh, size_t vertex) {
    Bounds reach(mesh.vertices[vertex], Vector3::Zero());
    for (const BlendShape& shape : mesh.blendShapes) {
        // The last frame holds the shape at its greatest weight. Its position deltas must be as
        // many as the vertices, which BlendShape::Validate ensures.
        reach.Encapsulate(mesh.vertices[vertex] + shape.frames.back().deltaVertices[vertex]);
    }
    return reach;
}

}  // namespace

void ApplyBlendShapes(const MeshData& mesh, std::span<const float> weights, MeshData& result) {
    result.vertices = mesh.vertices;
    result.normals = mesh.normals;
    result.tangents = mesh.tangents;
    for (size_t shape = 0; shape < std::min(weights.size(), mesh.blendShapes.size()); ++shape) {
        if (weights[shape] != 0) {
            AddShape(mesh.blendShapes[shape], weights[shape], result);
        }
    }
}

int BlendFrameCount(const MeshData& mesh) {
    int count = 0;
    for (const BlendShape& shape : mesh.blendShapes) {
        count += static_cast<int>(shape.frames.size());
    }
    return count;
}

void BlendFrameShares(const MeshData& mesh, std::span<const float> weights, std::vector<float>& result) {
    result.assign(static_cast<size_t>(BlendFrameCount(mesh)), 0);
    size_t first = 0;
    for (size_t shape = 0; shape < mesh.blendShapes.size(); ++shape) {
        const BlendShape& frames = mesh.blendShapes[shape];
        if (shape < weights.size() && weights[shape] != 0) {
            const auto [upper, share] = UpperFrame(frames, weights[shape]);
            result[first + upper] = share;
            if (upper > 0) {
                result[first + upper - 1] = 1 - share;
            }
        }
        // This advances for shapes at weight 0 too, to stay in step with BlendFrameDeltas. Shapes
        // with frames at {50, 100} and {100}, at weights 75 and 40, give {0.5, 0.5, 0.4}.
        first += frames.frames.size();
    }
}

std::vector<Vector4> BlendFrameDeltas(const MeshData& mesh) {
    std::vector<Vector4> deltas;
    deltas.reserve(static_cast<size_t>(BlendFrameCount(mesh)) * mesh.vertices.size() * 3);
    for (const BlendShape& shape : mesh.blendShapes) {
        for (const BlendShapeFrame& frame : shape.frames) {
            for (size_t vertex = 0; vertex < mesh.vertices.size(); ++vertex) {
                // Three entries per vertex put a delta at (frame * vertices + vertex) * 3 + kind:
                // with 10 vertices, the normal of vertex 4 in frame 2 is entry 73.
                deltas.push_back(DeltaAt(frame.deltaVertices, vertex));
                deltas.push_back(DeltaAt(frame.deltaNormals, vertex));
                deltas.push_back(DeltaAt(frame.deltaTangents, vertex));
            }
        }
    }
    return deltas;
}

void ApplySkin(MeshData& mesh, std::span<const Matrix4x4> skinMatrices) {
    for (size_t vertex = 0; vertex < mesh.vertices.size(); ++vertex) {
        const Matrix4x4 skin =
            mesh.boneWeights.empty() ? skinMatrices.front() : BlendMatrices(mesh.boneWeights[vertex], skinMatrices);
        mesh.vertices[vertex] = skin.MultiplyPoint3x4(mesh.vertices[vertex]);
        if (!mesh.normals.empty()) {
            mesh.normals[vertex] = skin.MultiplyVector(mesh.normals[vertex]).Normalized();
        }
        if (!mesh.tangents.empty()) {
            Vector4& tangent = mesh.tangents[vertex];
            tangent = Vector4(skin.MultiplyVector(tangent.XYZ()).Normalized(), tangent.w);
        }
    }
}

void LimitInfluences(std::vector<BoneWeight>& weights, int influences) {
    if (influences <= 0 || influences >= 4) {
        return;
    }
    for (BoneWeight& vertex : weights) {
        std::array<float, 4> kept{};
        float sum = 0;
        for (size_t slot = 0; slot < 4; ++slot) {
            // The rank of a slot is the number of slots that beat it. Kept weights stay in their
            // slots, so the bone indices still match. With 2 influences, {0.4, 0.3, 0.2, 0.1}
            // becomes about {0.57, 0.43, 0, 0}.
            int stronger = 0;
            for (size_t other = 0; other < 4; ++other) {
                const float a = vertex.weights[other];
                const float b = vertex.weights[slot];
                stronger += a > b || (a == b && other < slot) ? 1 : 0;
            }
            if (stronger < influences) {
                kept[slot] = vertex.weights[slot];
                sum += kept[slot];
            }
        }
        // A vertex whose kept weights add up to 0 is left as it was, as dividing would give NaN.
        if (sum > 0) {
            for (float& weight : kept) {
                weight /= sum;
            }
            vertex.weights = kept;
        }
    }
}

std::vector<std::optional<Bounds>> MeasureBoneReach(const MeshData& mesh) {
    std::vector<std::optional<Bounds>> boxes(mesh.bindPoses.size());
    // Going by the weights rather than the vertices leaves each box empty for a mesh without skin.
    // A bone that moves no vertex has no box either.
    for (size_t vertex = 0; vertex < mesh.boneWeights.size(); ++vertex) {
        const Bounds reach = VertexReach(mesh, vertex);
        ForEachBone(mesh.boneWeights[vertex], boxes.size(),
                    [&](size_t bone, float) { Encapsulate(boxes[bone], reach); });
    }
    return boxes;
}

}  // namespace engine
