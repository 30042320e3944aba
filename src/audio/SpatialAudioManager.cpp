/*
 * Keeps the room count and the choice of the one spatial audio listener in step with the sound
 * engine. Room calls change the static count and pass the room on. A change to the candidate list
 * leads to Refresh, which registers the chosen listener and stores it in the static
 * SpatialAudioListener. IsSpatialAudioActive reads both statics, so they must change together with
 * the engine calls here.
 */
#include "audio/SpatialAudioManager.h"

#include <algorithm>

#include "audio/SndEngineHelper.h"
#include "audio/components/SpatialAudio.h"
#include "audio/orvane/SoundEngine.h"

namespace GameAudio {

using Orvane::SoundEngine;
using Tools::SndEngineHelper;

void SpatialAudioManager::AddRoom(const Orvane::RoomParams& roomParams,
                                  const engine::Handle<engine::GameObject>& roomObject) {
    // Counts calls, not distinct objects: adding the same room twice needs two removals before the
    // count is back where it was.
    ++_roomCount;
    SoundEngine::SetRoom(SndEngineHelper::IdOf(roomObject), roomParams, roomObject ? roomObject->Name() : "");
}

void SpatialAudioManager::RemoveRoom(const engine::Handle<engine::GameObject>& roomObject) {
    --_roomCount;
    SoundEngine::RemoveRoom(SndEngineHelper::IdOf(roomObject));
}

bool SpatialAudioListenerList::Add(const ListenerRef& listener) {
    if (std::ranges::count(_listenerList, listener) > 0) {
        return false;
    }
    _listenerList.push_back(listener);
    Refresh();
    return true;
}

bool SpatialAudioListenerList::Remove(const ListenerRef& listener) {
    if (std::erase(_listenerList, listener) == 0) {
        return false;
    }
    Refresh();
    return true;
}

// Brings the current listener in line with the list after a change. With A, B and C listed and A
// current, removing A leaves two entries without A, so B takes over; removing C instead changes
// nothing.
void SpatialAudioListenerList::Refresh() {
    ListenerRef& current = SpatialAudioManager::SpatialAudioListener;
    const auto unregister = [] {
        if (const auto& current = SpatialAudioManager::SpatialAudioListener) {
            SoundEngine::UnregisterSpatialAudioListener(SndEngineHelper::IdOf(current->GetGameObject()));
        }
    };
    const auto take = [&](const ListenerRef& candidate) {
        // The old listener must be unregistered before the assignment, because unregister reads it
        // from the same static that current refers to.
        unregister();
        current = candidate;
        if (candidate && SoundEngine::RegisterSpatialAudioListener(SndEngineHelper::IdOf(candidate->GetGameObject())) ==
                             Orvane::Result::Success) {
            candidate->SetObjectInRoom();
        }
    };
    // A sole candidate is taken even if it is already current, so it is then unregistered and
    // registered again.
    if (_listenerList.size() == 1) {
        take(_listenerList.front());
    } else if (_listenerList.empty()) {
        if (current) {
            unregister();
            current = {};
        }
    } else if (std::ranges::count(_listenerList, current) == 0) {
        // The current listener has gone while others remain: the first of them takes over.
        take(_listenerList.front());
    }
}

void SpatialAudioManager::Describe(engine::ClassBuilder<SpatialAudioManager>& type) {
    type.Property("IsSpatialAudioActive", &IsSpatialAudioActive, engine::Scripted)
        .Field("SpatialAudioEnabled", &SpatialAudioEnabled, engine::Scripted)
        .Field("SpatialAudioListener", &SpatialAudioListener, engine::Scripted)
        .Field("_roomCount", &_roomCount, engine::Scripted);
}

}  // namespace GameAudio
