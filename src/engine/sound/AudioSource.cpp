/*
 * Turns a source's fields into voices of the sound mixer and keeps those voices up to date.
 * Starting a clip or a one-shot computes `VoiceSettings` from the source, its group and the
 * current listener, and stores the id of the new voice. `LateUpdate` computes the settings afresh
 * while an id is held. An id is forgotten as soon as the source stops its voice, or in
 * `OnVoiceEnd` when the mixer reports the end. A main voice id of 0 means that there is none.
 */
#include "engine/sound/AudioSource.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioListener.h"
#include "engine/sound/AudioMixerGroup.h"

namespace engine {
namespace {

constexpr float kFullCircle = 360;

float DistanceGain(const AudioSource& source, float distance) {
    // The floor keeps the divisors below above 0, and `farthest` is never less than `nearest`, so
    // the clamp at the end has a valid range.
    const float nearest = std::max(source.minDistance, 0.0001f);
    const float farthest = std::max(source.maxDistance, nearest);
    switch (source.rolloffMode) {
        // With distances 1 and 5, a listener at 2 hears (5 - 2) / (5 - 1) = 0.75. Equal distances
        // leave no slope, so the gain steps from 1 to 0 there.
        case AudioRolloffMode::Linear:
            return farthest > nearest ? std::clamp((farthest - distance) / (farthest - nearest), 0.0f, 1.0f)
                                      : (distance <= nearest ? 1.0f : 0.0f);
        // A curve of length 0 leaves the gain at 1. Past `farthest` the curve is asked for values
        // beyond 1.
        case AudioRolloffMode::Custom:
            return source.customRolloff.Length() > 0
                       ? std::clamp(source.customRolloff.Evaluate(distance / farthest), 0.0f, 1.0f)
                       : 1.0f;
        case AudioRolloffMode::Logarithmic:
            break;
    }
    // With distances 1 and 500 this gives 1 up to 1, 0.25 at 4 and 0.002 from 500 on: this mode
    // never falls quite silent.
    return nearest / std::clamp(distance, nearest, farthest);
}

}  // namespace

AudioSource::~AudioSource() = default;

VoiceSettings AudioSource::SettingsFor(const Transform* listener) const {
    VoiceSettings settings;
    const float listenerVolume = ignoreListenerVolume ? 1.0f : AudioListener::volume;
    const float gain = mute ? 0.0f : std::max(volume, 0.0f) * std::max(listenerVolume, 0.0f);
    // Without a listener the blend is 0, which skips the 3D part and leaves both sides at the
    // plain gain.
    const float blend = listener ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0.0f;
    float left3D = 0;
    float right3D = 0;
    if (blend > 0) {
        const Vector3 offset = GetTransform()->Position() - listener->Position();
        const float distance = offset.Magnitude();
        // 1 is fully to the listener's right, -1 fully to the left. A source exactly at the
        // listener has no direction, so it sits in the middle.
        const float pan = distance > 0 ? Vector3::Dot(offset / distance, listener->Right()) : 0.0f;
        // At a spread of 180 a pan of 1 narrows to 0.5, at 360 to 0.
        const float narrowed = pan * (1 - std::clamp(spread, 0.0f, kFullCircle) / kFullCircle);
        // Maps -1 to 1 onto 0 to π/2, where the squares of cosine and sine sum to 1, so the power
        // stays even across the pan: 0 gives about 0.707 on both sides, 1 gives 0 left and 1
        // right.
        const float angle = (narrowed + 1) * std::numbers::pi_v<float> / 4;
        const float attenuation = DistanceGain(*this, distance);
        left3D = std::cos(angle) * attenuation;
        right3D = std::sin(angle) * attenuation;
    }
    settings.gainLeft = gain * ((1 - blend) + blend * left3D);
    settings.gainRight = gain * ((1 - blend) + blend * right3D);
    // A negative pitch becomes 0 and one that is not finite becomes 1.
    settings.pitch = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 1.0f;
    settings.loop = loop;
    // `GetBus` may create the bus and also passes on a changed group volume, so computing settings
    // is what keeps the group current.
    if (AudioMixerGroup* group = outputAudioMixerGroup) {
        settings.output = group->GetBus();
    }
    settings.filter = m_filter;
    return settings;
}

void AudioSource::SetAudioFilter(std::shared_ptr<VoiceFilter> filter) {
    m_filter = std::move(filter);
    // Only the main voice gets the filter at once; one-shots receive it with the next
    // `LateUpdate`.
    if (m_voice) {
        SoundMixer::Update(m_voice, CurrentSettings());
    }
}

VoiceSettings AudioSource::CurrentSettings() const {
    const AudioListener* listener = AudioListener::Current();
    return SettingsFor(listener ? listener->GetTransform() : nullptr);
}

void AudioSource::Play() {
    StartVoice(0);
}

void AudioSource::PlayDelayed(float seconds) {
    StartVoice(std::max(seconds, 0.0f));
}

void AudioSource::StartVoice(float delay) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(
            fmt::format("The audio source of \"{}\" is disabled, so it cannot play.", GetGameObject()->Name()));
        return;
    }
    // A source has one main voice, so playing again cuts off the old one. One-shots sound on.
    if (m_voice) {
        SoundMixer::Stop(m_voice);
        m_voice = 0;
    }
    m_isPaused = false;
    if (!clip) {
        return;
    }
    m_voice = SoundMixer::Play(clip->GetSampleData(), CurrentSettings(), m_startTime, delay,
                               Bind(this, &AudioSource::OnVoiceEnd));
    // A time set while nothing played counts for one start only.
    m_startTime = 0;
    // The new voice starts unpaused. `LateUpdate` compares with this flag, so a listener pause in
    // force is sent to it then.
    m_mixerPaused = false;
}

