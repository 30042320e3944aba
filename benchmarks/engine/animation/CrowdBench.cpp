/*
 * Times 200 characters of 50 bones, each blending two looping clips, through Animator components
 * and through a bare loop over arrays. KeyOf, ParentOf and StartOf give both sides the same
 * motion, skeleton and start times. MakeCrowd builds the clips, the hierarchy and the running
 * cross-fades once; PlainArrays samples both clips, blends them and multiplies the matrices down
 * each limb.
 */
#include <cmath>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"

namespace {

using namespace engine;

constexpr int kCharacters = 200;
constexpr int kBones = 50;
constexpr int kBonesInLimb = 10;
constexpr int kKeys = 31;  // Of a clip of one second.
constexpr float kStep = 1.0f / 60;
constexpr float kFadeSeconds = 1e5f;  // So that it outlasts the run.

/// Five limbs hang from the root, which is -1.
int ParentOf(int bone) {
    // Bones 0, 10, 20, 30 and 40 start a limb; bone 14 hangs from 13. A parent comes before its
    // children, so one forward pass can build all matrices.
    return bone % kBonesInLimb == 0 ? -1 : bone - 1;
}

BonePose KeyOf(int clip, int bone, int key) {
    const float wave =
        std::sin(static_cast<float>(key) * 2 * Mathf::kPi / (kKeys - 1) + static_cast<float>(bone + clip));
    return {{0.01f * wave, 0.1f, 0}, Quaternion::Euler(30 * wave, 10.0f * static_cast<float>(clip), 5 * wave)};
}

float StartOf(int character) {
    // Character 50 starts at 0.25 s, so the crowd is spread over the clip rather than all on one
    // key.
    return static_cast<float>(character) / kCharacters;
}

Handle<AnimationClip> MakeClip(int index) {
    ClipTracks tracks;
    std::string path;
    for (int bone = 0; bone < kBones; ++bone) {
        // `path` still holds the bone before, which is the parent inside a limb: bone 12 becomes
        // 10/11/12.
        path = (ParentOf(bone) < 0 ? "" : path + "/") + std::to_string(bone);
        BoneTrack positions = {path, BoneTrack::Target::Position};
        BoneTrack rotations = {path, BoneTrack::Target::Rotation};
        for (int key = 0; key < kKeys; ++key) {
            const auto [position, rotation, scale] = KeyOf(index, bone, key);
            positions.times.push_back(static_cast<float>(key) / (kKeys - 1));
            positions.values.emplace_back(position.x, position.y, position.z, 0);
            rotations.values.emplace_back(rotation.x, rotation.y, rotation.z, rotation.w);
        }
        rotations.times = positions.times;
        tracks.bones.insert(tracks.bones.end(), {positions, rotations});
    }
    const Handle<AnimationClip> clip = CreateObject<AnimationClip>();
    clip->SetTracks(std::move(tracks));
    clip->SetWrapMode(WrapMode::Loop);
    return clip;
}

std::vector<Transform*> MakeCrowd() {
    const AnimatorLayer layer = {.states = {{.name = "A", .clip = MakeClip(0)}, {.name = "B", .clip = MakeClip(1)}}};
    const auto controller =
        CreateObject<AnimatorController>(std::vector<AnimatorControllerParameter>(), std::vector{layer});
    std::vector<Transform*> bones;
    for (int character = 0; character < kCharacters; ++character) {
        const Handle<GameObject> root = GameObject::Create();
        for (int bone = 0; bone < kBones; ++bone) {
            Transform* parent = ParentOf(bone) < 0 ? root->GetTransform() : bones.back();
            bones.push_back(GameObject::Create(std::to_string(bone))->GetTransform());
            bones.back()->SetParent(parent);
        }
        const Handle<Animator> animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        animator->Evaluate(StartOf(character));
        // B enters at the time A has reached, so both clips run in step, as the one `frame` in
        // PlainArrays assumes.
        animator->CrossFadeInFixedTime("B", kFadeSeconds, 0, StartOf(character));
    }
    return bones;
}

void Animators(benchmark::State& state) {
    // Made on the first call and shared by later ones; the raw pointers hold because nothing here
    // destroys the crowd.
    static const std::vector<Transform*> s_bones = MakeCrowd();
    for (auto _ : state) {
        FrameLoop::RunFrame(kStep);
        for (const Transform* bone : s_bones) {
            // Asks for each matrix, so that work left until a read is timed too.
            benchmark::DoNotOptimize(&bone->LocalToWorldMatrix());
        }
    }
}

/// The keys of a bone lie close together, so only the blend of the two clips needs to normalise.
BonePose Sample(const BonePose& from, const BonePose& to, float share) {
    const Quaternion& a = from.rotation;
    const Quaternion& b = to.rotation;
    const Vector4 turn = Vector4(a.x, a.y, a.z, a.w) * (1 - share) + Vector4(b.x, b.y, b.z, b.w) * share;
    return {Vector3::LerpUnclamped(from.position, to.position, share), {turn.x, turn.y, turn.z, turn.w}};
}

void PlainArrays(benchmark::State& state) {
    std::vector<BonePose> keys[2];
    for (int index = 0; index < 2 * kKeys * kBones; ++index) {
        // Lays the poses out by key, then bone: index 205 is clip 1, bone 2, key 2, at entry 102
        // of its clip.
        keys[index % 2].push_back(KeyOf(index % 2, index / 2 % kBones, index / 2 / kBones));
    }
    const std::vector<Matrix4x4> roots(kCharacters, Matrix4x4::Identity());
    std::vector<Matrix4x4> matrices(kCharacters * kBones);
    double time = 0;
    for (auto _ : state) {
        time += kStep;
        const auto fade = static_cast<float>(time / kFadeSeconds);
        for (int character = 0; character < kCharacters; ++character) {
            // The remainder is below 1, so `frame` stays under 30 and the key after it exists. At
            // 0.55 s it is 16.5: halfway from key 16 to 17.
            const double frame = std::fmod(time + StartOf(character), 1) * (kKeys - 1);
            const auto share = static_cast<float>(frame - std::floor(frame));
            Matrix4x4* world = &matrices[character * kBones];
            for (int bone = 0; bone < kBones; ++bone) {
                const int key = static_cast<int>(frame) * kBones + bone;
                const BonePose from = Sample(keys[0][key], keys[0][key + kBones], share);
                const BonePose to = Sample(keys[1][key], keys[1][key + kBones], share);
                const BonePose pose = {Vector3::LerpUnclamped(from.position, to.position, fade),
                                       Quaternion::LerpUnclamped(from.rotation, to.rotation, fade)};
                const Matrix4x4& parent = ParentOf(bone) < 0 ? roots[character] : world[ParentOf(bone)];
                world[bone] = parent * Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
            }
        }
        benchmark::DoNotOptimize(matrices.data());
        // Makes the compiler treat the matrices as read, so their writes are not dropped.
        benchmark::ClobberMemory();
    }
}

const bench::Comparison kCrowd("animation/crowd", 1.5, Animators, PlainArrays);

}  // namespace
