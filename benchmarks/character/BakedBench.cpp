#include <vector>

#include "benchmarks/support/Comparison.h"
#include "benchmarks/support/GlTimer.h"
#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"

namespace {

using namespace engine;
using bench::GlTimer;

constexpr int kCrowd = 500;
constexpr int kTargetSize = 64;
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

/// A camera that sees the whole crowd, which stands at the origin, so that the skinned renderers pose their bones for
/// it and both crowds are drawn. The driver's draws are skipped and its other calls taken off: neither side's own work
/// includes the driver's, and the software driver would shade the skinned vertices on this thread.
void Watch() {
    [[maybe_unused]] static const bool isWatched = [] {
        GlTimer::Install(GlTimer::Draws::Skipped);
        const Handle<GameObject> eye = GameObject::Create("Eye");
        eye->GetTransform()->SetPosition({0, 1, -6});
        eye->GetTransform()->LookAt({0, 1, 0});
        eye->AddComponent<Camera>()->SetTargetTexture(CreateObject<RenderTexture>(kTargetSize, kTargetSize, 24));
        return true;
    }();
}

/// Runs frames, each timed on this thread's clock less the driver's share.
void TimeFrames(benchmark::State& state) {
    FrameLoop::RunFrame(kFrame);
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        const double driverStart = GlTimer::DriverSeconds();
        FrameLoop::RunFrame(kFrame);
        state.SetIterationTime(bench::ThreadSeconds() - start - (GlTimer::DriverSeconds() - driverStart));
    }
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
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

/// Plain meshes, the hero's pieces with their materials, each with a hidden animator that runs the hero's controller
/// over no bones.
void Baked(benchmark::State& state) {
    Watch();
    const Handle<GPUSkinningAllBoneAnimation> all = BakedData();
    const Handle<RuntimeAnimatorController> controller = &Content().Load<RuntimeAnimatorController>("hero.controller");
    const auto pieces = Content().Load<GameObject>("hero.prefab").GetComponentsInChildren<Renderer>(true);
    const auto draw = [](GameObject& object, const Renderer& piece) {
        const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(&piece);
        object.AddComponent<MeshFilter>()->SetSharedMesh(
            skin ? skin->SharedMesh() : piece.GetGameObject()->GetComponent<MeshFilter>()->SharedMesh());
        object.AddComponent<MeshRenderer>()->SetSharedMaterials(piece.SharedMaterials());
    };
    std::vector<Handle<GameObject>> crowd;
    for (int index = 0; index < kCrowd; ++index) {
        const Handle<GameObject> member = GameObject::Create("Member");
        draw(*member, *pieces.front());
        for (size_t part = 1; part < pieces.size(); ++part) {
            const Handle<GameObject> piece = GameObject::Create("Piece");
            piece->GetTransform()->SetParent(member->GetTransform());
            draw(*piece, *pieces[part]);
        }
        const Handle<Animator> hidden = GameObject::Create("Hidden")->AddComponent<Animator>();
        hidden->GetTransform()->SetParent(member->GetTransform());
        hidden->SetController(controller);
        Stagger(*hidden, index);
        const Handle<TARunSkinnedMeshGPUInstance> baked = member->AddComponent<TARunSkinnedMeshGPUInstance>();
        baked->prefabAnimator = hidden;
        baked->AllBoneAnimation = all;
        crowd.push_back(member);
    }
    TimeFrames(state);
    // Where the last member stands along the texture: the walk's columns lie from 30 to 59 of 150.
    MaterialPropertyBlock block;
    crowd.back()->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
    state.counters["frameIndex"] = block.GetFloat("_FrameIndex");
    Dismiss(crowd);
}

/// The hero himself, whose animators pose his skeleton for his skinned renderers.
void Skinned(benchmark::State& state) {
    Watch();
    std::vector<Handle<GameObject>> crowd;
    for (int index = 0; index < kCrowd; ++index) {
        crowd.push_back(Instantiate(&Content().Load<GameObject>("hero.prefab")));
        Stagger(*crowd.back()->GetComponent<Animator>(), index);
    }
    TimeFrames(state);
    Dismiss(crowd);
}

const bench::Comparison kBaked("character/baked", 0.15, Baked, Skinned, bench::Clock::Manual);

}  // namespace
