/*
 * Plays the animator states of a model, samples its bones and joints at fixed steps, and writes
 * the result as raw texture bytes and a JSON description. BakeSourceModel loads the model from a
 * scratch bundle, BakeSkinning lets Sampler fill a BakedSkinning and LayOut turn its matrices into
 * pixels, and WriteBakedSkinning saves both files. Frames are counted across all states in one
 * sequence: a state's frameStartIndex is the texture column of its first frame, so Sampler and
 * LayOut must walk the states in the same order.
 */
#include "tools/pack/SkinningBaker.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/content/Packer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace brask::pack {
namespace {

using namespace engine;

/// What one texture may be wide or high, on every device that draws crowds.
constexpr int kMaxTextureSize = 4096;
constexpr int kRows = GPUSkinningAllBoneAnimation::kRowsPerBone;

SkinnedMeshRenderer& FindRenderer(GameObject& model, const std::string& path) {
    Handle<SkinnedMeshRenderer> renderer;
    if (path.empty()) {
        renderer = model.GetComponentInChildren<SkinnedMeshRenderer>(true);
    } else if (const Handle<Transform> found = model.GetTransform()->Find(path)) {
        renderer = found->GetComponent<SkinnedMeshRenderer>();
    }
    if (!renderer || !renderer->SharedMesh() || renderer->Bones().empty()) {
        throw Error("'{}' has no skinned renderer with bones{}{}.", model.Name(), path.empty() ? "" : " at ", path);
    }
    // SampleBones walks the bind poses and uses the same index for the bones, so the counts must
    // agree.
    if (renderer->SharedMesh()->BindPoses().size() != renderer->Bones().size()) {
        throw Error("The mesh of '{}' has {} bind poses for {} bones.", renderer->Name(),
                    renderer->SharedMesh()->BindPoses().size(), renderer->Bones().size());
    }
    return *renderer;
}

/// Plays each state of the first layer and samples it.
class Sampler {
public:
    Sampler(GameObject& model, const SkinningBakeOptions& options)
        : m_options(options), m_renderer(FindRenderer(model, options.renderer)) {
        if (options.frameRate <= 0) {
            throw Error("The frame rate must be above 0, not {}.", options.frameRate);
        }
        m_animator = model.GetComponentInChildren<Animator>(true);
        const auto graph = m_animator && m_animator->Controller() ? m_animator->Controller()->Graph() : nullptr;
        if (!graph || graph->layers.empty() || graph->layers[0].states.empty()) {
            throw Error("'{}' has no animator whose controller has states to bake.", model.Name());
        }
        // This points into the graph, which m_graph keeps alive as long as the sampler.
        m_states = &graph->layers[0].states;
        m_graph = graph;
        for (const std::string& path : options.joints) {
            const Handle<Transform> joint = model.GetTransform()->Find(path);
            if (!joint) {
                throw Error("'{}' has no joint '{}'.", model.Name(), path);
            }
            // Joints keep the order of the options, so entry n of each frame's jointDatas belongs
            // to joints[n].
            m_joints.push_back(joint);
        }
    }

    void Bake(BakedSkinning& baked) {
        const bool appliedRootMotion = m_animator->AppliesRootMotion();
        // Root motion would carry the model along as the states play, so it is off while sampling
        // and put back afterwards.
        m_animator->SetAppliesRootMotion(false);
        baked.boneCount = static_cast<int>(m_renderer.Bones().size());
        for (const AnimatorState& state : *m_states) {
            BakeState(state, baked);
        }
        m_animator->SetAppliesRootMotion(appliedRootMotion);
        Pose(m_states->front().name, 0);
    }

private:
    void Pose(const std::string& state, float normalizedTime) {
        m_animator->Play(state, 0, normalizedTime);
        // Evaluating by 0 seconds applies the pose at the time just set without moving on from it.
        m_animator->Evaluate(0);
    }

