#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/orvane/OrvaneTypes.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"

namespace GameAudio::Components {
class AudioListener3D;
}

namespace GameAudio {

/// A listener slot: a registered object that listens, placed where its last assigned listener component is, and the
/// emitters that it hears.
struct ListenerMapping {
    BRASK_RECORD(ListenerMapping)

    engine::Handle<engine::GameObject> SlotObject;
    uint64_t ID = 0;
    std::vector<engine::Handle<Components::AudioListener3D>> Listeners;  ///< The last one is the effective listener.
    std::vector<engine::Handle<engine::GameObject>> Emitters;
};

/// The fixed set of listener slots made at start-up; slot 0 is the default. Main thread only.
class ListenerManager {
    BRASK_CLASS(ListenerManager)

public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    using ListenerRef = engine::Handle<Components::AudioListener3D>;

    static void Init(int alternativeListenersCount);
    static GameObjectRef GetDefaultListener();
    static ListenerRef GetListener(const std::string& listenerIndices);
    static engine::Vector3 GetListenerPosition(const std::string& listenerIndices);
    static std::vector<ListenerRef> GetListenersFromString(const std::string& listenerIndices);
    static void AssignEmitterToListeners(const GameObjectRef& emitter, bool is3D, const std::string& listenerIndices);
    static void RemoveEmitterFromListeners(const GameObjectRef& emitter);
    static void AssignAudioListener(const ListenerRef& listener);
    static void RemoveAudioListener(const ListenerRef& listener);
    static void UpdateListenerPositions();
    static void SetListenerVolume(const GameObjectRef& emitter, uint8_t listenerIndex, float volume);

    /// The slot that a piece of a listener string names; none for a piece that names no slot.
    static std::optional<uint8_t> SlotOf(std::string_view piece);

    static inline std::vector<ListenerMapping> _listenerMappings;
    /// Rises whenever a slot is made or gains or loses a listener, so that those who keep a slot's listeners know
    /// when to look again.
    static uint64_t ListenersVersion() { return s_listenersVersion; }

private:
    static ListenerMapping* SlotAt(std::string_view piece);

    static inline uint64_t s_listenersVersion = 0;
};

}  // namespace GameAudio
