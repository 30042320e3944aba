/*
 * Times a frame in which twenty walking heroes leave fading copies of themselves, made on one side
 * by AfterImageEffects and on the other by Ring, a bare queue of baked meshes. Each side sets up
 * the shared camera, spawns the crowd, puts its trail component on the object of each hero's first
 * skin and hands over to TimeFrames, which fills the trails before it measures. Each run destroys
 * its crowd at the end, so that its heroes don't go on costing time in the frames of the next.
 */
#include <deque>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "benchmarks/support/GlTimer.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/present/AfterImageEffects.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"

namespace {

using namespace engine;
using bench::GlTimer;

constexpr int kCrowd = 20;
constexpr int kTargetSize = 64;
constexpr float kFrame = 1.0f / 30;
constexpr float kInterval = 0.2f;
constexpr float kSurvival = 1;  ///< Five after-images a character.

// Built on first use and kept for the life of the process, so that repeated runs don't prepare the
// hero again.
test::PackedContent& Content() {
    static test::PackedContent* const content = [] {
        auto* hero = new test::PackedContent();
        test::AddHero(*hero);
        return hero;
    }();
    return *content;
}

/// A camera that sees the crowd. The driver's draws are skipped and its other calls taken off, so that neither side
/// counts the software driver's shading.
void Watch() {
    // The static flag runs this once, though both sides call Watch on every run; a second pass
    // would add another camera that renders the crowd again.
    [[maybe_unused]] static const bool isWatched = [] {
        GlTimer::Install(GlTimer::Draws::Skipped);
        const Handle<GameObject> eye = GameObject::Create("Eye");
        eye->GetTransform()->SetPosition({0, 1, -8});
        eye->GetTransform()->LookAt({0, 1, 0});
        eye->AddComponent<Camera>()->SetTargetTexture(CreateObject<RenderTexture>(kTargetSize, kTargetSize, 24));
        return true;
    }();
}

/// Twenty walking heroes in a row; each one's first skin is the one that leaves the images.
std::vector<Handle<GameObject>> Crowd() {
    std::vector<Handle<GameObject>> crowd;
    for (int index = 0; index < kCrowd; ++index) {
        const Handle<GameObject> hero = Instantiate(&Content().Load<GameObject>("hero.prefab"));
        hero->GetTransform()->SetPosition({static_cast<float>(index - kCrowd / 2) * 0.5f, 0, 0});
        // Spreads the starts over the walk, so that the crowd isn't in step: hero 5 begins at 5 /
        // 20 = 0.25.
        hero->GetComponent<Animator>()->Play("Walk", 0, static_cast<float>(index) / kCrowd);
        crowd.push_back(hero);
    }
    return crowd;
}

void TimeFrames(benchmark::State& state) {
    // Long enough for every character's trail to be full.
    for (float passed = 0; passed < kSurvival + kInterval; passed += kFrame) {
        FrameLoop::RunFrame(kFrame);
    }
    // Read after the warm-up, whose draws would otherwise be counted in the average.
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        const double driverStart = GlTimer::DriverSeconds();
        FrameLoop::RunFrame(kFrame);
        // The driver's time within the frame is taken off the thread's: 5 ms on the thread with 2
        // ms in the driver counts as 3 ms.
        state.SetIterationTime(bench::ThreadSeconds() - start - (GlTimer::DriverSeconds() - driverStart));
    }
    // A whole-number division, which drops the fraction: 205 draws over 2 iterations show as 102.
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
}

void Dismiss(const std::vector<Handle<GameObject>>& crowd) {
    for (const Handle<GameObject> member : crowd) {
        DestroyImmediate(member.Get());
    }
}

void Ours(benchmark::State& state) {
    Watch();
    const std::vector<Handle<GameObject>> crowd = Crowd();
    std::vector<Handle<AfterImageEffects>> trails;
    for (const Handle<GameObject> hero : crowd) {
        const Handle<SkinnedMeshRenderer> skin = hero->GetComponentInChildren<SkinnedMeshRenderer>();
        const Handle<AfterImageEffects> trail = skin->GetGameObject()->AddComponent<AfterImageEffects>();
        trail->_IntervalTime = kInterval;
        trail->_SurvivalTime = kSurvival;
        trail->_OpenAfterImage = true;
        trails.push_back(trail);
    }
    TimeFrames(state);
    // The length of the last hero's trail alone, read before Dismiss destroys the component that
    // holds it.
    state.counters["images"] = static_cast<double>(trails.back()->_AfterImageList.size());
    Dismiss(crowd);
}

