#pragma once

#include "engine/scene/Behaviour.h"

namespace GameAudio {

class AudioInitSettings;

/// Marks the global audio emitter: the object on which music, 2D sounds and voice play, and the sound engine's
/// default listener. A newer one replaces the older.
class GlobalAudioEmitter : public engine::Behaviour {
    BRASK_CLASS(GlobalAudioEmitter, engine::Behaviour)

public:
    /// The global emitter's object; none until the first is made.
    static inline engine::Handle<engine::GameObject> GameObject;

protected:
    void Awake() override;
};

}  // namespace GameAudio

namespace GameAudio::Components {

/// Starts the audio framework when it is created, from a scene.
class AudioInit : public engine::Behaviour {
    BRASK_CLASS(AudioInit, engine::Behaviour)

public:
    engine::Handle<GameAudio::AudioInitSettings> m_audioInitSettings;
    bool InitOnAwake = true;
    bool LoadAudioData = true;

protected:
    void Awake() override;
};

}  // namespace GameAudio::Components

/// The sound engine's integration: starts the sound engine when enabled, suspends it with the application, stops it
/// on quit, and runs the audio's late-frame step. It outlives scenes; a newer one replaces the older.
class OrvaneInitializer : public engine::Behaviour {
    BRASK_CLASS(OrvaneInitializer, engine::Behaviour)

public:
    static inline engine::Handle<OrvaneInitializer> Instance;

    /// (a) callbacks, (b) the render, (c) emitter positions, (d) environment sends, (e) listener positions.
    static void LateFrameStep();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static bool StartSoundEngine();
};
