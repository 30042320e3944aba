#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/sound/SoundMixer.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

/// Plays a clip from a scene object, in 2D or towards the current `AudioListener` in 3D: gain by distance (between
/// `minDistance` and `maxDistance` by `rolloffMode`), equal-power panning from the listener's right, narrowed by
/// `spread`, blended with the 2D sound by `spatialBlend`. Position and gains follow the object each frame, in
/// `LateUpdate`. Its output goes to its mixer group, else the master.
class AudioSource final : public Behaviour {
    BRASK_CLASS(AudioSource, Behaviour)

public:
    ~AudioSource() override;

    Handle<AudioClip> clip;
    Handle<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    float spatialBlend = 0;  ///< 0 is 2D, 1 is fully 3D.
    float spread = 0;        ///< Degrees, 0 to 360: 0 pans fully, 360 not at all.
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve customRolloff;  ///< Gain by distance ÷ `maxDistance`, for `Custom`.

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    /// Plays a clip over whatever plays, and lets it end by itself; `Stop` ends it too.
    void PlayOneShot(Handle<AudioClip> clip, float volumeScale = 1);
    bool IsPlaying() const;
    /// Seconds into the clip.
    float GetTime() const;
    void SetTime(float seconds);

    /// A 3D one-shot at a point, on an object of its own that is destroyed when the clip ends.
    static void PlayClipAtPoint(Handle<AudioClip> clip, Vector3 position, float volume = 1);

    /// Gives every voice of the source, playing or to come, a filter that sees its samples on the mixer thread (the
    /// engine's audio-filter callback); null removes it. It is heard from the next block after the frame's update.
    void SetAudioFilter(std::shared_ptr<VoiceFilter> filter);

    /// Gain and pan for a listener; for tests and for code that mixes the same way.
    VoiceSettings SettingsFor(const Transform* listener) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnVoiceEnd(VoiceId voice, VoiceEnd end);
    void StartVoice(float delay);
    VoiceSettings CurrentSettings() const;
    void StopAll();

    VoiceId m_voice = 0;
    std::vector<std::pair<VoiceId, float>> m_oneShots;  ///< With their volume scales.
    bool m_isPaused = false;
    bool m_mixerPaused = false;  ///< As last told to the mixer.
    float m_startTime = 0;       ///< Where the next `Play` starts.
    bool m_destroyWhenDone = false;
    std::shared_ptr<VoiceFilter> m_filter;
};

}  // namespace engine
