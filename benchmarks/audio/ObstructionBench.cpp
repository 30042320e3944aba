/*
 * Times the update of a thousand emitters that are checked for walls between them and the
 * listener, against a hand-written loop over arrays. Stage builds the same scene for either side
 * and, when destroyed, shuts down the sound engine and the frame loop, so two stages must not
 * overlap. The component side runs the Update phase alone; the plain side runs no phase in its
 * loop and does the casts, fades and engine calls itself.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/ListenerManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/ObstructionOcclusion.h"
#include "audio/orvane/SoundEngine.h"
#include "benchmarks/support/Comparison.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

using namespace engine;
using namespace GameAudio;
using namespace GameAudio::Components;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

namespace {

constexpr int kEmitters = 1000;
constexpr float kStep = 1.0f / 60;
constexpr float kFadeTime = 0.5f;
constexpr float kInterval = 1;

/// A listener at the origin, emitters on a ring around it, and walls that hide every other eighth of the ring.
struct Stage {
    Handle<GameObject> ears;
    std::vector<Handle<GameObject>> emitters;
    std::vector<Handle<GameObject>> walls;

    Stage() {
        SoundEngine::Init();
        ListenerManager::Init(0);
        ears = GameObject::Create("Ears");
        ears->AddComponent<AudioListener3D>()->FollowCamera = false;
        for (int wall = 0; wall < 4; ++wall) {
            // Puts the walls at 22.5, 112.5, 202.5 and 292.5 degrees, the middles of the first,
            // third, fifth and seventh eighths.
            const float angle = (static_cast<float>(wall) * 2 + 0.5f) * std::numbers::pi_v<float> / 4;
            const Handle<GameObject> object = GameObject::Create("Wall");
            object->GetTransform()->SetPosition({8 * std::cos(angle), 0, 8 * std::sin(angle)});
            object->AddComponent<BoxCollider>()->SetSize({5, 4, 5});
            walls.push_back(object);
        }
        for (int index = 0; index < kEmitters; ++index) {
            const float angle = static_cast<float>(index) * 2 * std::numbers::pi_v<float> / kEmitters;
            const Handle<GameObject> object = GameObject::Create("Emitter");
            object->GetTransform()->SetPosition({15 * std::cos(angle), 0, 15 * std::sin(angle)});
            // Inactive while the components are added, so that both are in place when the object
            // is activated.
            object->SetActive(false);
            object->AddComponent<AudioEmitter3D>();
            object->AddComponent<EmitterObstructionOcclusion>();
            object->SetActive(true);
            emitters.push_back(object);
        }
        // Sets the frame's time step, and with it each component's tracked listener.
        FrameLoop::RunFrame(kStep);
    }

    ~Stage() {
        SoundEngine::Term();
        FrameLoop::Shutdown();
    }
};

void ObstructionOurs(benchmark::State& state) {
    const Stage stage;
    for (auto _ : state) {
        FrameLoop::RunPhase(Phase::Update);
    }
}

/// The same casts, at the same spread of phases, and the same fades, over arrays.
void ObstructionPlain(benchmark::State& state) {
    const Stage stage;
    const Orvane::GameObjectID slot = ListenerManager::_listenerMappings[0].ID;
    std::vector<Orvane::GameObjectID> ids;
    std::vector<float> stamps;
    std::vector<float> current(kEmitters, 0);
    std::vector<float> target(kEmitters, 0);
    for (const Handle<GameObject>& object : stage.emitters) {
        ids.push_back(SndEngineHelper::IdOf(object));
        // Random starts spread the casts over the interval: about 17 of the 1000 fall in each
        // frame of a sixtieth of a second.
        stamps.push_back(Random::Range(0.0f, kInterval));
    }
    const Vector3 ears = stage.ears->GetTransform()->Position();
    for (auto _ : state) {
        for (size_t index = 0; index < kEmitters; ++index) {
            if (stamps[index] > kInterval) {
                // Takes off one interval instead of setting zero, so the remainder is kept and the
                // casts stay spread: 1.01 becomes 0.01.
                stamps[index] -= kInterval;
                const Vector3 origin = stage.emitters[index]->GetTransform()->Position();
                const Vector3 towards = ears - origin;
                // The cast ends at the listener, so a wall beyond it hides nothing.
                target[index] = Physics::Raycast(origin, towards, towards.Magnitude()) ? 1.0f : 0.0f;
            }
            stamps[index] += Time::DeltaTime();
            if (!Mathf::Approximately(target[index], current[index])) {
                const float direction = target[index] > current[index] ? 1.0f : -1.0f;
                // Moves by (1/60) / 0.5, a thirtieth, per frame, so a full fade takes about 30
                // frames. The clamp lands it on 0 or 1, after which the engine is not called until
                // the target changes.
                current[index] = std::clamp(current[index] + direction * Time::DeltaTime() / kFadeTime, 0.0f, 1.0f);
                SoundEngine::SetObjectObstructionAndOcclusion(ids[index], slot, 0, current[index]);
            }
        }
    }
}

const bench::Comparison kObstruction("audio/obstruction", 2, ObstructionOurs, ObstructionPlain);

}  // namespace