/// The same bakes, material copies and draws, kept in a plain ring per character.
class Ring : public Behaviour {
    BRASK_CLASS(Ring, Behaviour)

public:
    // One copy left behind. The ring owns its mesh and material, which are made for this image
    // alone, and has to destroy both when the image expires or the ring itself goes.
    struct Image {
        Handle<Mesh> mesh;
        Handle<Material> material;
        Matrix4x4 placement;
        float start = 0;
        float alpha = 1;
    };

    Handle<SkinnedMeshRenderer> skin;

protected:
    void Update() override {
        const float now = Time::RealtimeSinceStartup();
        // Spacing adds up DeltaTime, while an image's age is taken from RealtimeSinceStartup. The
        // sum restarts from zero, so any overshoot past the interval isn't carried into the next
        // one.
        if ((m_time += Time::DeltaTime()) >= kInterval) {
            m_time = 0;
            const Handle<Mesh> mesh = CreateObject<Mesh>();
            skin->BakeMesh(*mesh);
            // A copy for each image, as the settings below and the fading colour would otherwise
            // change the material that the hero itself is drawn with.
            Material& material = skin->SharedMaterial()->Copy();
            material.SetFloat("_SrcBlend", 5);
            material.SetFloat("_DstBlend", 10);
            material.SetFloat("_ZWrite", 0);
            material.EnableKeyword("_ALPHABLEND_ON");
            material.SetRenderQueue(3000);
            // Keeps the matrix of this moment, so the image stays where it was left while the hero
            // walks on.
            m_images.push_back({mesh, &material, GetTransform()->LocalToWorldMatrix(), now});
        }
        // Images are added in order of start, so the oldest is in front and the loop can stop at
        // the first one still alive. This has to precede the fading below, where an age beyond
        // kSurvival would give a negative factor.
        while (!m_images.empty() && now - m_images.front().start > kSurvival) {
            DestroyImmediate(m_images.front().mesh);
            DestroyImmediate(m_images.front().material);
            m_images.pop_front();
        }
        for (Image& image : m_images) {
            // The factor multiplies the alpha left by earlier updates, so the fade is faster than
            // linear: updates at ages 0.5 and 0.75 alone would leave 0.5 * 0.25 = 0.125.
            image.alpha *= 1 - (now - image.start) / kSurvival;
            image.material->SetColor("_Color", {1, 1, 1, image.alpha});
            Graphics::DrawMesh(*image.mesh, 0, *image.material, image.placement, {.layer = GetGameObject()->Layer()});
        }
    }

    void OnDestroy() override {
        for (const Image& image : m_images) {
            DestroyImmediate(image.mesh);
            DestroyImmediate(image.material);
        }
    }

private:
    float m_time = 0;
    std::deque<Image> m_images;
};

void Ring::Describe(ClassBuilder<Ring>&) {}

void Baseline(benchmark::State& state) {
    Watch();
    // Registers the class once per process, before the first AddComponent<Ring>() below.
    [[maybe_unused]] static const bool isRegistered = (Register<Ring>(), true);
    const std::vector<Handle<GameObject>> crowd = Crowd();
    for (const Handle<GameObject> hero : crowd) {
        const Handle<SkinnedMeshRenderer> skin = hero->GetComponentInChildren<SkinnedMeshRenderer>();
        skin->GetGameObject()->AddComponent<Ring>()->skin = skin;
    }
    TimeFrames(state);
    Dismiss(crowd);
}

// The manual clock goes with the iteration times that TimeFrames sets itself.
const bench::Comparison kAfterImages("skill/afterimages", 1.3, Ours, Baseline, bench::Clock::Manual);

}  // namespace
