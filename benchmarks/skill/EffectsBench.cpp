/*
 * Compares the cost of keeping 200 pooled effects attached to a moving, turning target: through
 * ComplexEffectsPlugin and the object cache on one side, and through direct transform writes and a
 * simple free list on the other. Both sides build their instances from the same template, move the
 * target by the same function of a step counter, and replace the same slots for a given step.
 * Their state is static, so it is built before the timed loop and the counter runs on from one run
 * to the next.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/EffectControl.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "tests/skill/support/PluginStage.h"

namespace {

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;
using GameFramework::Battle::Core::EffectControl;

constexpr int kEffects = 200;
constexpr int kTurnover = 20;
// The group is updated at this same frame every time, well within the tracks' 1000, so from one
// update to the next only the caster's place and the turnover differ.
constexpr int kFrame = 10;
constexpr const char* kUrl = "Bench/Effect.prefab";
const Vector3 kOffset(0, 1.2f, 1.5f);

/// An effect template: a root with its effect control and one mesh.
Handle<GameObject> MakeTemplate() {
    const Handle<GameObject> root = GameObject::Create("Effect");
    const Handle<GameObject> mesh = GameObject::Create("Mesh");
    mesh->GetTransform()->SetParent(root->GetTransform());
    const Handle<MeshRenderer> renderer = mesh->AddComponent<MeshRenderer>();
    root->SetActive(false);
    root->AddComponent<EffectControl>()->rendererArr = {renderer};
    return root;
}

/// Where the target stands on update `step`: it walks a circle.
Vector3 TargetAt(int step) {
    // A hundredth of a radian a step on a radius of 5 moves the target about 0.05 units, and
    // brings it round in some 628 steps.
    const float angle = static_cast<float>(step) * 0.01f;
    return {std::cos(angle) * 5, 0, std::sin(angle) * 5};
}

/// 200 effects on 200 tracks of one group, all following the caster; each update, 20 of them end their use and give
/// their instance back to the pool, and take one again on the same update.
struct Effects : test::PluginStage {
    Effects() {
        prefab = MakeTemplate();
        Framework::GameObjectCacheManager::instance().Register(kUrl, prefab);
        // The spare 20 match the turnover, and give the same 220 instances that Plain makes.
        Framework::GameObjectCacheManager::instance().Preload("Effect", kEffects + kTurnover);
        for (int i = 0; i < kEffects; ++i) {
            const auto effect = Add<ComplexEffectsPlugin>(*AddTrack(0, 1000), "effect-" + std::to_string(i));
            effect->m_GameObject = prefab;
            effect->m_Position = kOffset;
            plugins.push_back(effect);
        }
        FrameLoop::RunFrame(1.0 / 30);
        Update();
    }

    void Update() {
        ++step;
        caster->GetTransform()->SetPositionAndRotation(TargetAt(step),
                                                       Quaternion::Euler(0, static_cast<float>(step) * 0.5f, 0));
        for (int i = 0; i < kTurnover; ++i) {
            // The window of 20 slides on with each step and wraps: step 1 ends effects 20 to 39,
            // step 10 ends 0 to 19. Each effect is thus replaced once in ten updates.
            ComplexEffectsPlugin& ending = *plugins[static_cast<size_t>((step * kTurnover + i) % kEffects)];
            ending.OnReset();
            Framework::GameObjectCacheManager::instance().UrlAssetAddNum(kUrl);
            // Sets the prefab again after the reset, and before the group's update below, in which
            // the effect takes its next instance.
            ending.m_GameObject = prefab;
        }
        group.TimeLineUpdate(kFrame, static_cast<float>(kFrame) / 30);
    }

    Handle<GameObject> prefab;
    std::vector<std::shared_ptr<ComplexEffectsPlugin>> plugins;
    int step = 0;
};

void FollowWithPlugins(benchmark::State& state) {
    static Effects effects;
    for (auto _ : state) {
        effects.Update();
    }
}

/// The same instances placed at the same points, switched on by their effect controls, and moved between a plain
/// free list and the effects in use.
struct Plain {
    Plain() {
        prefab = MakeTemplate();
        // The first 200 go into use and the last 20 wait in the free list, whose length is the
        // same after every update.
        for (int i = 0; i < kEffects + kTurnover; ++i) {
            const Handle<GameObject> instance = Instantiate(prefab);
            instance->SetActive(true);
            Handle<EffectControl> control = instance->GetComponent<EffectControl>();
            // The object itself stays active from here on; only its effect control is switched off
            // and on.
            control->SetActive(false);
            (i < kEffects ? used : free).push_back({instance->GetTransform(), control});
        }
        target = GameObject::Create("Target");
    }

    struct Instance {
        Handle<Transform> transform;
        Handle<EffectControl> control;
    };

    void Update() {
        ++step;
        Transform& at = *target->GetTransform();
        at.SetPositionAndRotation(TargetAt(step), Quaternion::Euler(0, static_cast<float>(step) * 0.5f, 0));
        for (int i = 0; i < kTurnover; ++i) {
            // A reference to the slot in use, so that the assignment below replaces the instance
            // in place.
            Instance& ending = used[static_cast<size_t>((step * kTurnover + i) % kEffects)];
            ending.control->SetActive(false);
            ending.transform->SetPosition({-1000, -1000, -1000});
            // Added at the back while the next is taken from the front, so an instance never
            // returns in the update that ended it: the 20 taken are those that were waiting when
            // the update began.
            free.push_back(ending);
            ending = free.front();
            free.erase(free.begin());
        }
        // Read once, after the target has moved, as all the effects follow the same target.
        const Vector3 position = at.Position();
        const Quaternion rotation = at.Rotation();
        const Vector3 angles = at.EulerAngles();
        for (Instance& instance : used) {
            instance.transform->SetPosition(position + rotation * kOffset);
            // The offset turns with the target's whole rotation, but the effect itself takes only
            // the angle about y.
            instance.transform->SetEulerAngles({0, angles.y, 0});
            // Called for every effect on every update, which also switches on the ones just taken
            // from the free list.
            instance.control->SetActive(true);
        }
    }

    Handle<GameObject> prefab;
    Handle<GameObject> target;
    std::vector<Instance> used;
    std::vector<Instance> free;
    int step = 0;
};

void FollowPlainly(benchmark::State& state) {
    static Plain plain;
    for (auto _ : state) {
        plain.Update();
    }
}

const bench::Comparison kEffectsBench("skill/effects", 2, FollowWithPlugins, FollowPlainly);

}  // namespace
