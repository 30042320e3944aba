#include "audio/orvane/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "audio/orvane/BankData.h"
#include "audio/orvane/Panning.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/FrameLoop.h"

namespace Orvane {
namespace {

using engine::SoundMixer;
using engine::Vector3;
using engine::VoiceId;

/// How much of a sound gets through when occlusion is full, and how dark it becomes.
constexpr float kOcclusionFloor = 0.2f;
constexpr float kOpenCutoff = 20000;
constexpr float kOccludedCutoff = 1000;
constexpr int kMaxContainerDepth = 8;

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

State& S() {
    static State state;
    return state;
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

const BankEvent* FindEvent(UniqueID id) {
    return FindIdInBanks<BankEvent>(&BankData::events, id);
}
const BankGroup* FindStateGroup(std::string_view name) {
    return FindInBanks<BankGroup>(&BankData::stateGroups, name);
}
const BankGroup* FindSwitchGroup(std::string_view name) {
    return FindInBanks<BankGroup>(&BankData::switchGroups, name);
}
const BankParameter* FindParameter(UniqueID id) {
    return FindIdInBanks<BankParameter>(&BankData::parameters, id);
}

float ParameterValue(const BankParameter& parameter, const ObjectInfo* object) {
    const UniqueID id = IdOf(parameter.name);
    if (object) {
        if (const auto found = object->parameters.find(id); found != object->parameters.end()) {
            return found->second;
        }
    }
    if (const auto found = S().parameters.find(id); found != S().parameters.end()) {
        return found->second;
    }
    return parameter.defaultValue;
}

/// The product of the curves that the game parameters put on a bus or a sound.
float CurveGain(CurveTarget target, std::string_view name, const ObjectInfo* object) {
    float gain = 1;
    for (const LoadedBank& bank : S().banks) {
        for (const BankParameter& parameter : bank.data.parameters) {
            for (const ParameterCurve& curve : parameter.curves) {
                if (curve.target == target && curve.name == name) {
                    gain *= std::max(0.0f, EvaluateCurve(curve.points, ParameterValue(parameter, object)));
                }
            }
        }
    }
    return gain;
}

Result Gate() {
    return S().initialized ? Result::Success : Result::NotInitialized;
}

void Queue(std::function<void()> call) {
    S().pending.push_back(std::move(call));
}

// Files.

std::vector<std::string> SearchPaths() {
    std::vector<std::string> paths(S().addedPaths.rbegin(), S().addedPaths.rend());
    if (!S().basePath.empty()) {
        paths.push_back(S().basePath);
    }
    return paths;
}

/// A file's bytes and where they came from: loaded packages first, then the folders; in each, the current
/// language's folder first.
std::optional<std::pair<std::string, std::string>> FindFile(std::string_view fileName) {
    std::vector<std::string> names;
    if (!S().language.empty()) {
        names.push_back(S().language + "/" + std::string(fileName));
    }
    names.emplace_back(fileName);
    for (auto package = S().packages.rbegin(); package != S().packages.rend(); ++package) {
        for (const std::string& name : names) {
            for (const auto& [entry, bytes] : package->second.second) {
                if (entry == name) {
                    return std::pair{bytes, package->second.first + ":" + name};
                }
            }
        }
    }
    for (const std::string& path : SearchPaths()) {
        for (const std::string& name : names) {
            const std::string full = engine::Files::Join(path, name);
            if (auto bytes = engine::Files::TryRead(full)) {
                return std::pair{std::move(*bytes), full};
            }
        }
    }
    return std::nullopt;
}

// Buses.

void CreateBuses(const LoadedBank& bank) {
    for (const BankBus& bus : bank.data.buses) {
        if (S().buses.contains(bus.name)) {
            continue;
        }
        MixerBus mixer{bus.name};
        mixer.bank = bank.id;
        mixer.gain = bus.gain;
        mixer.backgroundMusic = bus.backgroundMusic;
        if (!bus.parent.empty() || bus.name != "Master") {
            engine::BusId parent = engine::kMasterBus;
            if (const auto found = S().buses.find(bus.parent); found != S().buses.end()) {
                parent = found->second.mixer;
            }
            mixer.mixer = SoundMixer::CreateBus(bus.name, parent);
            if (bus.impulse) {
                SoundMixer::SetBusReverb(mixer.mixer, bus.impulse);
            }
        }
        S().buses.emplace(bus.name, std::move(mixer));
    }
}

void DestroyBuses(BankID bank) {
    std::erase_if(S().buses, [bank](const auto& entry) {
        if (entry.second.bank != bank) {
            return false;
        }
        if (entry.second.mixer != engine::kMasterBus) {
            SoundMixer::DestroyBus(entry.second.mixer);
        }
        return true;
    });
}

engine::BusId BusFor(std::string_view name) {
    const auto found = S().buses.find(std::string(name));
    return found == S().buses.end() ? engine::kMasterBus : found->second.mixer;
}

engine::BusId AuxBusFor(AuxBusID id) {
    for (const auto& [name, bus] : S().buses) {
        if (IdOf(name) == id) {
            return bus.mixer;
        }
    }
    return engine::kMasterBus;
}

void ApplyBusGains() {
    for (auto& [name, bus] : S().buses) {
        float gain = bus.gain * bus.mute * CurveGain(CurveTarget::BusVolume, name, nullptr);
        if (bus.backgroundMusic && S().backgroundMusicMuted) {
            gain = 0;
        }
        if (gain != bus.lastGain) {
            SoundMixer::SetBusGain(bus.mixer, gain, bus.lastGain < 0 ? 0 : bus.muteFade);
            bus.lastGain = gain;
        }
    }
}

// Voices.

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

void EndIfSilent(Playing& playing) {
    if (playing.ended || !playing.started) {
        return;
    }
    for (const VoiceId voice : playing.voices) {
        if (S().voices.contains(voice)) {
            return;
        }
    }
    playing.ended = true;
    QueueEventCallback(playing, EndOfEvent, {});
    S().playing.erase(playing.id);
}

void OnVoiceEnd(uint32_t generation, VoiceId voice, engine::VoiceEnd) {
    if (generation != S().generation) {
        return;
    }
    const auto found = S().voices.find(voice);
    if (found == S().voices.end()) {
        return;
    }
    const PlayingID playing = found->second.playing;
    S().voices.erase(found);
    if (const auto owner = S().playing.find(playing); owner != S().playing.end()) {
        EndIfSilent(owner->second);
    }
}

const BankSound* ResolveSound(std::string_view target, const ObjectInfo* object, int depth = 0) {
    if (depth > kMaxContainerDepth) {
        return nullptr;
    }
    if (const BankSound* sound = FindInBanks<BankSound>(&BankData::sounds, target)) {
        return sound;
    }
    const BankContainer* container = FindInBanks<BankContainer>(&BankData::containers, target);
    if (!container) {
        return nullptr;
    }
    UniqueID chosen = 0;
    if (container->kind == ContainerKind::State) {
        const auto found = S().states.find(IdOf(container->group));
        chosen = found == S().states.end() ? IdOf("None") : found->second;
    } else if (object) {
        if (const auto found = object->switches.find(IdOf(container->group)); found != object->switches.end()) {
            chosen = found->second;
        }
    }
    for (const auto& [value, child] : container->children) {
        if (IdOf(value) == chosen) {
            return ResolveSound(child, object, depth + 1);
        }
    }
    return container->fallback.empty() ? nullptr : ResolveSound(container->fallback, object, depth + 1);
}

/// Streamed media are read when first played.
std::shared_ptr<const engine::SampleData> MediaOf(const BankSound& sound) {
    if (sound.media) {
        return sound.media;
    }
    const auto file = FindFile(sound.stream);
    if (!file) {
        engine::Log::Warning(fmt::format("The streamed media '{}' of '{}' is nowhere.", sound.stream, sound.name));
        return nullptr;
    }
    try {
        return BankFormat::ReadMedia(file->first);
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The streamed media '{}': {}", file->second, error.what()));
        return nullptr;
    }
}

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

void StopVoice(Voice& voice, float fadeSeconds) {
    SoundMixer::Stop(voice.id, fadeSeconds);
}

void PauseVoice(Voice& voice, bool pause, float fadeSeconds) {
    voice.userPaused = pause;
    voice.fadeTarget = pause ? 0.0f : 1.0f;
    if (!pause && voice.mixerPaused && !S().suspended) {
        SoundMixer::SetPaused(voice.id, false);
        voice.mixerPaused = false;
    }
    if (fadeSeconds <= 0) {
        voice.fade = voice.fadeTarget;
        voice.fadeRate = 0;
        if (pause && !voice.mixerPaused) {
            SoundMixer::SetPaused(voice.id, true);
            voice.mixerPaused = true;
        }
    } else {
        voice.fadeRate = 1 / fadeSeconds;
    }
}

void RunActions(Playing& playing, const std::vector<BankAction>& actions);

constexpr int kMidiUnpitchedNote = 60;

float PitchOf(int midiNote) {
    return midiNote < 0 ? 1.0f : std::exp2(static_cast<float>(midiNote - kMidiUnpitchedNote) / 12);
}

void StartVoice(Playing& playing, const BankSound& sound) {
    const auto media = playing.input ? playing.input->Media() : MediaOf(sound);
    if (!media) {
        return;
    }
    engine::VoiceSettings settings;
    settings.gainLeft = 0;
    settings.gainRight = 0;
    settings.loop = sound.loop || playing.input;
    settings.output = BusFor(sound.bus);
    settings.pitch = PitchOf(playing.midiNote);
    settings.filter = playing.input;
    const uint32_t generation = S().generation;
    const VoiceId id =
        SoundMixer::Play(media, settings, 0, 0,
                         engine::Action<VoiceId, engine::VoiceEnd>([generation](VoiceId voice, engine::VoiceEnd end) {
                             OnVoiceEnd(generation, voice, end);
                         }));
    if (id == 0) {
        return;
    }
    Voice voice;
    voice.id = id;
    voice.playing = playing.id;
    voice.sound = sound;
    voice.pitch = settings.pitch;
    voice.velocity = playing.velocity;
    voice.sound.loop = settings.loop;
    voice.input = playing.input;
    S().voices.emplace(id, std::move(voice));
    playing.voices.push_back(id);
    CallbackInfo info;
    info.duration = sound.loop ? -1.0f : static_cast<float>(media->FrameCount()) / static_cast<float>(media->rate);
    QueueEventCallback(playing, Duration, std::move(info));
}

void ForTargetVoices(const Playing& playing, std::string_view target, const std::function<void(Voice&)>& function) {
    ForVoicesOf(playing.object, [&](Voice& voice) {
        if (target.empty() || voice.sound.name == target) {
            function(voice);
        } else if (const BankSound* sound = ResolveSound(target, SoundEngine::FindObject(playing.object));
                   sound && sound->name == voice.sound.name) {
            function(voice);
        }
    });
}

void RunActions(Playing& playing, const std::vector<BankAction>& actions) {
    const ObjectInfo* object = SoundEngine::FindObject(playing.object);
    for (const BankAction& action : actions) {
        switch (action.type) {
            case ActionType::Play:
                if (const BankSound* sound = ResolveSound(action.target, object)) {
                    StartVoice(playing, *sound);
                }
                break;
            case ActionType::Stop:
                ForTargetVoices(playing, action.target, [&](Voice& voice) { StopVoice(voice, action.fade); });
                break;
            case ActionType::Pause:
                ForTargetVoices(playing, action.target, [&](Voice& voice) { PauseVoice(voice, true, action.fade); });
                break;
            case ActionType::Resume:
                ForTargetVoices(playing, action.target, [&](Voice& voice) { PauseVoice(voice, false, action.fade); });
                break;
            case ActionType::Seek:
                ForTargetVoices(playing, action.target,
                                [&](Voice& voice) { SoundMixer::Seek(voice.id, std::max(0.0f, action.amount)); });
                break;
            case ActionType::Mute:
            case ActionType::Unmute:
                if (const auto bus = S().buses.find(action.target); bus != S().buses.end()) {
                    bus->second.mute = action.type == ActionType::Mute ? std::clamp(action.amount, 0.0f, 1.0f) : 1.0f;
                    bus->second.muteFade = action.fade;
                }
                break;
            case ActionType::SetState:
                SoundEngine::SetState(action.target, action.value);
                break;
            case ActionType::StopBus:
                for (auto& [id, voice] : S().voices) {
                    if (voice.sound.bus == action.target && voice.playing != playing.id) {
                        StopVoice(voice, action.fade);
                    }
                }
                break;
            case ActionType::Count:
                break;
        }
    }
}

void StartPlaying(PlayingID id) {
    const auto found = S().playing.find(id);
    if (found == S().playing.end()) {
        return;
    }
    Playing& playing = found->second;
    playing.started = true;
    if (const BankEvent* event = FindEvent(playing.event)) {
        RunActions(playing, event->actions);
    }
    if (const auto still = S().playing.find(id); still != S().playing.end()) {
        EndIfSilent(still->second);
    }
}

/// Gives the post its playing id and starts it at the next render. An unregistered object is heard in 2D.
PlayingID Begin(Playing playing) {
    const PlayingID id = S().nextPlaying++;
    if (S().nextPlaying == 0) {
        S().nextPlaying = 1;
    }
    playing.id = id;
    if (!S().objects.contains(playing.object)) {
        playing.object = kInvalidGameObject;
    }
    S().playing.emplace(id, std::move(playing));
    Queue([id] { StartPlaying(id); });
    return id;
}

/// Ends the voices of MIDI notes that match: an event of 0, an invalid object or a note of -1 match any.
void StopMidiNotes(UniqueID eventID, GameObjectID object, int note) {
    for (auto& [id, voice] : S().voices) {
        const auto owner = S().playing.find(voice.playing);
        if (owner == S().playing.end() || owner->second.midiNote < 0) {
            continue;
        }
        const Playing& playing = owner->second;
        if ((eventID == 0 || playing.event == eventID) && (object == kInvalidGameObject || playing.object == object) &&
            (note < 0 || playing.midiNote == note)) {
            StopVoice(voice, 0);
        }
    }
}

// Mixing.

ListenerPose PoseOf(GameObjectID listener) {
    ListenerPose pose;
    if (const ObjectInfo* object = SoundEngine::FindObject(listener); object && !object->positions.empty()) {
        pose.position = object->positions[0].position;
        pose.forward = object->positions[0].forward;
        pose.up = object->positions[0].up;
    }
    return pose;
}

float OcclusionGain(float occlusion) {
    return 1 - (1 - kOcclusionFloor) * std::clamp(occlusion, 0.0f, 1.0f);
}

float OcclusionCutoff(float occlusion) {
    const float amount = std::clamp(occlusion, 0.0f, 1.0f);
    return kOpenCutoff * std::pow(kOccludedCutoff / kOpenCutoff, amount);
}

const Room* RoomOf(RoomID id) {
    const auto found = S().rooms.find(id);
    return found == S().rooms.end() ? nullptr : &found->second;
}

/// An open portal between two rooms, the nearest to the emitter.
const Portal* PortalBetween(RoomID a, RoomID b, const Vector3& from) {
    const Portal* best = nullptr;
    for (const auto& [id, portal] : S().portals) {
        const PortalParams& params = portal.params;
        const bool joins =
            (params.frontRoom == a && params.backRoom == b) || (params.frontRoom == b && params.backRoom == a);
        if (!params.enabled || !joins) {
            continue;
        }
        if (!best || Vector3::Distance(from, params.transform.position) <
                         Vector3::Distance(from, best->params.transform.position)) {
            best = &portal;
        }
    }
    return best;
}

struct Heard {
    float left = 0;
    float right = 0;
    float send = 0;
    float occlusion = 0;
    float distance = 0;
};

/// How one listener hears one voice of an object: by its rooms, portals, obstruction and occlusion.
Heard HearFrom(const Voice& voice, const ObjectInfo& object, GameObjectID listener, float gain) {
    const ListenerPose pose = PoseOf(listener);
    std::vector<SoundPosition> positions = object.positions;
    float occlusion = 0;
    float extraDistance = 0;
    if (!S().rooms.empty() && S().spatialListener != kInvalidGameObject) {
        const ObjectInfo* spatial = SoundEngine::FindObject(S().spatialListener);
        const RoomID listenerRoom = spatial ? spatial->room : kInvalidRoom;
        if (object.room != listenerRoom) {
            const Vector3 from = positions.empty() ? Vector3() : positions[0].position;
            if (const Portal* portal = PortalBetween(object.room, listenerRoom, from)) {
                extraDistance = Vector3::Distance(from, portal->params.transform.position);
                positions = {portal->params.transform};
                occlusion = portal->obstruction;
            } else {
                const Room* a = RoomOf(object.room);
                const Room* b = RoomOf(listenerRoom);
                occlusion = std::max(a ? a->params.wallOcclusion : 0.0f, b ? b->params.wallOcclusion : 0.0f);
            }
        }
    }
    HeardGains gains;
    if (extraDistance > 0) {
        const Vector3 portal = positions[0].position;
        const float total = Vector3::Distance(portal, pose.position) + extraDistance;
        gains = Spatialise(positions, MultiPositionType::SingleSource, pose, {}, 0);
        const float attenuation = Attenuate(voice.sound.curve, voice.sound.maxRadius, total);
        gains.left *= attenuation;
        gains.right *= attenuation;
        gains.attenuation = attenuation;
        gains.distance = total;
    } else {
        gains = Spatialise(positions, object.multiPositionType, pose, voice.sound.curve, voice.sound.maxRadius);
    }
    float dry = gain;
    if (const auto volume = object.outputBusVolumes.find(listener); volume != object.outputBusVolumes.end()) {
        dry *= std::max(0.0f, volume->second);
    }
    float obstruction = object.emitterObstructionOcclusion.first;
    occlusion = std::max(occlusion, object.emitterObstructionOcclusion.second);
    if (const auto found = object.obstructionOcclusion.find(listener); found != object.obstructionOcclusion.end()) {
        obstruction = std::max(obstruction, found->second.first);
        occlusion = std::max(occlusion, found->second.second);
    }
    const float wet = gain * gains.attenuation * OcclusionGain(occlusion);
    dry *= OcclusionGain(occlusion) * OcclusionGain(obstruction);
    return {gains.left * dry, gains.right * dry, wet, std::max(occlusion, obstruction), gains.distance};
}

void MixVoice(Voice& voice, double seconds) {
    const auto owner = S().playing.find(voice.playing);
    if (owner == S().playing.end()) {
        return;
    }
    if (voice.fadeRate > 0) {
        const float step = voice.fadeRate * static_cast<float>(seconds);
        voice.fade = voice.fade < voice.fadeTarget ? std::min(voice.fadeTarget, voice.fade + step)
                                                   : std::max(voice.fadeTarget, voice.fade - step);
        if (voice.fade == voice.fadeTarget) {
            voice.fadeRate = 0;
            if (voice.userPaused && !voice.mixerPaused) {
                SoundMixer::SetPaused(voice.id, true);
                voice.mixerPaused = true;
            }
        }
    }
    const ObjectInfo* object = SoundEngine::FindObject(owner->second.object);
    const float gain =
        voice.sound.gain * voice.velocity * voice.fade * CurveGain(CurveTarget::SoundVolume, voice.sound.name, object);
    engine::VoiceSettings settings;
    settings.loop = voice.sound.loop;
    settings.output = BusFor(voice.sound.bus);
    settings.pitch = voice.pitch;
    settings.filter = voice.input;
    settings.gainLeft = 0;
    settings.gainRight = 0;
    float send = 0;
    float occlusion = 0;
    float distance = 0;
    bool heard3D = false;
    const std::vector<GameObjectID> listeners = object && object->listeners ? *object->listeners : S().defaultListeners;
    for (const GameObjectID listener : listeners) {
        const bool flat = !voice.sound.is3D || !object || std::ranges::count(S().defaultListeners, listener) > 0;
        if (flat) {
            settings.gainLeft += gain;
            settings.gainRight += gain;
            send = std::max(send, gain);
            continue;
        }
        const Heard heard = HearFrom(voice, *object, listener, gain);
        settings.gainLeft += heard.left;
        settings.gainRight += heard.right;
        send = std::max(send, heard.send);
        occlusion = std::max(occlusion, heard.occlusion);
        distance = heard3D ? std::min(distance, heard.distance) : heard.distance;
        heard3D = true;
    }
    if (!object) {
        settings.gainLeft = gain;
        settings.gainRight = gain;
        send = gain;
    }
    settings.lowPassCutoff = occlusion > 0 ? OcclusionCutoff(occlusion) : 0;
    settings.sendGain = send;
    size_t sends = 0;
    if (object) {
        for (const AuxSendValue& aux : object->auxSends) {
            if (sends < settings.sends.size() && aux.controlValue > 0) {
                settings.sends[sends++] = {AuxBusFor(aux.auxBus), aux.controlValue};
            }
        }
        if (const Room* room = RoomOf(object->room); room && sends < settings.sends.size()) {
            if (room->params.reverbAuxBus != 0 && room->params.reverbLevel > 0) {
                settings.sends[sends++] = {AuxBusFor(room->params.reverbAuxBus), room->params.reverbLevel};
            }
        }
    }
    SoundMixer::Update(voice.id, settings);
    voice.last = {voice.id, voice.playing, voice.sound.name, voice.sound.bus, settings, distance, voice.userPaused};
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

void StopEverything() {
    for (auto& [id, voice] : S().voices) {
        SoundMixer::Stop(id, 0);
    }
}

}  // namespace

std::string_view ResultName(Result result) {
    switch (result) {
        case Result::Success:
            return "Success";
        case Result::Fail:
            return "Fail";
        case Result::NotInitialized:
            return "NotInitialized";
        case Result::InvalidParameter:
            return "InvalidParameter";
        case Result::IDNotFound:
            return "IDNotFound";
        case Result::FileNotFound:
            return "FileNotFound";
        case Result::InvalidFile:
            return "InvalidFile";
        case Result::BankAlreadyLoaded:
            return "BankAlreadyLoaded";
        case Result::BankNotLoaded:
            return "BankNotLoaded";
        case Result::Suspended:
            return "Suspended";
    }
    return "Unknown";
}

Result SoundEngine::Init(const InitSettings& settings) {
    if (S().initialized) {
        return Result::Fail;
    }
    if (settings.sampleRate != engine::SoundMixer::kRate) {
        return Result::InvalidParameter;
    }
    S().initialized = true;
    S().settings = settings;
    ++S().generation;
    // The callback manager holds room for the buffer's worth of callbacks, so that a frame of them allocates nothing;
    // more still fit, and none is ever dropped.
    const size_t room = std::max<size_t>(1, settings.callbackBufferSize / sizeof(QueuedCallback));
    S().callbacks.reserve(room);
    S().delivering.reserve(room);
    if (settings.communication) {
        engine::Log::Warning("The sound engine has no authoring tool to talk to here, so its communication stays off.");
    }
    return Result::Success;
}

bool SoundEngine::IsInitialized() {
    return S().initialized;
}

const InitSettings& SoundEngine::GetInitSettings() {
    return S().settings;
}

void SoundEngine::Term() {
    if (!S().initialized) {
        return;
    }
    StopEverything();
    for (const LoadedBank& bank : S().banks) {
        DestroyBuses(bank.id);
    }
    const uint32_t generation = S().generation;
    S() = State();
    S().generation = generation + 1;
}

Result SoundEngine::SetBasePath(std::string_view path) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (path.empty()) {
        return Result::InvalidParameter;
    }
    S().basePath = path;
    return Result::Success;
}

Result SoundEngine::AddBasePath(std::string_view path) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (path.empty()) {
        return Result::InvalidParameter;
    }
    S().addedPaths.emplace_back(path);
    return Result::Success;
}

Result SoundEngine::SetDecodedBankPath(std::string_view path) {
    return AddBasePath(path);
}

Result SoundEngine::SetCurrentLanguage(std::string_view language) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (language.empty() || language.find_first_of("/\\.") != std::string_view::npos) {
        return Result::InvalidParameter;
    }
    S().language = language;
    return Result::Success;
}