void AudioSource::Stop() {
    StopAll();
    m_isPaused = false;
    // Forgets a time set beforehand, so the next `Play` starts at the beginning.
    m_startTime = 0;
}

void AudioSource::StopAll() {
    if (m_voice) {
        SoundMixer::Stop(m_voice);
        m_voice = 0;
    }
    for (const auto& [voice, scale] : m_oneShots) {
        SoundMixer::Stop(voice);
    }
    m_oneShots.clear();
}

void AudioSource::Pause() {
    m_isPaused = true;
    // Run directly, so that the mixer call is queued now and not at the end of the frame.
    LateUpdate();
}

void AudioSource::UnPause() {
    m_isPaused = false;
    LateUpdate();
}

void AudioSource::PlayOneShot(Handle<AudioClip> shot, float volumeScale) {
    if (!shot) {
        Log::Warning("PlayOneShot was called with no audio clip.");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning(
            fmt::format("The audio source of \"{}\" is disabled, so it cannot play.", GetGameObject()->Name()));
        return;
    }
    VoiceSettings settings = CurrentSettings();
    settings.gainLeft *= volumeScale;
    settings.gainRight *= volumeScale;
    settings.loop = false;
    const VoiceId voice = SoundMixer::Play(shot->GetSampleData(), settings, 0, 0, Bind(this, &AudioSource::OnVoiceEnd));
    // The scale is kept because `LateUpdate` replaces the gains with fresh ones and must apply it
    // again.
    m_oneShots.emplace_back(voice, volumeScale);
}

bool AudioSource::IsPlaying() const {
    // Only the source's own pause counts here: one held by `AudioListener::pause` still reports
    // that it plays.
    if (m_isPaused) {
        return false;
    }
    return (m_voice && SoundMixer::IsPlaying(m_voice)) || !m_oneShots.empty();
}

float AudioSource::GetTime() const {
    return m_voice ? static_cast<float>(SoundMixer::GetPosition(m_voice)) : m_startTime;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->Length() : 0.0f;
    // Without a clip the length is 0, so any time becomes 0.
    const float time = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
    if (m_voice) {
        SoundMixer::Seek(m_voice, time);
    } else {
        m_startTime = time;
    }
}

