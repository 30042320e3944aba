#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/scene/Behaviour.h"

/// One mouth pose of a lip-sync clip, from `time` seconds on.
struct PhonemeMarker {
    BRASK_RECORD(PhonemeMarker)

    float time = 0;
    std::string phoneme;
    float intensity = 1;
};

/// A lip-sync clip: the mouth poses of one line, in order of time.
class LipSyncData : public engine::DataAsset {
    BRASK_CLASS(LipSyncData, engine::DataAsset)

public:
    float length = 0;  ///< Seconds.
    std::vector<PhonemeMarker> phonemeData;
};

/// What poses a character for a lip-sync component. A system reports itself ready once its settings are complete;
/// the component drives only a ready one.
class BlendSystem : public engine::Behaviour {
    BRASK_CLASS(BlendSystem, engine::Behaviour)

public:
    bool isReady = false;

    /// Called whenever the system's settings change.
    virtual void OnVariableChanged() {}
    /// Shows one pose at a weight from 0 to 1; an empty phoneme is the rest pose.
    virtual void SetPose(std::string_view /*phoneme*/, float /*weight*/) {}

protected:
    void Awake() override { OnVariableChanged(); }
};

/// Plays lip-sync clips on a character through its blend system, by the game clock.
class LipSync : public engine::Behaviour {
    BRASK_CLASS(LipSync, engine::Behaviour)

public:
    void Play(engine::Handle<LipSyncData> data);
    void Stop();
    bool IsPlaying() const { return static_cast<bool>(m_playing); }
    /// The phoneme shown now; empty at rest.
    const std::string& CurrentPhoneme() const { return m_phoneme; }

    engine::Handle<BlendSystem> blendSystem;

protected:
    void Update() override;

private:
    void Show(std::string_view phoneme, float weight);

    engine::Handle<LipSyncData> m_playing;
    float m_time = 0;
    std::string m_phoneme;
};
