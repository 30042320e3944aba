#include "audio/orvane/SoundEngine.h"

#include "audio/orvane/internal/SoundEngineState.h"
#include "engine/scene/FrameLoop.h"

namespace Orvane {

using namespace internal;

namespace internal {

void QueueEventCallback(const Playing& playing, CallbackType type, CallbackInfo info) {
    if (!playing.callback || (playing.flags & type) == 0) {
        return;
    }
    info.type = type;
    info.playingID = playing.id;
    info.eventID = playing.event;
    info.gameObject = playing.object;
    S().callbacks.push_back({.event = playing.callback, .info = std::move(info), .cookie = playing.cookie});
}

void FireMarkers(Voice& voice) {
    if (voice.nextMarker >= voice.sound.markers.size()) {
        return;
    }
    const double position = SoundMixer::GetPosition(voice.id);
    const auto owner = S().playing.find(voice.playing);
    while (voice.nextMarker < voice.sound.markers.size() && voice.sound.markers[voice.nextMarker].time <= position) {
        if (owner != S().playing.end()) {
            CallbackInfo info;
            info.markerLabel = voice.sound.markers[voice.nextMarker].label;
            QueueEventCallback(owner->second, Marker, std::move(info));
        }
        ++voice.nextMarker;
    }
}

}  // namespace internal

void SoundEngine::DeliverCallbacks() {
    // The queue and the spare change places, so that callbacks which post again queue into room already held; the
    // list being delivered is a local one, which a callback that ends the sound engine cannot pull away.
    std::vector<QueuedCallback> callbacks = std::exchange(S().delivering, {});
    callbacks.swap(S().callbacks);
    for (QueuedCallback& callback : callbacks) {
        engine::Guarded("a sound engine callback", [&] {
            if (callback.event) {
                callback.event(static_cast<CallbackType>(callback.info.type), callback.info, callback.cookie);
            } else if (callback.bank) {
                callback.bank(callback.bankID, nullptr, callback.result, -1, callback.cookie);
            }
        });
    }
    callbacks.clear();
    if (S().delivering.capacity() < callbacks.capacity()) {
        S().delivering = std::move(callbacks);
    }
}

}  // namespace Orvane
