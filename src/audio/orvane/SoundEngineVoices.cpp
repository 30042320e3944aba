/*
 * Creates voices, pauses and stops them, and clears up when they end. ResolveSound follows
 * containers to a sound, and StartVoice plays its media and records a Voice in S().voices under
 * the mixer's id. When the mixer reports an end, OnVoiceEnd removes that record and EndIfSilent
 * closes the playing event after its last voice. Levels are not set here: a voice starts silent,
 * and the next RenderAudio gives it its gains.
 */
#include "audio/orvane/SoundEngine.h"

#include <cmath>

#include "audio/orvane/internal/SoundEngineState.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace Orvane {

using namespace internal;

namespace {

constexpr int kMaxContainerDepth = 8;

void OnVoiceEnd(uint32_t generation, VoiceId voice, engine::VoiceEnd) {
    // An end reported for an earlier generation is dropped, since its voice id says nothing about
    // the current state.
    if (generation != S().generation) {
        return;
    }
    const auto found = S().voices.find(voice);
    if (found == S().voices.end()) {
        return;
    }
    // The playing id is taken before the erase destroys the voice. The erase must come first,
    // because EndIfSilent checks which voices still exist.
    const PlayingID playing = found->second.playing;
    S().voices.erase(found);
    if (const auto owner = S().playing.find(playing); owner != S().playing.end()) {
        EndIfSilent(owner->second);
    }
}

/// Streamed media, and those that a bank's file keeps, are read when first played.
std::shared_ptr<const engine::SampleData> MediaOf(const BankSound& sound) {
    // Media in memory come first, then those stored in the bank, then a stream file. A failure is
    // logged and gives null, and StartVoice then starts no voice.
    if (sound.media) {
        return sound.media;
    }
    if (sound.stored) {
        try {
            return sound.stored->Load();
        } catch (const std::exception& error) {
            engine::Log::Warning(fmt::format("The media of '{}' cannot be read: {}", sound.name, error.what()));
            return nullptr;
        }
    }
    const auto file = FindFile(sound.stream);
    if (!file) {
        engine::Log::Warning(fmt::format("The streamed media '{}' of '{}' is nowhere.", sound.stream, sound.name));
        return nullptr;
    }
    try {
        return BankFormat::ReadMedia(file->bytes->View(), file->bytes);
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The streamed media '{}': {}", file->source, error.what()));
        return nullptr;
    }
}

constexpr int kMidiUnpitchedNote = 60;

// Twelve notes double the speed: note 72 gives 2, note 60 gives 1 and note 48 gives 0.5. A
// negative note means none, so the pitch is unchanged.
float PitchOf(int midiNote) {
    return midiNote < 0 ? 1.0f : std::exp2(static_cast<float>(midiNote - kMidiUnpitchedNote) / 12);
}

}  // namespace

namespace internal {

void EndIfSilent(Playing& playing) {
    // An event that has not started yet has no voices either, and must not be taken for finished.
    if (playing.ended || !playing.started) {
        return;
    }
    for (const VoiceId voice : playing.voices) {
        if (S().voices.contains(voice)) {
            return;
        }
    }
    // The callback is queued while the record still exists. After the erase the caller's reference
    // is dangling and must not be used.
    playing.ended = true;
    QueueEventCallback(playing, EndOfEvent, {});
    S().playing.erase(playing.id);
}

const BankSound* ResolveSound(std::string_view target, const ObjectInfo* object, int depth) {
    // Containers may refer to each other in a circle; the depth limit ends such a chain with no
    // sound.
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
    // Stays 0 when there is no object or no switch set, which normally matches no child and leads
    // to the fallback.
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
            // A matching child is final: if it leads to no sound, the fallback is not tried.
            return ResolveSound(child, object, depth + 1);
        }
    }
    return container->fallback.empty() ? nullptr : ResolveSound(container->fallback, object, depth + 1);
}

void StopVoice(Voice& voice, float fadeSeconds) {
    // The record stays in S().voices until OnVoiceEnd removes it, so a voice fading out is still
    // mixed.
    SoundMixer::Stop(voice.id, fadeSeconds);
}

void PauseVoice(Voice& voice, bool pause, float fadeSeconds) {
    voice.userPaused = pause;
    voice.fadeTarget = pause ? 0.0f : 1.0f;
    // The mixer has to run again before a fade-in can be heard. During a suspension it stays
    // paused, and WakeupFromSuspend resumes it because userPaused is now false.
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
        // The rate covers the full range from 0 to 1, so 0.5 seconds gives 2 per second, and a
        // fade that starts halfway takes half the time. MixVoice advances it and pauses the mixer
        // at the end.
        voice.fadeRate = 1 / fadeSeconds;
    }
}

void StartVoice(Playing& playing, const BankSound& sound) {
    const auto media = playing.input ? playing.input->Media() : MediaOf(sound);
    if (!media) {
        return;
    }
    engine::VoiceSettings settings;
    // Silent until the first MixVoice, so the voice is never heard before its position and volume
    // are applied.
    settings.gainLeft = 0;
    settings.gainRight = 0;
    // A voice fed by an input loops whatever the bank says.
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
    // MixVoice rebuilds the settings from this copy of the sound, so the forced loop has to be
    // stored in it or the next render would undo it.
    voice.sound.loop = settings.loop;
    voice.input = playing.input;
    S().voices.emplace(id, std::move(voice));
    playing.voices.push_back(id);
    CallbackInfo info;
    // Length in seconds at normal pitch: 96000 frames at a rate of 48000 give 2. A looping sound
    // has no end and reports -1.
    info.duration = sound.loop ? -1.0f : static_cast<float>(media->FrameCount()) / static_cast<float>(media->rate);
    QueueEventCallback(playing, Duration, std::move(info));
}

void StopEverything() {
    for (auto& [id, voice] : S().voices) {
        SoundMixer::Stop(id, 0);
    }
}

}  // namespace internal

std::vector<VoiceInfo> SoundEngine::Voices() {
    std::vector<VoiceInfo> voices;
    for (const auto& [id, voice] : S().voices) {
        VoiceInfo info = voice.last;
        // These fields are filled in again because a voice not mixed yet has an empty snapshot.
        info.voice = id;
        info.playingID = voice.playing;
        info.sound = voice.sound.name;
        info.bus = voice.sound.bus;
        voices.push_back(std::move(info));
    }
    return voices;
}

}  // namespace Orvane
