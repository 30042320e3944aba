/*
 * Turns animation events and animator state changes into calls on the audio manager. For
 * AnimationSound, a clip event passes through Matches, which decides whether it sounds, then
 * through Expand, which adds the suffixes, and on to AudioManager. AudioState feeds that path:
 * entering or leaving an animator state changes the audio state that Matches compares with.
 * LegacyAnimationSound works the other way round: it writes events into the clips at start and
 * later routes them by name prefix when they fire.
 */
#include "audio/components/AnimationSound.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/SpatialAudio.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/object/Enum.h"

namespace GameAudio::Components {

using engine::AnimationEvent;
using engine::Handle;
using Tools::AudioTriggerSource;

namespace {

// Shared by the sound and voice stops of both animation sound classes; the music stops pass no
// fade.
constexpr float kStopFade = 0.2f;

// Returns at least one part, so callers may take front() unchecked: "Step.Battle.Run" gives three
// parts, "Step" gives one, and an empty text gives one empty part. A trailing dot adds an empty
// last part.
std::vector<std::string> SplitAtDots(const std::string& text) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t dot = text.find('.', begin);
        parts.push_back(text.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (dot == std::string::npos) {
            return parts;
        }
        begin = dot + 1;
    }
}

bool BeginsWith(const std::string& text, std::string_view prefix) {
    return text.starts_with(prefix);
}

}  // namespace

// The expander is replaced by a fresh one here, so anything set on it before Awake is lost.
void AnimationSound::Awake() {
    AudioEmitter3D::Awake();
    animationEventExpander = EventNameExpander();
}

bool AnimationSound::IsValid() const {
    return GetGameObject()->GetComponent<engine::Animator>() || GetGameObject()->GetComponent<engine::Animation>();
}

// Decides whether and how often an event sounds. A name without qualifiers is filtered by the int
// parameter; with qualifiers, the int parameter and languageFilter play no part, and each
// qualifier is compared with the audio state and the animator state instead. An empty result means
// silence.
std::vector<std::string> AnimationSound::Matches(const AnimationEvent& event, bool languageFilter) const {
    const std::vector<std::string> parts = SplitAtDots(event.stringParameter);
    if (parts.size() == 1) {
        const int against = languageFilter ? static_cast<int>(AudioManager::GetVoiceLanguage())
                                           : static_cast<int>(_animationAudioState);
        // The int parameter names the one state (or language) in which the event plays, counted from 1; 0 is any.
        if (event.intParameter != 0 && static_cast<int64_t>(event.intParameter) - 1 != against) {
            return {};
        }
        return {parts.front()};
    }
    std::vector<std::string> names;
    const std::string stateName = engine::EnumName(_animationAudioState);
    // Starts at 1 because part 0 is the event name. Each matching qualifier adds the name again:
    // "Step.Battle.Run" in audio state Battle and animator state Run gives "Step" twice, and the
    // caller then posts it twice.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == stateName || event.animatorStateInfo.IsName(parts[i])) {
            names.push_back(parts.front());
        }
    }
    return names;
}

void AnimationSound::PlaySound(const AnimationEvent& event) {
    // During a blend several clips can fire their events at once; this drops those of the weaker
    // ones. A weight of exactly 0.5 still plays.
    if (event.animatorClipInfo.weight < kMinClipWeight) {
        return;
    }
    for (const std::string& name : Matches(event, false)) {
        // DoPlaySound is virtual, so a derived class can change where the sound is posted and keep
        // the filtering above.
        DoPlaySound(name);
    }
}

// The order matters: the expander sees the name without the player suffix, and the player suffix
// then goes at the very end.
std::string AnimationSound::Expand(const std::string& eventName) const {
    return ChangePlayModeEvent(animationEventExpander.ExtendEventName(eventName));
}

// Scripts can call this directly; the clip weight and the qualifiers are then not looked at, but
// the name is still expanded.
void AnimationSound::DoPlaySound(const std::string& eventName) {
    AudioManager::PlaySound(Expand(eventName), GetGameObject(), AudioTriggerSource::AnimationSound);
}

// Unlike PlaySound there is no weight check, so a voice line starts even from a clip that is
// barely blended in. The language is compared only for names without qualifiers.
void AnimationSound::PlayVoice(const AnimationEvent& event) {
    for (const std::string& name : Matches(event, true)) {
        AudioManager::PlayVoice(Expand(name), GetGameObject(), AudioTriggerSource::AnimationSound);
    }
}

// Music names go out as written, with neither the expander's nor the player's suffix.
void AnimationSound::PlayMusic(const std::string& eventName) {
    AudioManager::PlayMusic(eventName, GetGameObject(), AudioTriggerSource::AnimationSound);
}

