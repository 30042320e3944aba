/*
 * Keeps the table of game objects and what is known of each: listeners, positions, aux sends,
 * volumes and obstruction. The setters check Gate first, then that the object is registered, and
 * write straight into S(); nothing is sent to the mixer here. MixVoice and HearFrom read these
 * values at the next render. An object without a listener set of its own follows the default
 * listeners, and gets its own copy on the first individual change.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/orvane/internal/SoundEngineState.h"

namespace Orvane {

using namespace internal;

Result SoundEngine::RegisterGameObj(GameObjectID object, std::string_view name) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (object == 0 || object == kInvalidGameObject) {
        return Result::InvalidParameter;
    }
    // Registering an object again only renames it; its positions, listeners and parameters stay.
    S().objects[object].name = name;
    return Result::Success;
}

Result SoundEngine::UnregisterGameObj(GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!S().objects.erase(object)) {
        return Result::IDNotFound;
    }
    // Stopping is queued with the id captured by value, because the object's record is already
    // gone when the call runs.
    Queue([object] { ForVoicesOf(object, [](Voice& voice) { StopVoice(voice, 0); }); });
    // The id must also leave the listener lists, or emitters would go on being mixed for a
    // listener that has no pose.
    std::erase(S().defaultListeners, object);
    for (auto& [id, other] : S().objects) {
        if (other.listeners) {
            std::erase(*other.listeners, object);
        }
    }
    if (S().spatialListener == object) {
        S().spatialListener = kInvalidGameObject;
    }
    return Result::Success;
}

Result SoundEngine::AddDefaultListener(GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!S().objects.contains(listener)) {
        return Result::IDNotFound;
    }
    // Kept free of duplicates because MixVoice adds up the gain per entry: a listener listed twice
    // would double the level.
    if (std::ranges::count(S().defaultListeners, listener) == 0) {
        S().defaultListeners.push_back(listener);
    }
    return Result::Success;
}

Result SoundEngine::RemoveDefaultListener(GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    std::erase(S().defaultListeners, listener);
    return Result::Success;
}

Result SoundEngine::SetListeners(GameObjectID emitter, std::span<const GameObjectID> listeners) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // Unknown and repeated listeners are dropped silently. An empty result is still a set, which
    // makes the emitter silent; that differs from having no set, which means the default
    // listeners.
    std::vector<GameObjectID> set;
    for (const GameObjectID listener : listeners) {
        if (S().objects.contains(listener) && std::ranges::count(set, listener) == 0) {
            set.push_back(listener);
        }
    }
    found->second.listeners = std::move(set);
    return Result::Success;
}

Result SoundEngine::AddListener(GameObjectID emitter, GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end() || !S().objects.contains(listener)) {
        return Result::IDNotFound;
    }
    auto& set = found->second.listeners;
    // The first change copies the default listeners, so adding one extends what the emitter
    // already had. Later changes to the defaults no longer reach this emitter, except that
    // unregistered objects are still removed.
    if (!set) {
        set = S().defaultListeners;
    }
    if (std::ranges::count(*set, listener) == 0) {
        set->push_back(listener);
    }
    return Result::Success;
}

Result SoundEngine::RemoveListener(GameObjectID emitter, GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    auto& set = found->second.listeners;
    // Without the copy there would be nothing to remove from: with defaults 1 and 2, removing 1
    // leaves the emitter with a set of just 2.
    if (!set) {
        set = S().defaultListeners;
    }
    std::erase(*set, listener);
    return Result::Success;
}

Result SoundEngine::SetGameObjectOutputBusVolume(GameObjectID emitter, GameObjectID listener, float volume) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // Negative volumes are accepted and count as 0 in HearFrom. The volume affects only listeners
    // that hear the emitter in 3D, and a listener without an entry keeps full volume.
    if (!std::isfinite(volume)) {
        return Result::InvalidParameter;
    }
    found->second.outputBusVolumes[listener] = volume;
    return Result::Success;
}

Result SoundEngine::SetObjectPosition(GameObjectID object, const SoundPosition& position) {
    return SetMultiplePositions(object, {&position, 1}, MultiPositionType::SingleSource);
}

Result SoundEngine::SetMultiplePositions(GameObjectID object, std::span<const SoundPosition> positions,
                                         MultiPositionType type) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(object);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // All vectors are checked before anything is stored, so a rejected call leaves the old
    // positions in place. A single NaN would otherwise spread through the distances and gains.
    for (const SoundPosition& position : positions) {
        for (const Vector3& v : {position.position, position.forward, position.up}) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                return Result::InvalidParameter;
            }
        }
    }
    // Replaces the whole list; an empty span clears it.
    found->second.positions.assign(positions.begin(), positions.end());
    found->second.multiPositionType = type;
    return Result::Success;
}

Result SoundEngine::SetGameObjectAuxSendValues(GameObjectID object, std::span<const AuxSendValue> sends) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(object);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // Surplus sends are cut off rather than refused, so the order matters: the first kMaxAuxSends
    // are kept.
    if (sends.size() > kMaxAuxSends) {
        sends = sends.first(kMaxAuxSends);
    }
    found->second.auxSends.assign(sends.begin(), sends.end());
    return Result::Success;
}

Result SoundEngine::SetObjectObstructionAndOcclusion(GameObjectID emitter, GameObjectID listener, float obstruction,
                                                     float occlusion) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // One entry per listener, replaced by each call. HearFrom combines it with the emitter-wide
    // values by taking the larger.
    found->second.obstructionOcclusion[listener] = {std::clamp(obstruction, 0.0f, 1.0f),
                                                    std::clamp(occlusion, 0.0f, 1.0f)};
    return Result::Success;
}

// The largest radius among the sounds the object is playing now. When it plays nothing, the answer
// is the largest radius in any loaded bank, an upper bound for what it might play; with no sounds
// loaded it is 0.
float SoundEngine::GetMaxRadius(GameObjectID object) {
    float radius = 0;
    bool playing = false;
    for (const auto& [id, voice] : S().voices) {
        const auto owner = S().playing.find(voice.playing);
        if (owner != S().playing.end() && owner->second.object == object) {
            radius = std::max(radius, voice.sound.maxRadius);
            playing = true;
        }
    }
    if (!playing) {
        for (const LoadedBank& bank : S().banks) {
            for (const BankSound& sound : bank.data.sounds) {
                radius = std::max(radius, sound.maxRadius);
            }
        }
    }
    return radius;
}

// Points into the shared table, so the result must not be kept beyond the object's removal.
const ObjectInfo* SoundEngine::FindObject(GameObjectID object) {
    const auto found = S().objects.find(object);
    return found == S().objects.end() ? nullptr : &found->second;
}

std::vector<GameObjectID> SoundEngine::DefaultListeners() {
    return S().defaultListeners;
}

}  // namespace Orvane
