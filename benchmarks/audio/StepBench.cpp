/*
 * Times one audio step over a thousand emitters, a hundred of them moving between two reverb
 * zones, through the managers and through direct sound engine calls. Stage sets up the engine, the
 * zones, the listener and the emitters, and its destructor shuts the engine and the frame loop
 * down. Each iteration first moves the hundred with the clock paused, so the figures hold only the
 * passing on of positions and reverb sends. The plain side works out the two sends itself from the
 * place along the connector.
 */
#include <cmath>
#include <vector>

#include "audio/EmitterManager.h"
#include "audio/ListenerManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/ReverbZone.h"
#include "audio/orvane/BankData.h"
#include "audio/orvane/SoundEngine.h"
#include "benchmarks/support/Comparison.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using namespace GameAudio;
using namespace GameAudio::Components;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

namespace {

constexpr int kEmitters = 1000;
constexpr int kMoving = 100;
constexpr float kConnectorDepth = 8;

/// Where emitter `index` is in frame `frame`: the first hundred sweep to and fro across the connector.
Vector3 PlaceOf(int index, int frame) {
    if (index >= kMoving) {
        // The rest stand still in rows of 40, x from -20 to 19. Dividing whole numbers gives the
        // row, so emitter 100 is at (0, 0, 2).
        return {static_cast<float>(index % 40) - 20, 0, static_cast<float>(index / 40)};
    }
    const float phase = static_cast<float>((frame + index) % 200) / 200;
    // Rises from 0 to 1 over 100 frames and falls back over the next 100. With frame + index at
    // 50, phase is 0.25, `along` 0.5 and x 0; at 100, x is 4, the cave's end.
    const float along = phase < 0.5f ? phase * 2 : 2 - phase * 2;
    return {(along - 0.5f) * kConnectorDepth, 0, static_cast<float>(index) * 0.01f};
}

/// Two zones and the connector between them, a listener, and the emitters, registered as the framework does.
struct Stage {
    Handle<ReverbZone> hall;
    Handle<ReverbZone> cave;
    Handle<ReverbZoneConnector> connector;
    Handle<GameObject> ears;
    std::vector<Handle<GameObject>> emitters;
    std::vector<Handle<OrvaneAuxBusReference>> buses;

    Stage() {
        SoundEngine::Init();
        ListenerManager::Init(0);
        hall = Zone("Hall", 1, -8);
        cave = Zone("Cave", 2, 8);
        const Handle<GameObject> between = GameObject::Create("Connector");
        // The box reaches 4 to either side of its centre, the same stretch of x that PlaceOf
        // sweeps.
        between->AddComponent<BoxCollider>()->SetSize({kConnectorDepth, 4, 4});
        connector = between->AddComponent<ReverbZoneConnector>();
        connector->Environments = {hall, cave};
        ears = GameObject::Create("Ears");
        ears->AddComponent<AudioListener3D>()->FollowCamera = false;
        for (int index = 0; index < kEmitters; ++index) {
            const Handle<GameObject> object = GameObject::Create("Emitter");
            object->GetTransform()->SetPosition(PlaceOf(index, 0));
            // Inactive until the environment settings are made, so that they are in place when the
            // emitter is activated.
            object->SetActive(false);
            const auto emitter = object->AddComponent<AudioEmitter3D>();
            if (index < kMoving) {
                object->AddComponent<SphereCollider>();
                emitter->IsEnvironmentAware = true;
                emitter->m_environmentSource = EnvironmentSource::OwnObject;
            }
            object->SetActive(true);
            if (index < kMoving) {
                // This benchmark runs no frames, so the entry into the connector is reported by
                // hand, once the object is active and has its collider.
                EmitterManager::EnterReverbZone(*between->GetComponent<Collider>(), *object->GetComponent<Collider>());
            }
            emitters.push_back(object);
        }
    }

    ~Stage() {
        SoundEngine::Term();
        FrameLoop::Shutdown();
    }

    Handle<ReverbZone> Zone(const char* name, uint8_t priority, float x) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetPosition({x, 0, 0});
        object->AddComponent<BoxCollider>()->SetTrigger(true);
        const auto zone = object->AddComponent<ReverbZone>();
        zone->Priority = priority;
        auto reference = CreateObject<OrvaneAuxBusReference>();
        reference->objectName = name;
        // The id comes from the name, so StepPlain gets the same bus ids from "Hall" and "Cave".
        reference->id = Orvane::IdOf(name);
        zone->AuxBus->SetObjectReference(reference);
        buses.push_back(reference);
        return zone;
    }

    void Move(int frame) const {
        for (int index = 0; index < kMoving; ++index) {
            emitters[static_cast<size_t>(index)]->GetTransform()->SetPosition(PlaceOf(index, frame));
        }
    }
};

void StepOurs(benchmark::State& state) {
    const Stage stage;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The constructor placed the emitters for frame 0, so the count starts at 1. Each step
        // moves a sweeping emitter by 0.08, so no iteration finds it where it was.
        stage.Move(++frame);
        state.ResumeTiming();
        EmitterManager::RefreshPositions();
        EmitterManager::RefreshEnvironments();
        ListenerManager::UpdateListenerPositions();
    }
}

void StepPlain(benchmark::State& state) {
    const Stage stage;
    const Orvane::GameObjectID slot = ListenerManager::_listenerMappings[0].ID;
    const uint32_t hall = Orvane::IdOf("Hall");
    const uint32_t cave = Orvane::IdOf("Cave");
    std::vector<Orvane::GameObjectID> ids;
    for (const Handle<GameObject>& object : stage.emitters) {
        ids.push_back(SndEngineHelper::IdOf(object));
    }
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage.Move(++frame);
        state.ResumeTiming();
        for (int index = 0; index < kEmitters; ++index) {
            const Transform& transform = *stage.emitters[static_cast<size_t>(index)]->GetTransform();
            const Vector3 position = transform.Position();
            // Sent for every emitter, moved or not.
            SoundEngine::SetObjectPosition(ids[static_cast<size_t>(index)],
                                           {position, transform.Forward(), transform.Up()});
            if (index < kMoving) {
                // `s` is the distance from the hall's end, 0 to 8, and 64 is the depth squared, so
                // it must change along with kConnectorDepth. At x = 2, s is 6: the hall gets 4/64
                // = 0.0625 and the cave 36/64 = 0.5625.
                const float s = position.x + kConnectorDepth / 2;
                const Orvane::AuxSendValue sends[] = {
                    {Orvane::kInvalidGameObject, hall, (kConnectorDepth - s) * (kConnectorDepth - s) / 64},
                    {Orvane::kInvalidGameObject, cave, s * s / 64}};
                SoundEngine::SetGameObjectAuxSendValues(ids[static_cast<size_t>(index)], sends);
            }
        }
        const Transform& ears = *stage.ears->GetTransform();
        SoundEngine::SetObjectPosition(slot, {ears.Position(), ears.Forward(), ears.Up()});
    }
}

const bench::Comparison kStep("audio/step", 2, StepOurs, StepPlain);

}  // namespace