void AnimationSound::StopSound(const std::string& eventName) {
    // Expands the plain name just as DoPlaySound does, so that the stop reaches the variant that
    // was played. This relies on the expander and the player flags giving the same result at both
    // moments.
    AudioManager::StopSound(Expand(eventName), GetGameObject(), kStopFade, AudioTriggerSource::AnimationSound);
}

void AnimationSound::StopVoice(const std::string& eventName) {
    AudioManager::StopVoice(eventName, kStopFade, GetGameObject(), AudioTriggerSource::AnimationSound);
}

void AnimationSound::StopMusic(const std::string&) {
    AudioManager::StopMusic(GetGameObject(), AudioTriggerSource::AnimationSound);
}

void AnimationSound::SetAnimationState(AnimationAudioState state) {
    // Setting the same state again does nothing, which keeps repeated entries into animator states
    // out of the log.
    if (state == _animationAudioState) {
        return;
    }
    _animationAudioState = state;
    Tools::SndEngineHelper::DebugToProfiler(Tools::Severity::Notification, Tools::AudioObjectType::AudioState,
                                            AudioTriggerSource::AudioState, Tools::AudioAction::SetValue,
                                            engine::EnumName(state), GetGameObject(), "");
}

// Applies the expander alone; the player suffix is left to ChangePlayModeEvent.
std::string AnimationSound::ChangeSpacialModeEvent(const std::string& name) const {
    return animationEventExpander.ExtendEventName(name);
}

std::string AnimationSound::ChangePlayModeEvent(const std::string& name) const {
    // Both flags must be set. The suffix is looked for anywhere in the name, so "Step" becomes
    // "Step_PC" while "Step_PC" stays as it is and does not get a second one.
    if (UnderPlayerControl && UseSuffixExpander && name.find(_mainPlayerModeSuffix) == std::string::npos) {
        return name + _mainPlayerModeSuffix;
    }
    return name;
}

void SndSpatialAnimationSound::PlaySound(const AnimationEvent& event) {
    for (const std::string& name : Matches(event, false)) {
        DoPlaySound(name);
    }
}

void SndSpatialAnimationSound::DoPlaySound(const std::string& eventName) {
    // An object without a spatial emitter posts on itself rather than on no object at all.
    const auto spatial = GetGameObject()->GetComponent<SpatialAudioEmitter>();
    const Handle<engine::GameObject> target = spatial ? spatial->GetGameObject() : GetGameObject();
    // Expand comes from the base class, so names get the same suffixes as in AnimationSound; only
    // the target object differs.
    AudioManager::PlaySound(Expand(eventName), target, AudioTriggerSource::AnimationSound);
}

// One valid entry in one of the lists is enough. A behaviour with empty lists is still valid if it
// only sets an audio state other than None.
bool AudioState::IsValid() const {
    return AnyValid(EnterEvents) || AnyValid(ExitEvents) || AnyValid(EnterSwitches) || AnyValid(ExitSwitches) ||
           AnyValid(EnterStates) || AnyValid(ExitStates) || m_animationAudioState != AnimationAudioState::None;
}

// Applies states first, then switches, then events, so that an event is posted when the values
// that may shape its sound are already set.
void AudioState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The component is looked up once and kept; while none is found, the search is repeated on
    // each entry.
    if (!_animationSound) {
        _animationSound = animator.GetGameObject()->GetComponent<AnimationSound>();
    }
    // The emitter is remembered because OnStateExit and OnDisable act on the same object but do
    // not take it from the animator themselves.
    _emitter = _animationSound ? Handle<engine::GameObject>(_animationSound->GetGameObject())
                               : Handle<engine::GameObject>(animator.GetGameObject());
    for (const auto& state : EnterStates) {
        if (state) {
            state->SetValue(_emitter, AudioTriggerSource::AudioState);
        }
    }
    for (const auto& entry : EnterSwitches) {
        if (entry) {
            entry->SetValue(_emitter, AudioTriggerSource::AudioState);
        }
    }
    for (const auto& event : EnterEvents) {
        if (event) {
            event->Post(_emitter, AudioTriggerSource::AudioState, false);
        }
    }
    // Comes last, so the animation sound keeps its former audio state while the entries above are
    // applied.
    if (_animationSound) {
        _animationSound->SetAnimationState(m_animationAudioState);
    }
}