std::string SoundEngine::GetCurrentLanguage() {
    return S().language;
}

UniqueID SoundEngine::GetIDFromString(std::string_view name) {
    return name.empty() ? 0 : IdOf(name);
}

Result SoundEngine::RegisterGameObj(GameObjectID object, std::string_view name) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (object == 0 || object == kInvalidGameObject) {
        return Result::InvalidParameter;
    }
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
    Queue([object] { ForVoicesOf(object, [](Voice& voice) { StopVoice(voice, 0); }); });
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
    for (const SoundPosition& position : positions) {
        for (const Vector3& v : {position.position, position.forward, position.up}) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                return Result::InvalidParameter;
            }
        }
    }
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
    found->second.obstructionOcclusion[listener] = {std::clamp(obstruction, 0.0f, 1.0f),
                                                    std::clamp(occlusion, 0.0f, 1.0f)};
    return Result::Success;
}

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

PlayingID SoundEngine::PostEvent(std::string_view eventName, GameObjectID object, uint32_t flags,
                                 EventCallback callback, std::any cookie) {
    return PostEvent(GetIDFromString(eventName), object, flags, callback, std::move(cookie));
}

PlayingID SoundEngine::PostEvent(UniqueID eventID, GameObjectID object, uint32_t flags, EventCallback callback,
                                 std::any cookie) {
    if (!S().initialized || !FindEvent(eventID)) {
        return 0;
    }
    Playing playing;
    playing.event = eventID;
    playing.object = object;
    playing.flags = flags;
    playing.callback = callback;
    playing.cookie = std::move(cookie);
    return Begin(std::move(playing));
}