    void BakeState(const AnimatorState& state, BakedSkinning& baked) {
        // The state has to be current before its length can be asked for.
        Pose(state.name, 0);
        const float length = m_animator->GetCurrentAnimatorStateInfo(0).length;
        // A state of 1 second at 30 frames a second gets 31 columns, both ends included. Two is
        // the least, even for a state of length 0, because SampleTime divides by frames - 1.5,
        // which a single frame would turn negative.
        const int frames = std::max(2, static_cast<int>(std::lround(length * m_options.frameRate)) + 1);
        GPUSkinningBoneAnimation& animation = baked.animations.emplace_back();
        animation.frameArrayLength = frames;
        animation.animLength = length;
        // Taken before this state's frames are added: after a first state of 31 frames, the second
        // starts at 31.
        animation.frameStartIndex = baked.totalAnimationFrameCount;
        animation.animatorStateNameHash = state.nameHash;
        GPUSkinningBoneAnimationData& sampled = baked.sampled.emplace_back();
        sampled.animName = state.name;
        sampled.animFps = m_options.frameRate;
        for (int frame = 0; frame < frames; ++frame) {
            Pose(state.name, SampleTime(frame, frames));
            sampled.frameArray.push_back(SampleBones());
            animation.jointFrameArray.push_back(SampleJoints());
        }
        baked.totalAnimationFrameCount += frames;
    }

    /// In lengths of the state. The instance reads from the middle of the first column to the near edge of the last,
    /// over frames - 1.5 columns, so frame k, whose column's middle lies k columns along, is sampled k / (frames - 1.5)
    /// of the way. A time then finds the column of the nearest sample, and the joints the same frame. The last column,
    /// the end, is reached only at the end.
    static float SampleTime(int frame, int frames) {
        // With 31 frames the divisor is 29.5: frame 10 is sampled at 0.339, and frame 30 would
        // fall at 1.017, so it is cut to 1.
        return std::min(1.0f, static_cast<float>(frame) / (static_cast<float>(frames) - 1.5f));
    }

    GPUSkinningBoneAnimationFrame SampleBones() const {
        // Read anew for each frame, since the animation may move the renderer as well.
        const Matrix4x4 toRenderer = m_renderer.GetTransform()->WorldToLocalMatrix();
        const std::vector<Matrix4x4>& bindPoses = m_renderer.SharedMesh()->BindPoses();
        GPUSkinningBoneAnimationFrame frame;
        for (size_t bone = 0; bone < bindPoses.size(); ++bone) {
            // In the product below, read from right to left, the bind pose takes a vertex from the
            // mesh into the bone's space, the bone takes it into the world, and toRenderer brings
            // it into the renderer's space.
            const Transform* transform = m_renderer.Bones()[bone].Get();
            // A missing bone leaves its vertices where the mesh has them, as the skinned renderer does.
            frame.animtedTransMatrices.push_back(
                transform ? toRenderer * transform->LocalToWorldMatrix() * bindPoses[bone] : Matrix4x4::Identity());
        }
        return frame;
    }

    GPUSkinningJointFrame SampleJoints() const {
        const Transform& renderer = *m_renderer.GetTransform();
        const Matrix4x4 toRenderer = renderer.WorldToLocalMatrix();
        const Quaternion unturn = renderer.Rotation().Inverse();
        GPUSkinningJointFrame frame;
        for (const Handle<Transform>& joint : m_joints) {
            // Joints are stored in the renderer's space like the bones. The matrix also undoes the
            // renderer's scale for the position, while the rotation needs only its turn removed.
            frame.jointDatas.push_back({.localPosition = toRenderer.MultiplyPoint3x4(joint->Position()),
                                        .localRotaion = unturn * joint->Rotation()});
        }
        return frame;
    }

