/*
 * Turns the shared engine state into mixer settings at each render. RenderAudio runs the queued
 * calls first, then sets the bus gains, then takes the voices one by one, so a call queued
 * beforehand already shapes that render. For a voice, MixVoice advances the fade, asks HearFrom
 * what a positioned listener receives through rooms, portals and obstruction, and hands the
 * combined result to SoundMixer. Buses come and go with their banks through CreateBuses and
 * DestroyBuses. While the engine is suspended, RenderAudio returns early and queued calls wait for
 * the wakeup.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/orvane/Panning.h"
#include "audio/orvane/internal/SoundEngineState.h"

namespace Orvane {

using namespace internal;

namespace {

// Aux sends carry ids but the bus map is keyed by name, so the id of each name is compared in
// turn. An id that matches no bus gives the master bus.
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
        // The null object makes CurveGain read global parameter values only, since a bus belongs
        // to no single object.
        float gain = bus.gain * bus.mute * CurveGain(CurveTarget::BusVolume, name, nullptr);
        if (bus.backgroundMusic && S().backgroundMusicMuted) {
            gain = 0;
        }
        // The mixer hears only of changes. While lastGain is still negative the gain is set
        // without a fade; later changes glide over muteFade.
        if (gain != bus.lastGain) {
            SoundMixer::SetBusGain(bus.mixer, gain, bus.lastGain < 0 ? 0 : bus.muteFade);
            bus.lastGain = gain;
        }
    }
}

// Only the first position of a listener counts. An unknown listener, or one without positions,
// gets the default pose.
ListenerPose PoseOf(GameObjectID listener) {
    ListenerPose pose;
    if (const ObjectInfo* object = SoundEngine::FindObject(listener); object && !object->positions.empty()) {
        pose.position = object->positions[0].position;
        pose.forward = object->positions[0].forward;
        pose.up = object->positions[0].up;
    }
    return pose;
}

/// How much of a sound gets through when occlusion is full, and how dark it becomes.
constexpr float kOcclusionFloor = 0.2f;
constexpr float kOpenCutoff = 20000;
constexpr float kOccludedCutoff = 1000;

// Linear from 1 down to the floor: an occlusion of 0.5 gives 1 - 0.8 * 0.5 = 0.6, and 1 gives 0.2.
float OcclusionGain(float occlusion) {
    return 1 - (1 - kOcclusionFloor) * std::clamp(occlusion, 0.0f, 1.0f);
}

// Moves between the two cutoffs by equal ratios, not equal steps: 0.5 gives 20000 * 0.05^0.5,
// about 4472, and 1 gives 1000.
float OcclusionCutoff(float occlusion) {
    const float amount = std::clamp(occlusion, 0.0f, 1.0f);
    return kOpenCutoff * std::pow(kOccludedCutoff / kOpenCutoff, amount);
}

/// An open portal between two rooms, the nearest to the emitter.
const Portal* PortalBetween(RoomID a, RoomID b, const Vector3& from) {
    const Portal* best = nullptr;
    for (const auto& [id, portal] : S().portals) {
        const PortalParams& params = portal.params;
        // Front and back are interchangeable here, so a portal carries sound both ways.
        const bool joins =
            (params.frontRoom == a && params.backRoom == b) || (params.frontRoom == b && params.backRoom == a);
        if (!params.enabled || !joins) {
            continue;
        }
        // The strict comparison keeps the portal found first when two are equally near.
        if (!best || Vector3::Distance(from, params.transform.position) <
                         Vector3::Distance(from, best->params.transform.position)) {
            best = &portal;
        }
    }
    return best;
}

// One listener's share of a voice. The left, right and send gains already include the voice gain
// and the damping, while occlusion holds the greater of occlusion and obstruction, which later
// sets the low-pass cutoff.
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
    // A copy, because the portal case below replaces the positions for this listener alone.
    std::vector<SoundPosition> positions = object.positions;
    float occlusion = 0;
    float extraDistance = 0;
    if (!S().rooms.empty() && S().spatialListener != kInvalidGameObject) {
        const ObjectInfo* spatial = SoundEngine::FindObject(S().spatialListener);
        const RoomID listenerRoom = spatial ? spatial->room : kInvalidRoom;
        // The room compared is that of the spatial listener, not of the listener being mixed.
        // kInvalidRoom compares like any other id, so an emitter in no room is separated from a
        // listener inside one.
        if (object.room != listenerRoom) {
            const Vector3 from = positions.empty() ? Vector3() : positions[0].position;
            // Through a portal the sound is placed at the opening, and the way from emitter to
            // portal is kept apart so that it still counts as distance.
            if (const Portal* portal = PortalBetween(object.room, listenerRoom, from)) {
                extraDistance = Vector3::Distance(from, portal->params.transform.position);
                positions = {portal->params.transform};
                occlusion = portal->obstruction;
            } else {
                // Without an open portal the stronger of the two walls decides: 0.3 and 0.7 give
                // 0.7. A room id with no record counts as 0.
                const Room* a = RoomOf(object.room);
                const Room* b = RoomOf(listenerRoom);
                occlusion = std::max(a ? a->params.wallOcclusion : 0.0f, b ? b->params.wallOcclusion : 0.0f);
            }
        }
    }
    HeardGains gains;
    // The direction comes from the portal but the attenuation from the whole path: 3 from emitter
    // to portal plus 4 on to the listener attenuates as 7. That is why Attenuate is called
    // separately.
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
    // Values from the portal or walls, the emitter and the listener pair do not add up; the
    // largest of each kind wins.
    occlusion = std::max(occlusion, object.emitterObstructionOcclusion.second);
    if (const auto found = object.obstructionOcclusion.find(listener); found != object.obstructionOcclusion.end()) {
        obstruction = std::max(obstruction, found->second.first);
        occlusion = std::max(occlusion, found->second.second);
    }
    // The send ignores obstruction and the per-listener volume, so an obstructed sound loses its
    // direct part but keeps its send. With occlusion and obstruction both 0.5, the direct part is
    // scaled by 0.6 * 0.6 = 0.36 and the send by 0.6.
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
        // Limiting the step to the target makes the fade land on it exactly, which the equality
        // test below relies on.
        voice.fade = voice.fade < voice.fadeTarget ? std::min(voice.fadeTarget, voice.fade + step)
                                                   : std::max(voice.fadeTarget, voice.fade - step);
        if (voice.fade == voice.fadeTarget) {
            voice.fadeRate = 0;
            // A faded pause reaches the mixer only here, once the fade-out has been heard.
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
        // Default listeners hear even 3D sounds flat, without position or damping; only other
        // listeners go through HearFrom.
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
        // Gains add up over the listeners, send and occlusion keep the largest value, and distance
        // keeps the nearest. heard3D stops the initial 0 from passing as a distance.
        distance = heard3D ? std::min(distance, heard.distance) : heard.distance;
        heard3D = true;
    }
    // A voice whose object is gone plays flat once, however many default listeners the loop has
    // counted.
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
            // Sends at or below 0 take no slot. The room's reverb comes last and is left out when
            // the object's own sends have filled the array.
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
    // The snapshot that SoundEngine::Voices reports from.
    voice.last = {voice.id, voice.playing, voice.sound.name, voice.sound.bus, settings, distance, voice.userPaused};
}

}  // namespace

namespace internal {

void CreateBuses(const LoadedBank& bank) {
    for (const BankBus& bus : bank.data.buses) {
        // The first bank to bring a bus name owns the bus; a later bank with the same name changes
        // nothing.
        if (S().buses.contains(bus.name)) {
            continue;
        }
        MixerBus mixer{bus.name};
        mixer.bank = bank.id;
        mixer.gain = bus.gain;
        mixer.backgroundMusic = bus.backgroundMusic;
        // A parentless bus called "Master" gets no new mixer bus and keeps the default id of
        // MixerBus.
        if (!bus.parent.empty() || bus.name != "Master") {
            engine::BusId parent = engine::kMasterBus;
            // A parent must already be in the map, so it has to precede its children in the bank;
            // otherwise the child hangs on the master bus.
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
        // The master bus belongs to the mixer, so only the entry for it is dropped.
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

}  // namespace internal

Result SoundEngine::Suspend(bool) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    S().suspended = true;
    for (auto& [id, voice] : S().voices) {
        // Marks only mixerPaused and leaves userPaused alone, which lets the wakeup tell voices
        // paused here from those a caller paused.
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

Result SoundEngine::RenderAudio() {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (S().suspended) {
        return Result::Suspended;
    }
    // A call may queue further calls; those run in this render too.
    for (size_t i = 0; i < S().pending.size(); ++i) {
        // Moving the call out and looping by index keep this valid when the call itself appends to
        // pending.
        auto call = std::move(S().pending[i]);
        call();
    }
    S().pending.clear();
    const double now = static_cast<double>(SoundMixer::RenderedFrames()) / SoundMixer::kRate;
    // Time follows the frames the mixer has rendered, not the wall clock, so fades stand still
    // while it renders nothing. The first render counts as 0 seconds.
    const double seconds = S().lastRenderSeconds < 0 ? 0 : std::max(0.0, now - S().lastRenderSeconds);
    S().lastRenderSeconds = now;
    ApplyBusGains();
    for (auto& [id, voice] : S().voices) {
        MixVoice(voice, seconds);
        FireMarkers(voice);
    }
    return Result::Success;
}

// Reports the gain last sent to the mixer; 0 for an unknown bus or one with no gain applied yet.
float SoundEngine::BusGain(std::string_view bus) {
    const auto found = S().buses.find(std::string(bus));
    return found == S().buses.end() ? 0.0f : std::max(0.0f, found->second.lastGain);
}

engine::BusId SoundEngine::MixerBus(std::string_view bus) {
    return BusFor(bus);
}

bool SoundEngine::IsSuspended() {
    return S().suspended;
}

}  // namespace Orvane
