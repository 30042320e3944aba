#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "engine/base/OrderedMap.h"

#include "audio/AudioObjectEnvironmentData.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"

namespace Orvane::Refs {
class AudioEventExt;
class AuxBusExt;
}  // namespace Orvane::Refs

namespace engine {
class Collider;
}

namespace GameAudio::Components {
class AudioEmitter3D;
class MultiPositionEmitter;
}  // namespace GameAudio::Components

namespace GameAudio {

/// Registers emitter objects with the sound engine and keeps what the late-frame step refreshes: the emitters whose
/// positions it sends, the merged emitters of events played from many places, the emitters that take reverb-zone sends
/// and those that take the global auxiliary sends. Main thread only; its lists live as long as the process.
class EmitterManager {
    BRASK_CLASS(EmitterManager)

public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    using EmitterRef = engine::Handle<Components::AudioEmitter3D>;

    static bool RegisterAudioObject(const EmitterRef& emitter);
    static void UnregisterAudioObject(const EmitterRef& emitter);
    static GameObjectRef GetPlayer() { return _player; }
    static void SetPlayer(GameObjectRef player);
    static void AddPositionObject(const EmitterRef& emitter);
    static void RefreshPositions();
    static void StopAll3DSounds();
    static bool IsObjectRegistered(const GameObjectRef& object);

    static bool IsFirstMultiPosEmitter(const std::shared_ptr<Orvane::Refs::AudioEventExt>& event,
                                       const GameObjectRef& object);
    static GameObjectRef GetActualMultiPosEmitter(const std::shared_ptr<Orvane::Refs::AudioEventExt>& event);
    static void RegisterMultiPositionEmitter(const EmitterRef& emitterSound);
    static void UnregisterMultiPositionEmitter(const EmitterRef& emitterSound);

    static void AddEnvironmentObject(const EmitterRef& emitter);
    static bool IsEnvironmentAware(const GameObjectRef& object);
    static void EnterReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider);
    static void ExitReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider);
    static void RefreshEnvironments();
    static const AudioObjectEnvironmentData* EnvironmentOf(const GameObjectRef& object);

    static void AddAuxBuses(const std::vector<std::shared_ptr<Orvane::Refs::AuxBusExt>>& buses);
    static void AddAuxBus(const Orvane::Refs::AuxBusExt& bus);
    static void RemoveAuxBuses(const std::vector<std::shared_ptr<Orvane::Refs::AuxBusExt>>& buses);
    static void RemoveAuxBus(const Orvane::Refs::AuxBusExt& bus);
    static void RefreshGlobalAuxSends();

    static inline GameObjectRef _player;
    static inline std::vector<EmitterRef> _positionObjects;
    static inline std::vector<
        std::pair<std::shared_ptr<Orvane::Refs::AudioEventExt>, engine::Handle<Components::MultiPositionEmitter>>>
        _multiPositionEvents;
    static inline std::vector<GameObjectRef> _registeredObjects;
    static inline engine::OrderedMap<GameObjectRef, AudioObjectEnvironmentData> _environmentObjectsByEmitter;
    static inline std::vector<GameObjectRef> _environmentObjectsByListener;
    static inline std::vector<Orvane::AuxSendValue> _auxSendArray;
    static inline engine::OrderedMap<uint32_t, float> _activeSends;

private:
    static void Forget(const GameObjectRef& object);
    /// Fills the global send array from the sends asked for, in their order, as far as it has room.
    static void RefillAuxSends();
    static void SendPositions(const Components::MultiPositionEmitter& merged, Orvane::MultiPositionType type);
};

}  // namespace GameAudio
