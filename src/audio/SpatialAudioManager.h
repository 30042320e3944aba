#pragma once

#include <vector>

#include "audio/components/ReverbZone.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"

namespace GameAudio::Components {
class SpatialAudioListener;
}

namespace GameAudio {

/// The candidates for the one spatial audio listener, in enabling order. The first candidate becomes the listener;
/// when it goes, the first one left takes its place.
class SpatialAudioListenerList {
public:
    using ListenerRef = engine::Handle<Components::SpatialAudioListener>;

    bool Add(const ListenerRef& listener);
    bool Remove(const ListenerRef& listener);
    const std::vector<ListenerRef>& Listeners() const { return _listenerList; }

private:
    void Refresh();

    std::vector<ListenerRef> _listenerList;
};

/// Counts the rooms, holds the spatial audio listener and tells whether spatial audio is active.
class SpatialAudioManager {
    BRASK_CLASS(SpatialAudioManager)

public:
    using Compare = int (*)(const Components::ReverbZone*, const Components::ReverbZone*);

    static constexpr Orvane::RoomID kInvalidRoomId = Orvane::kInvalidRoom;

    /// Inline: every obstruction component asks each frame.
    static bool IsSpatialAudioActive() { return SpatialAudioEnabled && SpatialAudioListener && _roomCount > 0; }
    static void AddRoom(const Orvane::RoomParams& roomParams, const engine::Handle<engine::GameObject>& roomObject);
    static void RemoveRoom(const engine::Handle<engine::GameObject>& roomObject);

    static inline Compare CompareByPriority = &Components::ReverbZonePriorityCompare;
    static inline Compare CompareBySelectionAlgorithm = &Components::ReverbZoneCompareAlgorithm;
    static inline int32_t _roomCount = 0;
    static inline engine::Handle<Components::SpatialAudioListener> SpatialAudioListener;
    static inline SpatialAudioListenerList SpatialAudioListeners;
    static inline bool SpatialAudioEnabled = false;
};

}  // namespace GameAudio