void AudioState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    for (const auto& state : ExitStates) {
        if (state) {
            state->SetValue(_emitter, AudioTriggerSource::AudioState);
        }
    }
    for (const auto& entry : ExitSwitches) {
        if (entry) {
            entry->SetValue(_emitter, AudioTriggerSource::AudioState);
        }
    }
    // Must come before the exit events are posted: an event that stands in both lists would
    // otherwise be stopped right after it started.
    StopEnterEvents();
    for (const auto& event : ExitEvents) {
        if (event) {
            event->Post(_emitter, AudioTriggerSource::AudioState, false);
        }
    }
    // Without ResetStateOnExit the audio state outlives the animator state, until another
    // behaviour or a script sets a new one.
    if (ResetStateOnExit && _animationSound) {
        _animationSound->SetAnimationState(AnimationAudioState::None);
    }
}

// A behaviour can be disabled without leaving its state first; the enter events are stopped here
// as on exit, but no exit events, switches or states are applied.
void AudioState::OnDisable() {
    StopEnterEvents();
}

// Only events marked StopOnDisable are stopped, each with its own fade time. The others play on
// after the state is left.
void AudioState::StopEnterEvents() {
    for (const auto& event : EnterEvents) {
        if (event && event->StopOnDisable) {
            event->Stop(_emitter, event->FadeOutTime, AudioTriggerSource::AudioState, false);
        }
    }
}

bool AnimationAudioEvent::Equals(const AnimationAudioEvent& other) const {
    // Compares the events themselves only when both are there. Two missing events count as equal,
    // and a missing one never equals a present one.
    const bool sameEvent =
        AudioEvent && other.AudioEvent ? AudioEvent->Equals(other.AudioEvent) : !AudioEvent && !other.AudioEvent;
    return sameEvent && ClipName == other.ClipName && Frame == other.Frame;
}

// One valid event is enough; an empty list makes the component invalid.
bool LegacyAnimationSound::IsValid() const {
    return std::ranges::any_of(
        AudioEvents, [](const AnimationAudioEvent& entry) { return entry.AudioEvent && entry.AudioEvent->IsValid(); });
}

void LegacyAnimationSound::Start() {
    AudioEmitter3D::Start();
    RegisterEvents();
}

// Writes the list into the clips of the object's Animation component. Without that component
// nothing is registered, and an entry whose clip is not found is passed over while the rest go on.
void LegacyAnimationSound::RegisterEvents() {
    const auto animation = GetGameObject()->GetComponent<engine::Animation>();
    if (!animation) {
        return;
    }
    // A frame rate of 0 falls back to 30, which keeps the division below from dividing by zero.
    const float rate = static_cast<float>(FrameRate == 0 ? kDefaultFrameRate : FrameRate);
    for (const AnimationAudioEvent& entry : AudioEvents) {
        const Handle<engine::AnimationClip> clip = animation->GetClip(entry.ClipName);
        if (!clip) {
            continue;
        }
        const std::string name = entry.AudioEvent ? entry.AudioEvent->Name() : std::string();
        // The clips are shared, so another object may have added the event before. Without this
        // check every new object would add one more copy, and the sound would be started several
        // times over.
        const bool present = std::ranges::any_of(
            clip->Events(), [&](const AnimationEvent& existing) { return existing.stringParameter == name; });
        if (present) {
            continue;
        }
        AnimationEvent event;
        // Turns a frame number into a clip time: frame 45 at a rate of 30 gives 1.5.
        event.time = static_cast<float>(entry.Frame) / rate;
        event.stringParameter = name;
        // These texts must stay equal to the method names registered in Describe, as the event
        // calls its receiver by name. An action other than Play becomes "Stop".
        event.functionName = entry.Action == Orvane::Refs::AudioEventAction::Play ? "Play" : "Stop";
        clip->AddEvent(event);
    }
}

std::string LegacyAnimationSound::PlayerName(const std::string& eventName) const {
    return UnderPlayerControl ? eventName + "_PC" : eventName;
}

// The start of the name picks the channel, with case mattering: "Music_Boss" goes out as music,
// "Vo_Hello" as a voice and "Step" as a sound. Only the sound branch adds the player suffix.
void LegacyAnimationSound::Play(const std::string& eventName) {
    const Handle<engine::GameObject> own = GetGameObject();
    if (BeginsWith(eventName, "Music_")) {
        AudioManager::PlayMusic(eventName, own, AudioTriggerSource::AnimationSound);
    } else if (BeginsWith(eventName, "Vo_")) {
        AudioManager::PlayVoice(eventName, own, AudioTriggerSource::AnimationSound);
    } else {
        AudioManager::PlaySound(PlayerName(eventName), own, AudioTriggerSource::AnimationSound);
    }
}

