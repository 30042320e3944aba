/*
 * Compares drawing three hundred effect quads that share four materials with drawing the same
 * quads on a material each. One stage holds both sets under two roots and serves both benchmarks;
 * Show activates one root and hides the other before timing starts. Besides the time, each side
 * reports its draw calls per frame.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "render/effects/fx/batching/EffectOptimizeMeshComps.h"
#include "tests/render/support/PipelineStage.h"

#include <epoxy/gl.h>

namespace {

using namespace engine;
using namespace EffectOptimizer;

constexpr int kEffects = 300;
constexpr int kKinds = 4;

/// Three hundred effects of four kinds in view, twice: once on their kinds' four shared materials, and once each on a
/// material of its own. One set is shown at a time.
struct Scene : test::PipelineStage {
    Scene() : PipelineStage(128, 128) {
        const Handle<Texture2D> atlas = CreateObject<Texture2D>(2, 2, TextureFormat::RGBA32, false, true);
        atlas->SetPixels(std::vector<Color>{Color::Red(), Color::Green(), Color::Blue(), Color::White()});
        atlas->Apply();
        Material* kinds[kKinds];
        for (Material*& kind : kinds) {
            kind = &NewMaterial("scene/BatchedCommon.shader");
            kind->SetTexture("_MainTex", atlas);
        }
        batched = GameObject::Create("Batched");
        own = GameObject::Create("Own");
        for (int i = 0; i < kEffects; ++i) {
            // By kind, as an authored scene holds them: the effects of one kind follow each other in the drawing order.
            Material& kind = *kinds[i / (kEffects / kKinds)];
            Add(batched, i, &kind);
            Add(own, i, Instantiate(Handle<Material>(&kind)));
        }
        Show(batched);
    }

    void Add(const Handle<GameObject>& root, int index, Handle<Material> material) {
        // Rows of twenty quads, each 4 wide and 6 apart: index 45 lands in column 5 of row 2, at
        // (30, 12).
        const Rect area(static_cast<float>(index % 20) * 6, static_cast<float>(index / 20) * 6, 4, 4);
        MeshRenderer& quad = AddQuad(area, *material);
        // Inactive during setup, so the effect is only switched on once its info, parent and
        // material are in place.
        quad.GetGameObject()->SetActive(false);
        quad.GetTransform()->SetParent(root->GetTransform(), true);
        EffectOptimizeMeshComp& effect = *quad.GetGameObject()->AddComponent<EffectOptimizeMeshComp>();
        CombinedCommonInfo info;
        info.mainTexScaleOffset = {1, 1, 0, 0};
        info.secondaryScaleOffset = {1, 1, 0, 0};
        info.mainColor = Color::White();
        info.scaleColor = {1, 1, 1, 1};
        info.extraScale = 1;
        info.extraAlphaScale = 1;
        // Picks one quarter of the atlas, which is a single one of its four pixels: index 2 gives
        // (0, 0.5) and index 3 gives (0.5, 0.5).
        const float u = static_cast<float>(index % 2) * 0.5f;
        const float v = static_cast<float>(index / 2 % 2) * 0.5f;
        effect.SetEffectOptimizeInfo(info, {u, v, 0.5f, 0.5f}, {0, 0, 1, 1}, {}, material);
        quad.GetGameObject()->SetActive(true);
    }

    void Show(const Handle<GameObject>& root) {
        batched->SetActive(root == batched);
        own->SetActive(root == own);
        // This frame takes in the change of roots, so it does not fall into the timed loop.
        RunFrame();
    }

    Handle<GameObject> batched;
    Handle<GameObject> own;
};

Scene& SharedScene() {
    // Built on the first call and kept, so both benchmarks use the same objects.
    static Scene scene;
    return scene;
}

void Frame(benchmark::State& state, const Handle<GameObject>& shown) {
    Scene& scene = SharedScene();
    scene.Show(shown);
    // Read after Show, whose own frame would otherwise be counted with the timed ones.
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (auto _ : state) {
        Scene::RunFrame();
        // Waits for the GPU, so that each iteration includes the drawing it asked for.
        glFinish();
    }
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
}

void Batched(benchmark::State& state) {
    Frame(state, SharedScene().batched);
}

void EachWithItsOwnMaterial(benchmark::State& state) {
    Frame(state, SharedScene().own);
}

const bench::Comparison kBatching("render/batching", 0.7, &Batched, &EachWithItsOwnMaterial);

}  // namespace
