#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/File.h"
#include "engine/base/FileBytes.h"

#include "audio/orvane/BankData.h"
#include "audio/orvane/SoundEngine.h"

// What the sources of `SoundEngine` share: the engine's records, their single instance, and the helpers that more
// than one topic calls. Main thread only, as the engine is.
namespace Orvane::internal {

using engine::SoundMixer;
using engine::Vector3;
using engine::VoiceId;

struct LoadedBank {
    std::string name;
    BankID id = 0;
    BankData data;
    std::string source;
};

struct MixerBus {
    std::string name;
    engine::BusId mixer = engine::kMasterBus;
    BankID bank = 0;
    float gain = 1;
    float mute = 1;
    float muteFade = 0;
    bool backgroundMusic = false;
    float lastGain = -1;
};

struct Voice {
    VoiceId id = 0;
    PlayingID playing = 0;
    BankSound sound;
    size_t nextMarker = 0;
    float pitch = 1;
    float velocity = 1;  ///< The share of the sound's gain that its MIDI note asked for.
    bool userPaused = false;
    bool mixerPaused = false;
    float fade = 1;  ///< Of a pause or a resume.
    float fadeTarget = 1;
    float fadeRate = 0;  ///< Per second; 0 while still.
    VoiceInfo last;
    std::shared_ptr<AudioInputSource> input;  ///< Fills its samples in place of the sound's media.
};

struct Playing {
    PlayingID id = 0;
    UniqueID event = 0;
    GameObjectID object = 0;
    uint32_t flags = 0;
    EventCallback callback = nullptr;
    std::any cookie;
    std::vector<VoiceId> voices;
    int midiNote = -1;  ///< The MIDI note that started it; -1 for a post.
    float velocity = 1;
    bool started = false;
    bool ended = false;
    std::shared_ptr<AudioInputSource> input;  ///< Of an audio-input post.
};

struct Room {
    RoomParams params;
    std::string name;
};

struct Portal {
    PortalParams params;
    float obstruction = 0;
};

struct QueuedCallback {
    EventCallback event = nullptr;
    BankCallback bank = nullptr;
    CallbackInfo info;
    BankID bankID = 0;
    Result result = Result::Success;
    std::any cookie;
};

struct State {
    bool initialized = false;
    bool suspended = false;
    bool backgroundMusicMuted = false;
    InitSettings settings;
    std::string basePath;
    std::vector<std::string> addedPaths;
    std::string language;
    std::vector<LoadedBank> banks;
    std::vector<std::pair<PackageID, std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>>
        packages;
    std::map<std::string, MixerBus> buses;
    std::unordered_map<GameObjectID, ObjectInfo> objects;
    std::vector<GameObjectID> defaultListeners;
    std::map<UniqueID, UniqueID> states;
    std::map<UniqueID, float> parameters;
    std::map<PlayingID, Playing> playing;
    std::map<VoiceId, Voice> voices;
    std::map<RoomID, Room> rooms;
    std::map<PortalID, Portal> portals;
    std::map<GeometryID, GeometryParams> geometry;
    GameObjectID spatialListener = kInvalidGameObject;
    std::vector<std::function<void()>> pending;
    std::vector<QueuedCallback> callbacks;
    std::vector<QueuedCallback> delivering;  ///< The callbacks of one delivery; keeps its room between frames.
    PlayingID nextPlaying = 1;
    uint32_t generation = 0;
    double lastRenderSeconds = -1;
};

State& S();

inline Result Gate() {
    return S().initialized ? Result::Success : Result::NotInitialized;
}

inline void Queue(std::function<void()> call) {
    S().pending.push_back(std::move(call));
}

// Look-ups over the loaded banks, the latest loaded first, so that a later bank overrides an earlier one.

template <class Item, class Member>
const Item* FindInBanks(Member member, std::string_view name) {
    for (auto bank = S().banks.rbegin(); bank != S().banks.rend(); ++bank) {
        const auto& items = bank->data.*member;
        if (const auto found = std::ranges::find(items, name, &Item::name); found != items.end()) {
            return &*found;
        }
    }
    return nullptr;
}

template <class Item, class Member>
const Item* FindIdInBanks(Member member, UniqueID id) {
    for (auto bank = S().banks.rbegin(); bank != S().banks.rend(); ++bank) {
        for (const Item& item : bank->data.*member) {
            if (IdOf(item.name) == id) {
                return &item;
            }
        }
    }
    return nullptr;
}

// Events and their playings.

const BankEvent* FindEvent(UniqueID id);

// States, switches and game parameters.

/// The product of the curves that the game parameters put on a bus or a sound.
float CurveGain(CurveTarget target, std::string_view name, const ObjectInfo* object);

// Banks, file packages and the folders searched.

/// A file and where it came from, for the messages: loaded packages first, then the folders; in each, the current
/// language's folder first. A package's file comes as its bytes; a folder's is read whole, or only opened where
/// `Reading::Open` asks for that.
struct FoundFile {
    std::shared_ptr<const engine::FileBytes> bytes;
    std::shared_ptr<const engine::File> file;
    std::string source;
};

enum class Reading { Whole, Open };

std::optional<FoundFile> FindFile(std::string_view fileName, Reading reading = Reading::Whole);

// Voices.

void EndIfSilent(Playing& playing);
const BankSound* ResolveSound(std::string_view target, const ObjectInfo* object, int depth = 0);
void StopVoice(Voice& voice, float fadeSeconds);
void PauseVoice(Voice& voice, bool pause, float fadeSeconds);
void StartVoice(Playing& playing, const BankSound& sound);
void StopEverything();

// Buses and the mix.

void CreateBuses(const LoadedBank& bank);
void DestroyBuses(BankID bank);
engine::BusId BusFor(std::string_view name);

// Rooms.

const Room* RoomOf(RoomID id);

// Callbacks.

void QueueEventCallback(const Playing& playing, CallbackType type, CallbackInfo info);
void FireMarkers(Voice& voice);

template <class Function>
void ForVoicesOf(GameObjectID object, Function function) {
    std::vector<VoiceId> chosen;
    for (auto& [id, voice] : S().voices) {
        const auto playing = S().playing.find(voice.playing);
        if (playing != S().playing.end() && (object == kInvalidGameObject || playing->second.object == object)) {
            chosen.push_back(id);
        }
    }
    for (const VoiceId id : chosen) {
        if (const auto voice = S().voices.find(id); voice != S().voices.end()) {
            function(voice->second);
        }
    }
}

}  // namespace Orvane::internal