// Tests the same prefixes in the same order as Play, so a name is stopped on the channel it was
// started on. A change to one must be made in the other. For music the name only selects the
// branch; it is not passed on.
void LegacyAnimationSound::Stop(const std::string& eventName) {
    const Handle<engine::GameObject> own = GetGameObject();
    if (BeginsWith(eventName, "Music_")) {
        AudioManager::StopMusic(own, AudioTriggerSource::AnimationSound);
    } else if (BeginsWith(eventName, "Vo_")) {
        AudioManager::StopVoice(eventName, kStopFade, own, AudioTriggerSource::AnimationSound);
    } else {
        AudioManager::StopSound(PlayerName(eventName), own, kStopFade, AudioTriggerSource::AnimationSound);
    }
}

void AnimationSound::Describe(engine::ClassBuilder<AnimationSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    BRASK_ENUM(AnimationAudioState, None, Show, Battle);
    // Only the player suffix is marked Saved. The audio state and the expander are run-time values
    // that scripts may read but not replace; the state changes through SetAnimationState.
    type.Field("_animationAudioState", &AnimationSound::_animationAudioState, Scripted | engine::ReadOnly)
        .Field("animationEventExpander", &AnimationSound::animationEventExpander, Scripted | engine::ReadOnly)
        .Field("_mainPlayerModeSuffix", &AnimationSound::_mainPlayerModeSuffix, Saved | Scripted)
        .Property("AnimationAudioState", &AnimationSound::GetAnimationState, Scripted)
        .Method("PlaySound", &AnimationSound::PlaySound, Scripted)
        .Method("DoPlaySound", &AnimationSound::DoPlaySound, Scripted)
        .Method("PlayVoice", &AnimationSound::PlayVoice, Scripted)
        .Method("PlayMusic", &AnimationSound::PlayMusic, Scripted)
        .Method("StopSound", &AnimationSound::StopSound, Scripted)
        .Method("StopVoice", &AnimationSound::StopVoice, Scripted)
        .Method("StopMusic", &AnimationSound::StopMusic, Scripted)
        .Method("SetAnimationState", &AnimationSound::SetAnimationState, Scripted)
        .Method("ChangeSpacialModeEvent", &AnimationSound::ChangeSpacialModeEvent, Scripted)
        .Method("ChangePlayModeEvent", &AnimationSound::ChangePlayModeEvent, Scripted);
}

// Nothing to add: PlaySound and DoPlaySound are virtual, so the base class's registered methods
// already reach the overrides.
void SndSpatialAnimationSound::Describe(engine::ClassBuilder<SndSpatialAnimationSound>&) {}

// The lists and flags are saved, while _emitter and _animationSound are not, since OnStateEnter
// fills them at run time.
void AudioState::Describe(engine::ClassBuilder<AudioState>& type) {
    using engine::ReadOnly;
    using engine::Saved;
    using engine::Scripted;
    type.Constructor<>()
        .Field("EnterEvents", &AudioState::EnterEvents, Saved | Scripted)
        .Field("ExitEvents", &AudioState::ExitEvents, Saved | Scripted)
        .Field("EnterSwitches", &AudioState::EnterSwitches, Saved | Scripted)
        .Field("ExitSwitches", &AudioState::ExitSwitches, Saved | Scripted)
        .Field("EnterStates", &AudioState::EnterStates, Saved | Scripted)
        .Field("ExitStates", &AudioState::ExitStates, Saved | Scripted)
        .Field("AnimationAudioState", &AudioState::m_animationAudioState, Saved | Scripted)
        .Field("ResetStateOnExit", &AudioState::ResetStateOnExit, Saved | Scripted)
        .Field("backedUp", &AudioState::backedUp, Saved)
        .Field("_emitter", &AudioState::_emitter, Scripted | ReadOnly)
        .Field("_animationSound", &AudioState::_animationSound, Scripted | ReadOnly)
        .Method("IsValid", &AudioState::IsValid, engine::Scripted);
}

void AnimationAudioEvent::Describe(engine::ClassBuilder<AnimationAudioEvent>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Constructor<>()
        .Field("ClipName", &AnimationAudioEvent::ClipName, Saved | Scripted)
        .Field("Frame", &AnimationAudioEvent::Frame, Saved | Scripted)
        .Field("Action", &AnimationAudioEvent::Action, Saved | Scripted)
        .Field("AudioEvent", &AnimationAudioEvent::AudioEvent, Saved | Scripted);
}

void LegacyAnimationSound::Describe(engine::ClassBuilder<LegacyAnimationSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    // "Play" and "Stop" are the names that RegisterEvents writes into the clips; renaming one here
    // alone would leave those events without a receiver.
    type.Field("FrameRate", &LegacyAnimationSound::FrameRate, Saved | Scripted)
        .Field("AudioEvents", &LegacyAnimationSound::AudioEvents, Saved | Scripted)
        .Method("Play", &LegacyAnimationSound::Play, Scripted)
        .Method("Stop", &LegacyAnimationSound::Stop, Scripted);
}

}  // namespace GameAudio::Components
