#include <vector>

#include "benchmarks/support/Comparison.h"
#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"

namespace {

using namespace engine;

constexpr int kCrowd = 500;
constexpr float kFrame = 1.0f / 30;
constexpr const char* kStates[] = {"Idle", "Walk", "Run", "Jump", "Attack"};

test::PackedContent& Content() {
    static test::PackedContent* const content = [] {
        auto* hero = new test::PackedContent();
        test::AddHero(*hero);
        return hero;
    }();
    return *content;
}

/// Baked data as the baker lays it out for the hero's five states of 30 frames, and 32 bones.
Handle<GPUSkinningAllBoneAnimation> BakedData() {
    const Handle<GPUSkinningAllBoneAnimation> all = CreateObject<GPUSkinningAllBoneAnimation>();
    all->boneCount = 32;
    for (const char* state : kStates) {
        all->boneAnimationArray.push_back({.frameArrayLength = 30,
                                           .animLength = 1,
                                           .frameStartIndex = all->totalAnimationFrameCount,
                                           .animatorStateNameHash = Animator::StringToHash(state)});
        all->totalAnimationFrameCount += 30;
    }
    return all;
}

/// Each run of a benchmark makes its own crowd; those of the runs before would still be stepped.
void Dismiss(const std::vector<Handle<GameObject>>& crowd) {
    for (const Handle<GameObject> member : crowd) {
        DestroyImmediate(member.Get());
    }
}

/// Each walks, from its own moment.
void Stagger(Animator& animator, int index) {
    animator.Play("Walk", 0, static_cast<float>(index % 30) / 30);
}

/// Plain meshes, each with a hidden animator that runs the hero's controller over no bones.
void Baked(benchmark::State& state) {
    const Handle<GPUSkinningAllBoneAnimation> all = BakedData();
    const Handle<RuntimeAnimatorController> controller = &Content().Load<RuntimeAnimatorController>("hero.controller");
    std::vector<Handle<GameObject>> crowd;
    for (int index = 0; index < kCrowd; ++index) {
        const Handle<GameObject> member = GameObject::Create("Member");
        member->AddComponent<MeshRenderer>();
        const Handle<Animator> hidden = GameObject::Create("Hidden")->AddComponent<Animator>();
        hidden->GetTransform()->SetParent(member->GetTransform());
        hidden->SetController(controller);
        Stagger(*hidden, index);
        const Handle<TARunSkinnedMeshGPUInstance> baked = member->AddComponent<TARunSkinnedMeshGPUInstance>();
        baked->prefabAnimator = hidden;
        baked->AllBoneAnimation = all;
        crowd.push_back(member);
    }
    FrameLoop::RunFrame(kFrame);
    for (auto _ : state) {
        FrameLoop::RunFrame(kFrame);
    }
    // Where the last member stands along the texture: the walk's columns lie from 30 to 59 of 150.
    MaterialPropertyBlock block;
    crowd.back()->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    state.counters["frameIndex"] = block.GetFloat("_FrameIndex");
    Dismiss(crowd);
}

/// The hero himself, whose animators pose his skeleton for his skinned renderers.
void Skinned(benchmark::State& state) {
    std::vector<Handle<GameObject>> crowd;
    for (int index = 0; index < kCrowd; ++index) {
        crowd.push_back(Instantiate(&Content().Load<GameObject>("hero.prefab")));
        Stagger(*crowd.back()->GetComponent<Animator>(), index);
    }
    FrameLoop::RunFrame(kFrame);
    for (auto _ : state) {
        FrameLoop::RunFrame(kFrame);
    }
    Dismiss(crowd);
}

const bench::Comparison kBaked("character/baked", 0.15, Baked, Skinned);

}  // namespace
