/*
 * Times the baking of a posed face mesh with 30 blend shapes, through FaceBakeHelp and through
 * bare skinning loops over arrays. FaceData makes the same mesh for both sides. Ours puts it on
 * two models, shifts the morph bones of the high one and bakes, resetting the low model outside
 * the timing. Baseline builds those same shifts as matrices and runs SkinInto once for the base
 * mesh and once for each shape.
 */
#include <random>
#include <string>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "customise/FaceModelDataHigh.h"
#include "customise/FaceModelDataLow.h"
#include "customise/bake/FaceBakeHelp.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

constexpr int kSide = 100;  // 10,000 vertices
constexpr int kMorphBones = 20;
constexpr int kShapes = 30;

/// A face of a grid of vertices, each on the head bone by half and on two morph bones by a quarter each, with one-frame
/// blend shapes.
MeshData FaceData() {
    // The fixed seed gives each call the same deltas, so both models and both sides work on equal
    // data.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> small(-0.01f, 0.01f);
    MeshData data;
    const int count = kSide * kSide;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int k = row * kSide + column;
            data.vertices.push_back({0.002f * static_cast<float>(column), 0.002f * static_cast<float>(row), 0.1f});
            data.normals.push_back({0, 0, 1});
            data.tangents.push_back({1, 0, 0, 1});
            data.uvs[0].push_back({static_cast<float>(column) / kSide, static_cast<float>(row) / kSide, 0, 0});
            BoneWeight weight;
            // Bone 0 is the head. Vertex 45 gets morph bones 6 and 7; vertex 0 gets bone 1 twice,
            // which adds up to a half. The last slot has no weight, so its bone number does not
            // count.
            weight.bones = {0, 1 + k % kMorphBones, 1 + (k / 7) % kMorphBones, 0};
            weight.weights = {0.5f, 0.25f, 0.25f, 0};
            data.boneWeights.push_back(weight);
        }
    }
    for (int row = 0; row + 1 < kSide; ++row) {
        for (int column = 0; column + 1 < kSide; ++column) {
            const int k = row * kSide + column;
            // Two triangles for each square: vertex 0 gives 0, 100, 1 and 1, 100, 101. The loops
            // stop one short of the edge, where there is no further row or column to join.
            data.indices.insert(data.indices.end(), {k, k + kSide, k + 1, k + 1, k + kSide, k + kSide + 1});
        }
    }
    data.subMeshes = {{0, static_cast<int>(data.indices.size())}};
    // With identity bind poses a skinning matrix is just the bone's own pose, which Baseline
    // counts on when it builds its matrices directly.
    data.bindPoses.assign(1 + kMorphBones, Matrix4x4::Identity());
    for (int shape = 0; shape < kShapes; ++shape) {
        BlendShapeFrame frame;
        for (int k = 0; k < count; ++k) {
            // Values in braces are evaluated from left to right, so the order of the random
            // numbers is fixed.
            frame.deltaVertices.push_back({small(random), small(random), small(random)});
            // Only across the normal (0, 0, 1), as the tangent deltas are only across (1, 0, 0).
            frame.deltaNormals.push_back({small(random), small(random), 0});
            frame.deltaTangents.push_back({0, small(random), small(random)});
        }
        data.blendShapes.push_back({"Shape" + std::to_string(shape), {std::move(frame)}});
    }
    return data;
}

struct Model {
    Handle<SkinnedMeshRenderer> renderer;
    // The head, then the morph bones, in the order that the bone numbers in the weights refer to.
    std::vector<Handle<Transform>> bones;
};

Model MakeModel(const MeshData& data) {
    Model model;
    const Handle<GameObject> root = GameObject::Create("Model");
    const Handle<Transform> head = GameObject::Create("Bip001 Head")->GetTransform();
    head->SetParent(root->GetTransform(), false);
    model.bones.push_back(head);
    for (int bone = 0; bone < kMorphBones; ++bone) {
        const Handle<Transform> morph = GameObject::Create("Morphs_" + std::to_string(bone))->GetTransform();
        morph->SetParent(head, false);
        model.bones.push_back(morph);
    }
    model.renderer = root->AddComponent<SkinnedMeshRenderer>();
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetData(data);
    model.renderer->SetSharedMesh(mesh);
    model.renderer->SetBones(model.bones);
    model.renderer->SetRootBone(head);
    return model;
}

template <class Data>
Handle<Data> Attach(const Model& model) {
    const Handle<GameObject> root(model.renderer->GetGameObject());
    // The object is off while the component goes on, so whatever the component does on becoming
    // active finds its renderer set.
    root->SetActive(false);
    const Handle<Data> data = root->AddComponent<Data>();
    data->skinnedMeshRenderer = model.renderer;
    root->SetActive(true);
    return data;
}