    const SkinningBakeOptions& m_options;
    SkinnedMeshRenderer& m_renderer;
    Handle<Animator> m_animator;
    std::shared_ptr<const AnimatorGraph> m_graph;
    const std::vector<AnimatorState>* m_states = nullptr;
    std::vector<Handle<Transform>> m_joints;
};

std::string LayOut(const BakedSkinning& baked) {
    const int width = baked.totalAnimationFrameCount;
    const int height = kRows * baked.boneCount;
    // The width grows with the frames of all states together and the height with the bones, so a
    // lower frame rate helps only against the width.
    if (width > kMaxTextureSize || height > kMaxTextureSize) {
        throw Error("{} frames of {} bones need a texture of {} by {}, and one may be {} at most.", width,
                    baked.boneCount, width, height, kMaxTextureSize);
    }
    Texture2D texture(width, height, TextureFormat::RGBAHalf, false, true);
    int column = 0;
    for (const GPUSkinningBoneAnimationData& animation : baked.sampled) {
        for (const GPUSkinningBoneAnimationFrame& frame : animation.frameArray) {
            for (int bone = 0; bone < baked.boneCount; ++bone) {
                const Matrix4x4& matrix = frame.animtedTransMatrices[bone];
                for (int row = 0; row < kRows; ++row) {
                    const Vector4 values = matrix.GetRow(row);
                    // One matrix row fills one pixel, x to w as red to alpha. Bone n takes kRows
                    // pixels of the column, starting at n * kRows.
                    texture.SetPixel(column, bone * kRows + row, Color(values.x, values.y, values.z, values.w));
                }
            }
            ++column;
        }
    }
    return texture.GetRawTextureData();
}

Json ToJson(const Vector3& v) {
    return Json::Array{v.x, v.y, v.z};
}

Json ToJson(const Quaternion& q) {
    return Json::Array{q.x, q.y, q.z, q.w};
}

Json ToJson(const GPUSkinningBoneAnimation& animation) {
    Json::Array frames;
    for (const GPUSkinningJointFrame& frame : animation.jointFrameArray) {
        Json::Array joints;
        for (const GPUSkinningJointData& joint : frame.jointDatas) {
            // The keys repeat the struct's field names letter by letter, 'localRotaion' included.
            joints.emplace_back(Json::Object{{"localPosition", ToJson(joint.localPosition)},
                                             {"localRotaion", ToJson(joint.localRotaion)}});
        }
        frames.emplace_back(Json::Object{{"jointDatas", std::move(joints)}});
    }
    return Json::Object{{"frameArrayLength", animation.frameArrayLength},
                        {"animLength", animation.animLength},
                        {"frameStartIndex", animation.frameStartIndex},
                        {"animatorStateNameHash", animation.animatorStateNameHash},
                        {"jointFrameArray", std::move(frames)}};
}

}  // namespace

BakedSkinning BakeSkinning(GameObject& model, const SkinningBakeOptions& options) {
    BakedSkinning baked;
    Sampler(model, options).Bake(baked);
    // LayOut reads what Bake has just filled in: the sampled matrices, the bone count and the
    // frame total.
    baked.textureBytes = LayOut(baked);
    return baked;
}

std::string BakedInfoSource(const BakedSkinning& baked) {
    Json::Array animations;
    for (const GPUSkinningBoneAnimation& animation : baked.animations) {
        animations.push_back(ToJson(animation));
    }
    // The sampled matrices are left out, as only the texture carries them.
    const Json info = Json::Object{{"class", "GPUSkinningAllBoneAnimation"},
                                   {"boneAnimationArray", std::move(animations)},
                                   {"totalAnimationFrameCount", baked.totalAnimationFrameCount},
                                   {"boneCount", baked.boneCount}};
    return info.Dump(1);
}

void WriteBakedSkinning(const BakedSkinning& baked, std::string_view folder, std::string_view name) {
    const std::string base = Files::Join(folder, name);
    Files::Replace(base + TARunSkinnedMeshGPUInstance::ANIMATION_INFO_FILETAIL, BakedInfoSource(baked));
    Files::Replace(base + TARunSkinnedMeshGPUInstance::ANIMATION_TEXTURE_FILETAIL, baked.textureBytes);
}

}  // namespace brask::pack

namespace brask::pack {

void BakeSourceModel(const std::string& sourceFolder, const std::string& modelPath, std::string_view name,
                     const SkinningBakeOptions& options) {
    // The process id keeps bakes in separate processes apart. Within one process the path is the
    // same for each call, so calls must not overlap.
    const std::string scratch =
        (std::filesystem::temp_directory_path() / fmt::format("brask-bake-{}", getpid())).string();
    const std::string bundlePath = Files::Join(scratch, "model.ab");
    Handle<GameObject> model;
    try {
        const BundlePlan plan{"model.ab", {modelPath}};
        Packer(sourceFolder).Pack({&plan, 1}, scratch);
        const auto bundle = std::make_shared<Bundle>(std::make_shared<BundleFile>(Files::Read(bundlePath), bundlePath));
        const Handle<Object> original = bundle->LoadAsset(modelPath, &ClassOf<GameObject>());
        if (!original) {
            throw Error("'{}' is no model or template.", modelPath);
        }
        model = Instantiate(original.As<GameObject>());
        const BakedSkinning baked = BakeSkinning(*model, options);
        WriteBakedSkinning(baked, Files::Join(sourceFolder, Files::FolderOf(modelPath)), name);
        // The instance goes before the bundle that its mesh and controller come from.
        DestroyImmediate(model.Get());
        bundle->Unload(true);
    } catch (...) {
        DestroyImmediate(model.Get());
        // A failed bake removes the scratch folder too, and the original exception goes on to the
        // caller.
        Files::RemoveFolder(scratch);
        throw;
    }
    Files::RemoveFolder(scratch);
}

}  // namespace brask::pack