PlayingID SoundEngine::PostAudioInputEvent(std::string_view eventName, GameObjectID object,
                                           AudioInputSampleCallback samples, const AudioInputFormatCallback& format) {
    const PlayingID id = PostEvent(eventName, object);
    if (id == 0) {
        return 0;
    }
    // The post starts at the next render, so the source is in place before any voice is made.
    auto input = AudioInputSource::Create(id, std::move(samples), format);
    if (!input) {
        S().playing.erase(id);
        return 0;
    }
    S().playing.at(id).input = std::move(input);
    return id;
}

Result SoundEngine::ExecuteActionOnEvent(std::string_view eventName, ActionOnEvent action, GameObjectID object,
                                         int transitionMs, CurveInterpolation curve) {
    return ExecuteActionOnEvent(GetIDFromString(eventName), action, object, transitionMs, curve);
}

Result SoundEngine::ExecuteActionOnEvent(UniqueID eventID, ActionOnEvent action, GameObjectID object, int transitionMs,
                                         CurveInterpolation) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!FindEvent(eventID)) {
        return Result::IDNotFound;
    }
    if (object != kInvalidGameObject && !S().objects.contains(object)) {
        return Result::IDNotFound;
    }
    const float fade = static_cast<float>(std::max(0, transitionMs)) / 1000;
    Queue([eventID, action, object, fade] {
        ForVoicesOf(object, [&](Voice& voice) {
            const auto owner = S().playing.find(voice.playing);
            if (owner == S().playing.end() || owner->second.event != eventID) {
                return;
            }
            if (action == ActionOnEvent::Stop) {
                StopVoice(voice, fade);
            } else {
                PauseVoice(voice, action == ActionOnEvent::Pause, fade);
            }
        });
    });
    return Result::Success;
}

