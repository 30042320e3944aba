#include "engine/sound/RegisterTypes.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/Importer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioMixerGroup.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Microphone.h"
#include "engine/sound/internal/SoundFile.h"

namespace {

using namespace engine;

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The file goes into the bundle as it is, smaller than its samples; decoding it here refuses a bad one by name.
void ImportClip(Import& import) {
    sound::DecodeSound(import.Path(), BytesOf(import.Source()));
    import.AddMain(ClassOf<AudioClip>().FullName()).payload = import.Source();
}

/// Hands the mixer each frame's calls, with the frame's length read from the clock's total, so that a stepped clock
/// renders exactly its samples over any number of frames.
void AdvanceSound() {
    static double s_lastClock = 0;
    const double now = Time::PreciseUnscaledTime();
    SoundMixer::Advance(now - s_lastClock);
    s_lastClock = now;
}

}  // namespace

void brask::sound::RegisterTypes() {
    Register<AudioClip, AudioSource, AudioListener, AudioMixerGroup, Microphone>();
    for (const char* extension : {".wav", ".ogg", ".flac"}) {
        Importers::Add(extension, ImportClip);
    }
    AssetTypes::Add<AudioClip>(
        [](std::string_view payload) {
            return std::make_shared<engine::sound::DecodedSound>(
                engine::sound::DecodeSound("an audio clip", BytesOf(payload)));
        },
        [](AudioClip& clip, std::shared_ptr<engine::sound::DecodedSound> sound) {
            clip.SetSamples(std::move(sound->source), sound->channels, sound->frequency, std::move(sound->data));
        });
    FrameLoop::AddStep(Phase::Present, &AdvanceSound);
}