void AudioSource::PlayClipAtPoint(Handle<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Warning("PlayClipAtPoint was called with no audio clip.");
        return;
    }
    const Handle<GameObject> object = GameObject::Create("One shot audio");
    object->GetTransform()->SetPosition(position);
    const Handle<AudioSource> source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->spatialBlend = 1;
    source->volume = volume;
    source->m_destroyWhenDone = true;
    source->Play();
}

void AudioSource::OnVoiceEnd(VoiceId voice, VoiceEnd /*end*/) {
    // The end of a voice that was stopped or replaced arrives after its id was forgotten, so it
    // matches nothing and cannot clear a newer voice.
    if (voice == m_voice) {
        m_voice = 0;
    }
    std::erase_if(m_oneShots, [voice](const auto& shot) { return shot.first == voice; });
    if (m_destroyWhenDone && !m_voice && m_oneShots.empty()) {
        Destroy(GetGameObject());
    }
}

void AudioSource::OnEnable() {
    // The voice check keeps enabling from restarting a clip that already plays.
    if (playOnAwake && clip && !m_voice) {
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAll();
    m_isPaused = false;
}

void AudioSource::OnDestroy() {
    StopAll();
}

void AudioSource::LateUpdate() {
    if (!m_voice && m_oneShots.empty()) {
        return;
    }
    const VoiceSettings settings = CurrentSettings();
    if (m_voice) {
        SoundMixer::Update(m_voice, settings);
    }
    for (const auto& [voice, scale] : m_oneShots) {
        VoiceSettings shot = settings;
        shot.gainLeft *= scale;
        shot.gainRight *= scale;
        shot.loop = false;
        SoundMixer::Update(voice, shot);
    }
    const bool paused = m_isPaused || (AudioListener::pause && !ignoreListenerPause);
    // The mixer is told of a pause only when the state changes, while settings go out on each
    // update.
    if (paused != m_mixerPaused) {
        m_mixerPaused = paused;
        if (m_voice) {
            SoundMixer::SetPaused(m_voice, paused);
        }
        for (const auto& [voice, scale] : m_oneShots) {
            SoundMixer::SetPaused(voice, paused);
        }
    }
}

void AudioSource::Describe(ClassBuilder<AudioSource>& type) {
    BRASK_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom);
    using Self = AudioSource;
    type.Field("clip", &Self::clip, Saved | Scripted)
        .Field("outputAudioMixerGroup", &Self::outputAudioMixerGroup, Saved | Scripted)
        .Field("volume", &Self::volume, Saved | Scripted)
        .Field("pitch", &Self::pitch, Saved | Scripted)
        .Field("loop", &Self::loop, Saved | Scripted)
        .Field("mute", &Self::mute, Saved | Scripted)
        .Field("playOnAwake", &Self::playOnAwake, Saved | Scripted)
        .Field("ignoreListenerVolume", &Self::ignoreListenerVolume, Saved | Scripted)
        .Field("ignoreListenerPause", &Self::ignoreListenerPause, Saved | Scripted)
        .Field("spatialBlend", &Self::spatialBlend, Saved | Scripted)
        .Field("spread", &Self::spread, Saved | Scripted)
        .Field("minDistance", &Self::minDistance, Saved | Scripted)
        .Field("maxDistance", &Self::maxDistance, Saved | Scripted)
        .Field("rolloffMode", &Self::rolloffMode, Saved | Scripted)
        .Field("customRolloff", &Self::customRolloff, Saved | Scripted)
        .Property("isPlaying", &Self::IsPlaying, Scripted)
        .Property("time", &Self::GetTime, &Self::SetTime, Scripted)
        .Method("Play", &Self::Play, Scripted)
        .Method("PlayDelayed", &Self::PlayDelayed, Scripted)
        .Method("Stop", &Self::Stop, Scripted)
        .Method("Pause", &Self::Pause, Scripted)
        .Method("UnPause", &Self::UnPause, Scripted)
        .Method("PlayOneShot", &Self::PlayOneShot, Scripted)
        .Defaults({1.0f})
        .Method("PlayClipAtPoint", &Self::PlayClipAtPoint, Scripted)
        .Defaults({1.0f});
}

}  // namespace engine