Result SoundEngine::SeekOnEvent(std::string_view eventName, GameObjectID object, int positionMs) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const UniqueID eventID = GetIDFromString(eventName);
    if (!FindEvent(eventID)) {
        return Result::IDNotFound;
    }
    const double seconds = std::max(0, positionMs) / 1000.0;
    const GameObjectID target = S().objects.contains(object) ? object : kInvalidGameObject;
    Queue([eventID, target, seconds] {
        ForVoicesOf(target, [&](Voice& voice) {
            const auto owner = S().playing.find(voice.playing);
            if (owner != S().playing.end() && owner->second.event == eventID) {
                SoundMixer::Seek(voice.id, seconds);
            }
        });
    });
    return Result::Success;
}

Result SoundEngine::PostMIDIOnEvent(UniqueID eventID, GameObjectID object, std::span<const MIDIPost> posts) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!FindEvent(eventID)) {
        return Result::IDNotFound;
    }
    for (const MIDIPost& post : posts) {
        if (post.byType != MIDIEventType::NoteOn && post.byType != MIDIEventType::NoteOff) {
            return Result::InvalidParameter;
        }
    }
    const GameObjectID target = S().objects.contains(object) ? object : kInvalidGameObject;
    for (const MIDIPost& post : posts) {
        const int note = std::min<int>(post.byNote, 127);
        if (post.byType == MIDIEventType::NoteOn && post.byVelocity > 0) {
            Playing playing;
            playing.event = eventID;
            playing.object = target;
            playing.midiNote = note;
            playing.velocity = static_cast<float>(std::min<int>(post.byVelocity, 127)) / 127;
            Begin(std::move(playing));
        } else {
            Queue([eventID, target, note] { StopMidiNotes(eventID, target, note); });
        }
    }
    return Result::Success;
}

