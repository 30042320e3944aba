#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "skill/plugins/casts/BulletPlugin.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "tests/engine/physics/support/Props.h"
#include "tests/skill/support/PluginStage.h"

namespace {

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;

constexpr int kBullets = 500;
constexpr int kPosts = 400;
constexpr int kTerrain = 10;
constexpr float kSpeed = 60;
constexpr float kHalfLength = 0.3f;
constexpr double kStep = 1.0 / 30;
/// Updates of a flight before it starts again: 2 units a step, along the 40 units of the field.
constexpr int kFlightFrames = 20;

/// Posts one metre wide standing on a grid two metres apart, and bullets that fly along the aisles between them, so
/// that each cast searches the tree and meets nothing.
std::vector<Vector3> Posts() {
    std::vector<Vector3> posts;
    for (int i = 0; i < kPosts; ++i) {
        posts.emplace_back(static_cast<float>(i % 20) * 2 - 20, 1, static_cast<float>(i / 20) * 2);
    }
    return posts;
}

/// Where bullet `i` starts, and the cast of its update `frame` (from 0).
std::pair<Vector3, Vector3> Cast(int i, int frame = 0) {
    const Vector3 origin(static_cast<float>(i % 20) * 2 - 19, 1.0f + static_cast<float>(i / 20) * 0.05f, -2);
    const float travel = kSpeed * static_cast<float>(kStep);
    const Vector3 from = origin + Vector3(0, 0, travel * static_cast<float>(frame));
    return {from, from + Vector3(0, 0, travel + kHalfLength)};
}

/// 500 plays of one bullet each, in flight: every update moves each bullet one step and casts over it. A flight starts
/// again, untimed, before the bullets leave the field.
struct Volley {
    Volley() {
        Layers::SetLayerName(kTerrain, "Terrain");
        for (const Vector3& post : Posts()) {
            test::AddBox(post, {1, 2, 1}, kTerrain);
        }
        prefab = GameObject::Create("Bullet");
        prefab->SetActive(false);
        Framework::GameObjectCacheManager::instance().Register("Bench/Bullet.prefab", prefab);
        for (int i = 0; i < kBullets; ++i) {
            test::PluginStage& play = *plays.emplace_back(std::make_unique<test::PluginStage>());
            const auto [origin, end] = Cast(i);
            play.group.SetServerData(ServerDataKey::BULLET_ORIGIN, origin);
            play.group.SetServerData(ServerDataKey::BULLET_DIRECTION, Vector3::Forward());
            const auto bullet = play.Add<BulletPlugin>(*play.AddTrack(0, 10), "bullet");
            bullet->BulletPrefab = prefab;
            bullet->Speed = kSpeed;
            bullet->Distance = 1000;
            bullet->HalfLength = kHalfLength;
        }
        FrameLoop::RunFrame(kStep);
    }

    /// One update of every play, at world frame `frame` of its track.
    void Fly(int frame) {
        for (const std::unique_ptr<test::PluginStage>& play : plays) {
            play->group.TimeLineUpdate(frame, static_cast<float>(frame * kStep));
        }
    }

    bool AnyHit() const {
        return std::ranges::any_of(plays, [](const auto& play) { return !play->raised.empty(); });
    }

    Handle<GameObject> prefab;
    std::vector<std::unique_ptr<test::PluginStage>> plays;
};

void FireBullets(benchmark::State& state) {
    static Volley volley;
    int frame = 0;
    volley.Fly(frame);
    for (auto _ : state) {
        if (++frame == kFlightFrames) {
            state.PauseTiming();
            frame = 0;
            volley.Fly(frame++);
            state.ResumeTiming();
        }
        volley.Fly(frame);
    }
    if (volley.AnyHit()) {
        state.SkipWithError("a bullet hit something");
    }
}

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

/// The same casts, straight on the physics library.
void CastPlainly(benchmark::State& state) {
    btBoxShape post({0.5, 1, 0.5});
    std::deque<btCollisionObject> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    for (const Vector3& place : Posts()) {
        btCollisionObject& object = objects.emplace_back();
        object.setCollisionShape(&post);
        object.getWorldTransform().setOrigin(ToBullet(place));
        world.addCollisionObject(&object);
    }
    broadphase.optimize();
    std::vector<std::vector<std::pair<Vector3, Vector3>>> casts(kFlightFrames);
    for (int frame = 0; frame < kFlightFrames; ++frame) {
        for (int i = 0; i < kBullets; ++i) {
            casts[static_cast<size_t>(frame)].push_back(Cast(i, frame));
        }
    }
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % kFlightFrames;
        for (const auto& [from, to] : casts[static_cast<size_t>(frame)]) {
            btCollisionWorld::ClosestRayResultCallback hit(ToBullet(from), ToBullet(to));
            hit.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
            benchmark::DoNotOptimize(hit.hasHit());
        }
    }
}

const bench::Comparison kBulletsBench("skill/bullets", 1.3, FireBullets, CastPlainly);

}  // namespace
