#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/OrvaneRefs.h"
#include "audio/components/AudioEmitter3D.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace GameAudio {

/// What a character is doing, as far as its animation sounds care; event qualifiers name these values.
enum class AnimationAudioState : int32_t { None, Show, Battle };

}  // namespace GameAudio

namespace GameAudio::Components {

/// Plays the sounds, voices and music that the clips of its object's animator name in their events. An event's
/// string names the Orvane event, optionally followed by "." and qualifiers: audio states or animator state names in
/// which it plays. Names get the 2D or 3D suffix that the expander asks for and, on the local player, "_PC".
class AnimationSound : public AudioEmitter3D {
    BRASK_CLASS(AnimationSound, AudioEmitter3D)

public:
    /// Clips with less than half of the blend stay silent.
    static constexpr float kMinClipWeight = 0.5f;

    bool IsValid() const override;

    virtual void PlaySound(const engine::AnimationEvent& event);
    virtual void DoPlaySound(const std::string& eventName);
    void PlayVoice(const engine::AnimationEvent& event);
    void PlayMusic(const std::string& eventName);
    void StopSound(const std::string& eventName);
    void StopVoice(const std::string& eventName);
    /// Stops the global music, whatever the event names.
    void StopMusic(const std::string& eventName);

    void SetAnimationState(AnimationAudioState state);
    AnimationAudioState GetAnimationState() const { return _animationAudioState; }
    std::string ChangeSpacialModeEvent(const std::string& name) const;
    std::string ChangePlayModeEvent(const std::string& name) const;
    EventNameExpander& Expander() { return animationEventExpander; }

protected:
    void Awake() override;

    /// The event's name when it is to sound in the current state, once for each match; `languageFilter` compares an
    /// unqualified event's int parameter with the voice language instead of the audio state.
    std::vector<std::string> Matches(const engine::AnimationEvent& event, bool languageFilter) const;
    /// The 2D or 3D variant, then the player's.
    std::string Expand(const std::string& eventName) const;

    AnimationAudioState _animationAudioState = AnimationAudioState::None;
    EventNameExpander animationEventExpander;
    std::string _mainPlayerModeSuffix = "_PC";
};

/// An animation sound that posts on its object's spatial audio emitter and hears every clip, whatever its weight.
class SndSpatialAnimationSound : public AnimationSound {
    BRASK_CLASS(SndSpatialAnimationSound, AnimationSound)

public:
    void PlaySound(const engine::AnimationEvent& event) override;
    void DoPlaySound(const std::string& eventName) override;
};

/// Hangs on a state of an animator controller: sets states and switches, posts and stops events as the state is
/// entered and left, and gives the object's animation sound its audio state.
class AudioState : public engine::StateMachineBehaviour {
    BRASK_CLASS(AudioState, engine::StateMachineBehaviour)

public:
    bool IsValid() const;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Orvane::Refs::AudioEventExt>> EnterEvents;
    std::vector<std::shared_ptr<Orvane::Refs::AudioEventExt>> ExitEvents;
    std::vector<std::shared_ptr<Orvane::Refs::Switch>> EnterSwitches;
    std::vector<std::shared_ptr<Orvane::Refs::Switch>> ExitSwitches;
    std::vector<std::shared_ptr<Orvane::Refs::State>> EnterStates;
    std::vector<std::shared_ptr<Orvane::Refs::State>> ExitStates;
    GameAudio::AnimationAudioState m_animationAudioState = GameAudio::AnimationAudioState::None;
    bool ResetStateOnExit = false;
    bool backedUp = false;  ///< Kept for the authoring tools.

private:
    void StopEnterEvents();

    engine::Handle<engine::GameObject> _emitter;
    engine::Handle<AnimationSound> _animationSound;
};

/// One event that a legacy animation sound writes into a clip.
struct AnimationAudioEvent {
    BRASK_RECORD(AnimationAudioEvent)

    std::string ClipName;
    int32_t Frame = 0;
    Orvane::Refs::AudioEventAction Action = Orvane::Refs::AudioEventAction::Play;
    std::shared_ptr<Orvane::Refs::AudioEventExt> AudioEvent = std::make_shared<Orvane::Refs::AudioEventExt>();

    bool Equals(const AnimationAudioEvent& other) const;
};

/// Sounds for an object animated by named clips: at start it writes "Play" and "Stop" events into the clips from
/// its list, and plays or stops the named events when they fire. The events stay in the shared clips.
class LegacyAnimationSound : public AudioEmitter3D {
    BRASK_CLASS(LegacyAnimationSound, AudioEmitter3D)

public:
    static constexpr int32_t kDefaultFrameRate = 30;

    bool IsValid() const override;
    void Play(const std::string& eventName);
    void Stop(const std::string& eventName);

    int32_t FrameRate = kDefaultFrameRate;
    std::vector<AnimationAudioEvent> AudioEvents;

protected:
    void Start() override;

private:
    void RegisterEvents();
    /// "_PC" on the player's object, whatever the suffix switch says.
    std::string PlayerName(const std::string& eventName) const;
};

}  // namespace GameAudio::Components