Result SoundEngine::StopMIDIOnEvent(UniqueID eventID, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (object != kInvalidGameObject && !S().objects.contains(object)) {
        return Result::IDNotFound;
    }
    Queue([eventID, object] { StopMidiNotes(eventID, object, -1); });
    return Result::Success;
}

void SoundEngine::StopPlayingID(PlayingID playing, int transitionMs) {
    if (!S().initialized) {
        return;
    }
    const float fade = static_cast<float>(std::max(0, transitionMs)) / 1000;
    Queue([playing, fade] {
        for (auto& [id, voice] : S().voices) {
            if (voice.playing == playing) {
                StopVoice(voice, fade);
            }
        }
    });
}

void SoundEngine::StopAll(GameObjectID object) {
    if (!S().initialized) {
        return;
    }
    Queue([object] { ForVoicesOf(object, [](Voice& voice) { StopVoice(voice, 0); }); });
}

Result SoundEngine::PostTrigger(std::string_view trigger, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankEvent* found = FindInBanks<BankEvent>(&BankData::triggers, trigger);
    if (!found) {
        return Result::IDNotFound;
    }
    const PlayingID id = S().nextPlaying++;
    Playing playing;
    playing.id = id;
    playing.event = IdOf(trigger);
    playing.object = S().objects.contains(object) ? object : kInvalidGameObject;
    S().playing.emplace(id, std::move(playing));
    const std::string name(trigger);
    Queue([id, name] {
        const auto playing = S().playing.find(id);
        const BankEvent* trigger = FindInBanks<BankEvent>(&BankData::triggers, name);
        if (playing == S().playing.end()) {
            return;
        }
        playing->second.started = true;
        if (trigger) {
            RunActions(playing->second, trigger->actions);
        }
        if (const auto still = S().playing.find(id); still != S().playing.end()) {
            EndIfSilent(still->second);
        }
    });
    return Result::Success;
}