void Ours(benchmark::State& state) {
    const MeshData data = FaceData();
    const Model lowModel = MakeModel(data);
    const Model highModel = MakeModel(data);
    for (int bone = 1; bone <= kMorphBones; ++bone) {
        // Morph bone 20 moves by 0.02. Only the high model is posed; the low one stays at rest.
        highModel.bones[bone]->SetLocalPosition({0, 0, 0.001f * static_cast<float>(bone)});
    }
    const Handle<FaceModelDataLow> low = Attach<FaceModelDataLow>(lowModel);
    const Handle<FaceModelDataHigh> high = Attach<FaceModelDataHigh>(highModel);
    for (auto _ : state) {
        FaceBakeHelp::Instance().BakeMesh(low, high);
        state.PauseTiming();
        // Back to the first skin, as a recycled model is, so that each bake folds the morph bones anew.
        low->PoolReuse();
        FrameLoop::RunFrame(1.0f / 60);
        state.ResumeTiming();
    }
    DestroyImmediate(lowModel.renderer->GetGameObject());
    DestroyImmediate(highModel.renderer->GetGameObject());
}

struct Skinned {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
};

// Linear blend skinning: each vertex is the weighted sum of its places under up to four bones.
// `out` must already have an entry for each position, and normals and tangents are not normalised
// after the sum.
void SkinInto(const std::vector<Matrix4x4>& matrices, const std::vector<BoneWeight>& weights,
              const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
              const std::vector<Vector4>& tangents, Skinned& out) {
    const size_t count = positions.size();
    for (size_t k = 0; k < count; ++k) {
        Vector3 p;
        Vector3 n;
        Vector3 t;
        const Vector3 tangent(tangents[k].x, tangents[k].y, tangents[k].z);
        for (int slot = 0; slot < 4; ++slot) {
            const float w = weights[k].weights[slot];
            // Skips the empty fourth slot, so a vertex of FaceData costs three matrices.
            if (w > 0) {
                const Matrix4x4& m = matrices[weights[k].bones[slot]];
                p += m.MultiplyPoint3x4(positions[k]) * w;
                n += m.MultiplyVector(normals[k]) * w;
                t += m.MultiplyVector(tangent) * w;
            }
        }
        out.positions[k] = p;
        out.normals[k] = n;
        out.tangents[k] = {t.x, t.y, t.z, tangents[k].w};
    }
}

/// The same skinning over plain arrays: bone matrices, the vertices, then each shape's frame skinned and differenced.
void Baseline(benchmark::State& state) {
    const MeshData data = FaceData();
    std::vector<Matrix4x4> matrices(1 + kMorphBones);
    // Entry 0 comes out as the identity, for the head that Ours leaves in place.
    for (int bone = 0; bone <= kMorphBones; ++bone) {
        matrices[bone] = Matrix4x4::TRS({0, 0, 0.001f * static_cast<float>(bone)}, {}, Vector3::One());
    }
    const size_t count = data.vertices.size();
    for (auto _ : state) {
        Skinned base{std::vector<Vector3>(count), std::vector<Vector3>(count), std::vector<Vector4>(count)};
        SkinInto(matrices, data.boneWeights, data.vertices, data.normals, data.tangents, base);
        std::vector<BlendShape> shapes;
        // One buffer serves all shapes, since SkinInto overwrites each entry.
        Skinned moved{std::vector<Vector3>(count), std::vector<Vector3>(count), std::vector<Vector4>(count)};
        std::vector<Vector3> positions(count);
        std::vector<Vector3> normals(count);
        std::vector<Vector4> tangents(count);
        for (const BlendShape& shape : data.blendShapes) {
            const BlendShapeFrame& frame = shape.frames[0];
            for (size_t k = 0; k < count; ++k) {
                positions[k] = data.vertices[k] + frame.deltaVertices[k];
                normals[k] = data.normals[k] + frame.deltaNormals[k];
                // w is 0, as only x, y and z are differenced below.
                tangents[k] = {data.tangents[k].x + frame.deltaTangents[k].x,
                               data.tangents[k].y + frame.deltaTangents[k].y,
                               data.tangents[k].z + frame.deltaTangents[k].z, 0};
            }
            SkinInto(matrices, data.boneWeights, positions, normals, tangents, moved);
            BlendShapeFrame out{frame.weight, std::vector<Vector3>(count), std::vector<Vector3>(count),
                                std::vector<Vector3>(count)};
            for (size_t k = 0; k < count; ++k) {
                // The baked delta is the skinned difference from the base. The bones here only
                // shift, and the shifts cancel, so a delta of 0.01 stays 0.01 but for rounding.
                out.deltaVertices[k] = moved.positions[k] - base.positions[k];
                out.deltaNormals[k] = moved.normals[k] - base.normals[k];
                out.deltaTangents[k] = {moved.tangents[k].x - base.tangents[k].x,
                                        moved.tangents[k].y - base.tangents[k].y,
                                        moved.tangents[k].z - base.tangents[k].z};
            }
            shapes.push_back({shape.name, {std::move(out)}});
        }
        benchmark::DoNotOptimize(shapes);
        benchmark::DoNotOptimize(base);
    }
}

const bench::Comparison kMeshBake("customise/meshbake", 1.3, Ours, Baseline);

}  // namespace