Result SoundEngine::SetState(std::string_view group, std::string_view state) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankGroup* found = FindStateGroup(group);
    if (!found || std::ranges::count(found->values, state) == 0) {
        return Result::IDNotFound;
    }
    S().states[IdOf(group)] = IdOf(state);
    return Result::Success;
}

Result SoundEngine::GetState(std::string_view group, UniqueID& state) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!FindStateGroup(group)) {
        return Result::IDNotFound;
    }
    const auto found = S().states.find(IdOf(group));
    state = found == S().states.end() ? IdOf("None") : found->second;
    return Result::Success;
}

Result SoundEngine::SetSwitch(std::string_view group, std::string_view value, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(object);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    const BankGroup* switchGroup = FindSwitchGroup(group);
    if (!switchGroup || std::ranges::count(switchGroup->values, value) == 0) {
        return Result::IDNotFound;
    }
    found->second.switches[IdOf(group)] = IdOf(value);
    return Result::Success;
}

Result SoundEngine::SetRTPCValue(std::string_view parameter, float value, GameObjectID object) {
    return SetRTPCValue(GetIDFromString(parameter), value, object);
}

Result SoundEngine::SetRTPCValue(UniqueID parameter, float value, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankParameter* found = FindParameter(parameter);
    if (!found) {
        return Result::IDNotFound;
    }
    if (!std::isfinite(value)) {
        return Result::InvalidParameter;
    }
    value = std::clamp(value, std::min(found->minimum, found->maximum), std::max(found->minimum, found->maximum));
    if (object == kInvalidGameObject) {
        S().parameters[parameter] = value;
        return Result::Success;
    }
    const auto target = S().objects.find(object);
    if (target == S().objects.end()) {
        return Result::IDNotFound;
    }
    target->second.parameters[parameter] = value;
    return Result::Success;
}

Result SoundEngine::GetRTPCValue(UniqueID parameter, GameObjectID object, float& value) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankParameter* found = FindParameter(parameter);
    if (!found) {
        return Result::IDNotFound;
    }
    value = ParameterValue(*found, FindObject(object));
    return Result::Success;
}

namespace {

Result LoadBankNow(std::string_view name, BankID& bank) {
    bank = IdOf(name);
    if (std::ranges::count(S().banks, std::string(name), &LoadedBank::name) > 0) {
        return Result::BankAlreadyLoaded;
    }
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with('.')) {
        return Result::InvalidParameter;
    }
    const auto file = FindFile(std::string(name) + ".bnk");
    if (!file) {
        return Result::FileNotFound;
    }
    LoadedBank loaded{std::string(name), bank};
    try {
        loaded.data = BankFormat::ReadBank(file->first);
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The sound bank '{}' cannot be read: {}", file->second, error.what()));
        return Result::InvalidFile;
    }
    loaded.source = file->second;
    S().banks.push_back(std::move(loaded));
    CreateBuses(S().banks.back());
    return Result::Success;
}

Result UnloadBankNow(std::string_view name) {
    const auto found = std::ranges::find(S().banks, std::string(name), &LoadedBank::name);
    if (found == S().banks.end()) {
        return Result::BankNotLoaded;
    }
    std::set<UniqueID> events;
    for (const BankEvent& event : found->data.events) {
        events.insert(IdOf(event.name));
    }
    const BankID id = found->id;
    S().banks.erase(found);
    for (auto& [voiceId, voice] : S().voices) {
        const auto owner = S().playing.find(voice.playing);
        if (owner != S().playing.end() && events.contains(owner->second.event) && !FindEvent(owner->second.event)) {
            StopVoice(voice, 0);
        }
    }
    std::vector<PlayingID> unstarted;
    for (const auto& [playingId, playing] : S().playing) {
        if (!playing.started && !FindEvent(playing.event)) {
            unstarted.push_back(playingId);
        }
    }
    for (const PlayingID playingId : unstarted) {
        Playing& playing = S().playing.at(playingId);
        playing.started = true;
        EndIfSilent(playing);
    }
    DestroyBuses(id);
    return Result::Success;
}

}  // namespace

Result SoundEngine::LoadBank(std::string_view name, BankID& bank) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return LoadBankNow(name, bank);
}

Result SoundEngine::LoadBank(std::string_view name, BankCallback callback, std::any cookie, BankID& bank) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    bank = IdOf(name);
    Queue([name = std::string(name), callback, cookie = std::move(cookie)] {
        BankID id = 0;
        const Result result = LoadBankNow(name, id);
        if (callback) {
            S().callbacks.push_back({.bank = callback, .bankID = id, .result = result, .cookie = cookie});
        }
    });
    return Result::Success;
}

Result SoundEngine::UnloadBank(std::string_view name) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return UnloadBankNow(name);
}

Result SoundEngine::UnloadBank(std::string_view name, BankCallback callback, std::any cookie) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    Queue([name = std::string(name), callback, cookie = std::move(cookie)] {
        const Result result = UnloadBankNow(name);
        if (callback) {
            S().callbacks.push_back({.bank = callback, .bankID = IdOf(name), .result = result, .cookie = cookie});
        }
    });
    return Result::Success;
}

Result SoundEngine::LoadFilePackage(std::string_view fileName, PackageID& package) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos || fileName.starts_with('.')) {
        return Result::InvalidParameter;
    }
    std::optional<std::pair<std::string, std::string>> file;
    for (const std::string& path : SearchPaths()) {
        if (auto bytes = engine::Files::TryRead(engine::Files::Join(path, fileName))) {
            file = std::pair{std::move(*bytes), engine::Files::Join(path, fileName)};
            break;
        }
    }
    if (!file) {
        return Result::FileNotFound;
    }
    try {
        auto files = BankFormat::ReadPackage(file->first);
        package = IdOf(fileName);
        std::erase_if(S().packages, [package](const auto& entry) { return entry.first == package; });
        S().packages.push_back({package, {std::string(fileName), std::move(files)}});
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The file package '{}' cannot be read: {}", file->second, error.what()));
        return Result::InvalidFile;
    }
    return Result::Success;
}

Result SoundEngine::UnloadFilePackage(PackageID package) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (std::erase_if(S().packages, [package](const auto& entry) { return entry.first == package; }) == 0) {
        return Result::IDNotFound;
    }
    return Result::Success;
}

Result SoundEngine::UnloadAllFilePackages() {
    if (Gate() != Result::Success) {
        return Gate();
    }
    S().packages.clear();
    return Result::Success;
}

Result SoundEngine::Suspend(bool) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    S().suspended = true;
    for (auto& [id, voice] : S().voices) {
        if (!voice.mixerPaused) {
            SoundMixer::SetPaused(id, true);
            voice.mixerPaused = true;
        }
    }
    return Result::Success;
}

Result SoundEngine::WakeupFromSuspend() {
    if (Gate() != Result::Success) {
        return Gate();
    }
    S().suspended = false;
    for (auto& [id, voice] : S().voices) {
        if (voice.mixerPaused && !voice.userPaused) {
            SoundMixer::SetPaused(id, false);
            voice.mixerPaused = false;
        }
    }
    return Result::Success;
}

void SoundEngine::MuteBackgroundMusic(bool mute) {
    if (S().initialized) {
        S().backgroundMusicMuted = mute;
    }
}

Result SoundEngine::InitSpatialAudio() {
    return Gate();
}

Result SoundEngine::SetRoom(RoomID room, const RoomParams& params, std::string_view name) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (room == kInvalidRoom) {
        return Result::InvalidParameter;
    }
    S().rooms[room] = {params, std::string(name)};
    return Result::Success;
}

Result SoundEngine::RemoveRoom(RoomID room) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return S().rooms.erase(room) ? Result::Success : Result::IDNotFound;
}

Result SoundEngine::SetRoomPortal(PortalID portal, const PortalParams& params) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (params.frontRoom == params.backRoom) {
        return Result::InvalidParameter;
    }
    S().portals[portal].params = params;
    return Result::Success;
}

Result SoundEngine::RemovePortal(PortalID portal) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return S().portals.erase(portal) ? Result::Success : Result::IDNotFound;
}

Result SoundEngine::SetPortalObstructionAndOcclusion(PortalID portal, float obstruction, float) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().portals.find(portal);
    if (found == S().portals.end()) {
        return Result::IDNotFound;
    }
    found->second.obstruction = std::clamp(obstruction, 0.0f, 1.0f);
    return Result::Success;
}

Result SoundEngine::SetGeometry(GeometryID geometry, const GeometryParams& params) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    for (const Triangle& triangle : params.triangles) {
        const size_t vertices = params.vertices.size();
        if (triangle.point0 >= vertices || triangle.point1 >= vertices || triangle.point2 >= vertices ||
            triangle.surface >= std::max<size_t>(1, params.surfaces.size())) {
            return Result::InvalidParameter;
        }
    }
    S().geometry[geometry] = params;
    return Result::Success;
}

Result SoundEngine::RemoveGeometry(GeometryID geometry) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return S().geometry.erase(geometry) ? Result::Success : Result::IDNotFound;
}

Result SoundEngine::RegisterSpatialAudioListener(GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (listener == 0 || listener == kInvalidGameObject) {
        return Result::InvalidParameter;
    }
    // The listener's own object need not be an emitter: registering it as the spatial listener makes it known.
    S().objects.try_emplace(listener);
    S().spatialListener = listener;
    return Result::Success;
}

Result SoundEngine::UnregisterSpatialAudioListener(GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (S().spatialListener != listener) {
        return Result::IDNotFound;
    }
    S().spatialListener = kInvalidGameObject;
    return Result::Success;
}

Result SoundEngine::RegisterEmitter(GameObjectID emitter, const EmitterSettings&) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    found->second.spatialEmitter = true;
    return Result::Success;
}

Result SoundEngine::UnregisterEmitter(GameObjectID emitter) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end() || !found->second.spatialEmitter) {
        return Result::IDNotFound;
    }
    found->second.spatialEmitter = false;
    return Result::Success;
}

Result SoundEngine::SetGameObjectInRoom(GameObjectID object, RoomID room) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(object);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    found->second.room = room;
    return Result::Success;
}

Result SoundEngine::SetEmitterObstructionAndOcclusion(GameObjectID emitter, float obstruction, float occlusion) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    found->second.emitterObstructionOcclusion = {std::clamp(obstruction, 0.0f, 1.0f),
                                                 std::clamp(occlusion, 0.0f, 1.0f)};
    return Result::Success;
}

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

Result SoundEngine::RenderAudio() {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (S().suspended) {
        return Result::Suspended;
    }
    // A call may queue further calls; those run in this render too.
    for (size_t i = 0; i < S().pending.size(); ++i) {
        auto call = std::move(S().pending[i]);
        call();
    }
    S().pending.clear();
    const double now = static_cast<double>(SoundMixer::RenderedFrames()) / SoundMixer::kRate;
    const double seconds = S().lastRenderSeconds < 0 ? 0 : std::max(0.0, now - S().lastRenderSeconds);
    S().lastRenderSeconds = now;
    ApplyBusGains();
    for (auto& [id, voice] : S().voices) {
        MixVoice(voice, seconds);
        FireMarkers(voice);
    }
    return Result::Success;
}

const ObjectInfo* SoundEngine::FindObject(GameObjectID object) {
    const auto found = S().objects.find(object);
    return found == S().objects.end() ? nullptr : &found->second;
}

std::vector<GameObjectID> SoundEngine::DefaultListeners() {
    return S().defaultListeners;
}

std::vector<PlayingInfo> SoundEngine::PlayingEvents() {
    std::vector<PlayingInfo> events;
    for (const auto& [id, playing] : S().playing) {
        events.push_back({id, playing.event, playing.object, playing.voices, playing.started});
    }
    return events;
}

std::vector<VoiceInfo> SoundEngine::Voices() {
    std::vector<VoiceInfo> voices;
    for (const auto& [id, voice] : S().voices) {
        VoiceInfo info = voice.last;
        info.voice = id;
        info.playingID = voice.playing;
        info.sound = voice.sound.name;
        info.bus = voice.sound.bus;
        voices.push_back(std::move(info));
    }
    return voices;
}

std::vector<std::string> SoundEngine::LoadedBanks() {
    std::vector<std::string> names;
    for (const LoadedBank& bank : S().banks) {
        names.push_back(bank.name);
    }
    return names;
}

std::vector<std::string> SoundEngine::LoadedPackages() {
    std::vector<std::string> names;
    for (const auto& [id, package] : S().packages) {
        names.push_back(package.first);
    }
    return names;
}

std::string SoundEngine::BankSource(std::string_view name) {
    const auto found = std::ranges::find(S().banks, std::string(name), &LoadedBank::name);
    return found == S().banks.end() ? std::string() : found->source;
}

float SoundEngine::BusGain(std::string_view bus) {
    const auto found = S().buses.find(std::string(bus));
    return found == S().buses.end() ? 0.0f : std::max(0.0f, found->second.lastGain);
}

engine::BusId SoundEngine::MixerBus(std::string_view bus) {
    return BusFor(bus);
}

std::string SoundEngine::StateName(std::string_view group) {
    const BankGroup* found = FindStateGroup(group);
    if (!found) {
        return {};
    }
    UniqueID state = IdOf("None");
    if (const auto current = S().states.find(IdOf(group)); current != S().states.end()) {
        state = current->second;
    }
    for (const std::string& value : found->values) {
        if (IdOf(value) == state) {
            return value;
        }
    }
    return {};
}

std::optional<RoomParams> SoundEngine::FindRoom(RoomID room) {
    const Room* found = RoomOf(room);
    return found ? std::optional(found->params) : std::nullopt;
}

std::optional<PortalParams> SoundEngine::FindPortal(PortalID portal) {
    const auto found = S().portals.find(portal);
    return found == S().portals.end() ? std::nullopt : std::optional(found->second.params);
}

const GeometryParams* SoundEngine::FindGeometry(GeometryID geometry) {
    const auto found = S().geometry.find(geometry);
    return found == S().geometry.end() ? nullptr : &found->second;
}

GameObjectID SoundEngine::SpatialAudioListener() {
    return S().spatialListener;
}

bool SoundEngine::IsSuspended() {
    return S().suspended;
}

}  // namespace Orvane
