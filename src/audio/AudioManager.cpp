/*
 * Turns calls that name an event, state, switch or parameter into SoundEngine calls, reports their
 * outcome through SndEngineHelper, and remembers the names of the music, voice and states it set.
 * The play overloads check readiness and empty names, then meet in PostSound, PostMusic or
 * PostVoice, which post the event and log it. A caller's action travels through the engine as a
 * std::any cookie and is unpacked by PlainCallback or InfoCallback. Channel switches, volumes and
 * the language are kept in Preferences rather than in fields. The seekable player has its own
 * track, separate from PlayMusic, and numbers its posts so that a late end of a replaced track is
 * ignored.
 */
#include "audio/AudioManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "audio/AudioInitSettings.h"
#include "audio/BankManager.h"
#include "audio/EmitterManager.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/base/Text.h"
#include "engine/device/Preferences.h"

namespace GameAudio {
namespace {

using engine::Preferences;
using Orvane::SoundEngine;
using Tools::AudioAction;
using Tools::AudioObjectType;
using Tools::SndEngineHelper;
using enum Tools::Severity;
using GameObjectRef = engine::Handle<engine::GameObject>;

constexpr int kMaxFadeMs = 10000;

// Read anew on each call instead of being cached, so the handle is whatever GlobalAudioEmitter
// holds at that moment.
GameObjectRef Global() {
    return GlobalAudioEmitter::GameObject;
}

// The stricter fallback: an object that exists but is unknown to EmitterManager also ends up on
// the global emitter. Sounds, sound stops, switches and the player's seek share it, so a play and
// a later stop with the same source resolve alike as long as its registration has not changed in
// between.
GameObjectRef RegisteredOrGlobal(const GameObjectRef& object) {
    return object && EmitterManager::IsObjectRegistered(object) ? object : Global();
}

// The looser fallback, for voices and triggers: only a null handle is replaced, and registration
// is not looked up here.
GameObjectRef GivenOrGlobal(const GameObjectRef& object) {
    return object ? object : Global();
}

Orvane::GameObjectID Id(const GameObjectRef& object) {
    return SndEngineHelper::IdOf(object);
}

/// Whole milliseconds of a fade in seconds, from 0 to 10 s.
int FadeMs(float seconds) {
    // Clamping in float before the cast keeps a huge value from overflowing int, and a negative
    // fade becomes an immediate 0. For example 0.2 s gives 200, 1.5 s gives 1500, -1 s gives 0 and
    // 12 s gives 10000.
    const float ms = std::clamp(seconds * 1000.0f, 0.0f, static_cast<float>(kMaxFadeMs));
    return static_cast<int>(ms);
}

// Adds instead of or-ing, so the result is a valid mask only when the entries are distinct bits:
// {1, 4} gives 5, the same as 1 | 4. An empty list gives 0, which asks for no callbacks.
uint32_t SumOf(const std::vector<uint32_t>& flags) {
    uint32_t sum = 0;
    for (const uint32_t flag : flags) {
        sum += flag;
    }
    return sum;
}

/// Splits "Group/Value" at every slash; exactly two pieces, trimmed, or none.
std::optional<std::pair<std::string, std::string>> SplitPair(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        // The last piece runs to the end of the text, so a trailing slash still yields an empty
        // final piece: "A/" gives "A" and "".
        pieces.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // "Group/Value" passes with two pieces, while "Group" has one and "A/B/C" has three, and both
    // are refused. Empty pieces do pass: "/B" gives an empty group, which the two-name SetState
    // and SetSwitch then drop without a log line.
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    return std::pair{std::string(engine::Text::Trim(pieces[0])), std::string(engine::Text::Trim(pieces[1]))};
}

void Log(Tools::Severity severity, AudioObjectType type, Tools::AudioTriggerSource trigger, AudioAction action,
         std::string_view name, const GameObjectRef& object, std::string_view message = {}) {
    SndEngineHelper::DebugToProfiler(severity, type, trigger, action, name, object, message);
}

// Success is logged without a message; a failure carries the engine's name for the result code, so
// the log shows why the call was refused.
void LogResult(Orvane::Result result, AudioObjectType type, Tools::AudioTriggerSource trigger, AudioAction action,
               std::string_view name, const GameObjectRef& object) {
    if (result == Orvane::Result::Success) {
        Log(Notification, type, trigger, action, name, object);
    } else {
        Log(Error, type, trigger, action, name, object, Orvane::ResultName(result));
    }
}

}  // namespace

// The gate that public calls test before they touch the engine. It reads a flag kept by the
// start-up settings, so nothing has to be told here when start-up completes.
bool AudioManager::IsReady() {
    return AudioInitSettings::Initialized;
}

// Drops the playing id, so an event name the engine does not know goes unreported here. Used for
// the fixed control events such as "Music_Stop" and "Voice_Off".
void AudioManager::PostOnGlobal(std::string_view eventName) {
    SoundEngine::PostEvent(eventName, Id(Global()));
}

// Shared end of the PlaySound overloads and of SeekAndPlay. It does not test readiness or an empty
// name, so each caller must do that first. The object that plays and the one that is logged are
// separate: a null or unregistered source plays on the global emitter, while the log still shows
// what the caller passed.
Orvane::PlayingID AudioManager::PostSound(const std::string& eventName, GameObjectRef soundSource, uint32_t flags,
                                          Orvane::EventCallback callback, std::any cookie, Trigger trigger,
                                          GameObjectRef logObject) {
    const Orvane::PlayingID id =
        SoundEngine::PostEvent(eventName, Id(RegisteredOrGlobal(soundSource)), flags, callback, std::move(cookie));
    // A playing id of 0 is how the engine reports that nothing was started.
    if (id == 0) {
        Log(Error, AudioObjectType::SFX, trigger, AudioAction::PostEvent, eventName, logObject,
            "Sound Event not found");
    } else {
        Log(Notification, AudioObjectType::SFX, trigger, AudioAction::PostEvent, eventName, logObject);
    }
    return id;
}

void AudioManager::PlaySound(const std::string& eventName, GameObjectRef soundSource, Trigger trigger) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    PostSound(eventName, soundSource, 0, nullptr, {}, trigger, soundSource);
}

void AudioManager::PlaySound(const std::string& eventName, uint32_t callbackType, engine::Action<> callbackAction,
                             GameObjectRef soundSource) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    // The action is moved into the std::any as an engine::Action<>, the exact type PlainCallback
    // looks for; callbackType decides which engine notifications will run it.
    PostSound(eventName, soundSource, callbackType, &PlainCallback, std::move(callbackAction), Trigger::Code,
              soundSource);
}

void AudioManager::PlaySound(const std::string& eventName, const std::vector<uint32_t>& callbackTypes,
                             InfoAction callbackAction, GameObjectRef soundSource) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    // InfoAction must be paired with InfoCallback: with PlainCallback the any_cast would find
    // another type and the action would silently never run.
    PostSound(eventName, soundSource, SumOf(callbackTypes), &InfoCallback, std::move(callbackAction), Trigger::Code,
              soundSource);
}

void AudioManager::StopSound(const std::string& eventName, GameObjectRef soundSource, float fadeOutTime,
                             Trigger trigger) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    // The stop is addressed by event name and object, not by playing id, so the caller needs no id
    // but must name the source the sound was played on.
    const Orvane::Result result = SoundEngine::ExecuteActionOnEvent(
        eventName, Orvane::ActionOnEvent::Stop, Id(RegisteredOrGlobal(soundSource)), FadeMs(fadeOutTime));
    LogResult(result, AudioObjectType::SFX, trigger, AudioAction::StopEvent, eventName, soundSource);
}

// Music is posted on the global emitter whatever object asked for it; logObject serves the log
// alone. Callers check readiness, the name and whether the track is already current.
Orvane::PlayingID AudioManager::PostMusic(const std::string& eventName, uint32_t flags, Orvane::EventCallback callback,
                                          std::any cookie, GameObjectRef logObject, Trigger trigger) {
    const Orvane::PlayingID id = SoundEngine::PostEvent(eventName, Id(Global()), flags, callback, std::move(cookie));
    if (id == 0) {
        Log(Error, AudioObjectType::Music, trigger, AudioAction::PostEvent, eventName, logObject,
            "Music Event not found");
        return 0;
    }
    // Reached only after a successful post, so a missing event leaves both names as they were. The
    // old name must be saved before it is overwritten: with A current, playing B gives last A and
    // current B.
    _lastPlayedMusic = _currentPlayingMusic;
    _currentPlayingMusic = eventName;
    Log(Notification, AudioObjectType::Music, trigger, AudioAction::PostEvent, eventName, logObject);
    return id;
}

void AudioManager::PlayMusic(const std::string& eventName, GameObjectRef triggerFrom, Trigger trigger) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    // Posting the current track again would start it a second time and make it its own
    // predecessor, losing the track that PlayLastMusic should return to. StopMusic clears the
    // name, so a stopped track can be played again.
    if (eventName == _currentPlayingMusic) {
        Log(Warning, AudioObjectType::Music, trigger, AudioAction::PostEvent, eventName, triggerFrom,
            "Music already playing");
        return;
    }
    PostMusic(eventName, 0, nullptr, {}, triggerFrom, trigger);
}

void AudioManager::PlayMusic(const std::string& eventName, uint32_t callbackType, engine::Action<> callbackAction) {
    // Here a repeat of the current track is dropped without the warning the plain overload logs,
    // and the action is not attached to the playback already under way.
    if (!IsReady() || eventName.empty() || eventName == _currentPlayingMusic) {
        return;
    }
    PostMusic(eventName, callbackType, &PlainCallback, std::move(callbackAction), {}, Trigger::Code);
}

void AudioManager::PlayMusic(const std::string& eventName, const std::vector<uint32_t>& callbackTypes,
                             InfoAction callbackAction) {
    if (!IsReady() || eventName.empty() || eventName == _currentPlayingMusic) {
        return;
    }
    PostMusic(eventName, SumOf(callbackTypes), &InfoCallback, std::move(callbackAction), {}, Trigger::Code);
}

void AudioManager::PlayLastMusic(GameObjectRef source, Trigger trigger) {
    // A copy: playing it replaces the last music.
    const std::string last = _lastPlayedMusic;
    // An empty name, as before a second track has been played, is dropped by PlayMusic. Repeated
    // calls alternate: with last A and current B, one call leaves last B and current A, and the
    // next goes back to B.
    PlayMusic(last, source, trigger);
}

void AudioManager::StopMusic(GameObjectRef source, Trigger trigger) {
    if (!IsReady()) {
        return;
    }
    PostOnGlobal("Music_Stop");
    // The name is saved before it is cleared, so PlayLastMusic can restart the stopped track, and
    // PlayMusic no longer takes it for the current one.
    _lastPlayedMusic = _currentPlayingMusic;
    _currentPlayingMusic.clear();
    Log(Notification, AudioObjectType::Music, trigger, AudioAction::StopEvent, "Global Music Stop", source);
}

// Shared end of the PlayVoice overloads. The target must already be resolved, because its id is
// taken without a fallback, and readiness must have been checked.
void AudioManager::PostVoice(const std::string& eventName, GameObjectRef target, uint32_t flags,
                             Orvane::EventCallback callback, std::any cookie, GameObjectRef logObject,
                             Trigger trigger) {
    const Orvane::PlayingID id = SoundEngine::PostEvent(eventName, Id(target), flags, callback, std::move(cookie));
    if (id == 0) {
        Log(Error, AudioObjectType::Voice, trigger, AudioAction::PostEvent, eventName, logObject,
            "Voice Event not found");
        return;
    }
    // Remembered only after a successful post, so that VoiceAction can act on the latest voice
    // when it is given no name. A failed post keeps the earlier name.
    _currentPlayingVoice = eventName;
    Log(Notification, AudioObjectType::Voice, trigger, AudioAction::PostEvent, eventName, logObject);
}

void AudioManager::PlayVoice(const std::string& eventName, GameObjectRef triggerFrom, Trigger trigger) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    // triggerFrom has two roles: it is the emitter when not null, and it is logged as passed, so a
    // null stays visible as null in the log.
    PostVoice(eventName, GivenOrGlobal(triggerFrom), 0, nullptr, {}, triggerFrom, trigger);
}

void AudioManager::PlayVoice(const std::string& eventName, uint32_t callbackType, engine::Action<> callbackAction,
                             GameObjectRef triggerFrom) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    PostVoice(eventName, GivenOrGlobal(triggerFrom), callbackType, &PlainCallback, std::move(callbackAction), {},
              Trigger::Code);
}

void AudioManager::PlayVoice(const std::string& eventName, const std::vector<uint32_t>& callbackTypes,
                             InfoAction callbackAction) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    PostVoice(eventName, Global(), SumOf(callbackTypes), &InfoCallback, std::move(callbackAction), {}, Trigger::Code);
}

// Common path of pause, resume and stop, which differ only in the engine action and the action
// logged. An empty eventName is meaningful here, unlike in the play calls, so it is not rejected
// along with the readiness check.
void AudioManager::VoiceAction(const std::string& eventName, Orvane::ActionOnEvent action, float fade,
                               AudioAction logAction, GameObjectRef logObject, Trigger trigger) {
    if (!IsReady()) {
        return;
    }
    // Taken as a copy, so the name stays fixed for both the engine call and the log line after it.
    const std::string name = eventName.empty() ? _currentPlayingVoice : eventName;
    // Still empty when the caller gave no name and no voice has been posted successfully; without
    // this check the engine would be asked to act on an empty event name.
    if (name.empty()) {
        Log(Warning, AudioObjectType::Voice, trigger, logAction, name, logObject, "No Voice is playing");
        return;
    }
    const Orvane::Result result = SoundEngine::ExecuteActionOnEvent(name, action, Id(Global()), FadeMs(fade));
    LogResult(result, AudioObjectType::Voice, trigger, logAction, name, logObject);
}

void AudioManager::PauseVoice(const std::string& eventName, float fadeOutTime) {
    VoiceAction(eventName, Orvane::ActionOnEvent::Pause, fadeOutTime, AudioAction::Pause, {}, Trigger::Code);
}

void AudioManager::ResumeVoice(const std::string& eventName, float fadeInTime) {
    VoiceAction(eventName, Orvane::ActionOnEvent::Resume, fadeInTime, AudioAction::Resume, {}, Trigger::Code);
}

void AudioManager::StopVoice(const std::string& eventName, float fadeInTime, GameObjectRef triggerFrom,
                             Trigger trigger) {
    VoiceAction(eventName, Orvane::ActionOnEvent::Stop, fadeInTime, AudioAction::StopEvent, triggerFrom, trigger);
}

void AudioManager::SetState(const std::string& stateGroup, const std::string& state, GameObjectRef source,
                            Trigger trigger) {
    if (!IsReady() || stateGroup.empty() || state.empty()) {
        return;
    }
    const Orvane::Result result = SoundEngine::SetState(stateGroup, state);
    const std::string name = stateGroup + " / " + state;
    // The maps are updated only after the engine accepts the state, so a refused group or state
    // leaves GetState and ResetLastState answering as before.
    if (result != Orvane::Result::Success) {
        Log(Error, AudioObjectType::State, trigger, AudioAction::SetValue, name, source);
        return;
    }
    if (!_currentStates.contains(stateGroup)) {
        // The first state of a group has no predecessor, so "None" is noted as the one to return
        // to: after a single SetState("G", "A"), ResetLastState("G") sets "None".
        _lastStates[stateGroup] = "None";
    } else if (state != _lastStates[stateGroup]) {
        _lastStates[stateGroup] = _currentStates[stateGroup];
    }
    _currentStates[stateGroup] = state;
    Log(Notification, AudioObjectType::State, trigger, AudioAction::SetValue, name, source);
}

void AudioManager::SetState(const std::string& stateInfo, GameObjectRef source, Trigger trigger) {
    if (!IsReady() || stateInfo.empty()) {
        return;
    }
    const auto pair = SplitPair(stateInfo);
    if (!pair) {
        Log(Error, AudioObjectType::State, trigger, AudioAction::SetValue, stateInfo, source, "Invalid State format");
        return;
    }
    // Passes the trimmed names on to the two-name overload, which does the engine call, the
    // tracking and the logging, so both forms behave alike from here.
    SetState(pair->first, pair->second, source, trigger);
}

void AudioManager::ResetLastState(const std::string& stateGroup, GameObjectRef source, Trigger trigger) {
    const auto last = _lastStates.find(stateGroup);
    // A group never set through SetState goes to "None". The conditional yields a temporary
    // string, so SetState may rewrite _lastStates without changing the argument it is still using.
    // Readiness and an empty group are checked there too.
    SetState(stateGroup, last == _lastStates.end() ? std::string("None") : last->second, source, trigger);
}

// Answers from the tracked map, not from the engine, so a state changed by other means is not
// seen. An empty result means the group was never set successfully through SetState.
std::string AudioManager::GetState(const std::string& stateGroup) {
    const auto found = _currentStates.find(stateGroup);
    if (found == _currentStates.end()) {
        Log(Warning, AudioObjectType::State, Trigger::Code, AudioAction::GetValue, stateGroup, {},
            "State Group not initialized");
        return {};
    }
    Log(Notification, AudioObjectType::State, Trigger::Code, AudioAction::GetValue, stateGroup + " / " + found->second,
        {});
    return found->second;
}

// Asks the engine instead of the tracked map, so it also sees states set outside this class. The
// engine reports a state as an id, so the wanted name is turned into an id to compare.
bool AudioManager::IsStateAt(const std::string& stateGroup, const std::string& state) {
    Orvane::UniqueID current = 0;
    SoundEngine::GetState(stateGroup, current);
    return current == SoundEngine::GetIDFromString(state);
}

void AudioManager::SetSwitch(const std::string& switchInfo, GameObjectRef emitter) {
    if (!IsReady() || switchInfo.empty()) {
        return;
    }
    const auto pair = SplitPair(switchInfo);
    // Unlike an empty string, which is dropped quietly, a malformed one such as "Surface" or
    // "A/B/C" is logged as an error, since it points to a mistake in the data or script.
    if (!pair) {
        Log(Error, AudioObjectType::Switch, Trigger::Code, AudioAction::SetValue, switchInfo, emitter,
            "Invalid Switch format");
        return;
    }
    SetSwitch(pair->first, pair->second, emitter, Trigger::Code);
}

void AudioManager::SetSwitch(const std::string& switchGroup, const std::string& switchName, GameObjectRef emitter,
                             Trigger trigger) {
    if (!IsReady() || switchGroup.empty() || switchName.empty()) {
        return;
    }
    // Switches belong to one object, so the value affects what plays on the resolved emitter, not
    // every emitter in the scene.
    const Orvane::Result result = SoundEngine::SetSwitch(switchGroup, switchName, Id(RegisteredOrGlobal(emitter)));
    LogResult(result, AudioObjectType::Switch, trigger, AudioAction::SetValue, switchGroup + " / " + switchName,
              emitter);
}

void AudioManager::SetRTPCValue(const std::string& parameterName, float value, GameObjectRef emitter, Trigger trigger) {
    if (!IsReady() || parameterName.empty()) {
        return;
    }
    // Differs from the other calls: without a registered emitter the value goes to
    // kInvalidGameObject, not to the global emitter, so it is not tied to that one object.
    // Replacing this with RegisteredOrGlobal would change its scope.
    const bool onObject = emitter && EmitterManager::IsObjectRegistered(emitter);
    const Orvane::Result result =
        SoundEngine::SetRTPCValue(parameterName, value, onObject ? Id(emitter) : Orvane::kInvalidGameObject);
    if (result == Orvane::Result::Success) {
        Log(Notification, AudioObjectType::RTPC, trigger, AudioAction::SetValue, parameterName, emitter,
            fmt::format("Set to {:.3f}", value));
    } else {
        Log(Error, AudioObjectType::RTPC, trigger, AudioAction::SetValue, parameterName, emitter,
            Orvane::ResultName(result));
    }
}

void AudioManager::PostTrigger(const std::string& triggerName, GameObjectRef emitter, Trigger trigger) {
    if (!IsReady() || triggerName.empty()) {
        return;
    }
    // The result logged is that of the post to the engine; the emitter is logged as the caller
    // gave it, even where the global one was used.
    const Orvane::Result result = SoundEngine::PostTrigger(triggerName, Id(GivenOrGlobal(emitter)));
    LogResult(result, AudioObjectType::Trigger, trigger, AudioAction::SetValue, triggerName, emitter);
}

void AudioManager::LoadBank(const std::string& bankName, engine::Action<> loadFinishedCallback, GameObjectRef source,
                            Trigger trigger) {
    if (!IsReady() || bankName.empty()) {
        return;
    }
    // BankManager takes over the callback and the source for its own reporting. When the check
    // above ends the call, the callback is dropped without being run, so a caller must not wait
    // for it before start-up has completed.
    BankManager::LoadBank(bankName, std::move(loadFinishedCallback), source, trigger);
}

void AudioManager::UnloadBank(const std::string& bankName, bool useCounter, engine::Action<> unloadFinishedCallback,
                              GameObjectRef source, Trigger trigger) {
    if (!IsReady() || bankName.empty()) {
        return;
    }
    // useCounter is handed on unchanged; as with LoadBank, an ignored call never runs its
    // callback.
    BankManager::UnloadBank(bankName, useCounter, std::move(unloadFinishedCallback), source, trigger);
}

// Only the handle changes. A track already playing stays on the old object, while later player
// calls, including the stop, address the new one, so change the object while the player is
// stopped.
void AudioManager::RegistMusicPlayer(GameObjectRef gameobj) {
    GlobalMusicPlayerGameObj = gameobj;
}

void AudioManager::UnRegistMusicPlayer() {
    GlobalMusicPlayerGameObj = {};
}

// Replaces whatever the player is playing, posts the new event with an end notification, then
// seeks in it. The order matters: the old track is stopped while CurrentMusic still holds its
// name, and the seek needs a playing event to act on.
void AudioManager::SeekAndPlay(const std::string& eventName, int in_pos, engine::Action<> callback) {
    if (!IsReady() || eventName.empty()) {
        return;
    }
    // Must come before the post: stops go by event name, so replaying the same event and stopping
    // afterwards would cut off the new playback as well. A track that ended by itself has
    // isPlaying false and needs no stop.
    if (!CurrentMusic.empty() && isPlaying) {
        StopMusicPlayer();
    }
    CallBack = std::move(callback);
    // Only the end of this post may end the player: the music it replaces ends later, after its fade.
    const uint32_t post = ++s_musicPlayerPost;
    // Wrapped in an engine::Action<> on purpose: PlainCallback unpacks exactly that type, and a
    // bare lambda in the cookie would never run.
    const engine::Action<> onEnd([post] {
        // Say A is post 1 and B is post 2. When A's 1500 ms fade ends, 1 is compared with 2 and
        // nothing happens; when B ends, 2 equals 2 and the player ends.
        if (post == s_musicPlayerPost) {
            MusicEndCallBack();
        }
    });
    const Orvane::PlayingID id = PostSound(eventName, GlobalMusicPlayerGameObj, Orvane::EndOfEvent, &PlainCallback,
                                           onEnd, Trigger::Code, GlobalMusicPlayerGameObj);
    CurrentMusic = eventName;
    isPlaying = id != 0;
    if (id == 0) {
        // Moves the number on, so the failed post can no longer match it and end the player.
        ++s_musicPlayerPost;
    }
    const Orvane::Result result =
        SoundEngine::SeekOnEvent(eventName, Id(RegisteredOrGlobal(GlobalMusicPlayerGameObj)), in_pos);
    LogResult(result, AudioObjectType::Music, Trigger::Code, AudioAction::PostEvent, eventName,
              GlobalMusicPlayerGameObj);
}

void AudioManager::StopMusicPlayer() {
    if (CurrentMusic.empty()) {
        return;
    }
    // The 1.5 s fade becomes 1500 ms, so the track sounds on after this returns. The post number
    // stays as it is: unless SeekAndPlay runs in the meantime, the end reported after the fade
    // still matches and runs CallBack.
    StopSound(CurrentMusic, GlobalMusicPlayerGameObj, 1.5f, Trigger::Code);
    CurrentMusic.clear();
    isPlaying = false;
}

void AudioManager::MusicEndCallBack() {
    // Cleared before the action runs, so an action that calls SeekAndPlay to chain the next track
    // does not first try to stop the one that has just ended.
    isPlaying = false;
    if (CallBack) {
        CallBack();
    }
}

// Does not write the preferences, so the player's own channel choices survive a mute and
// UnmuteAudio can rebuild them.
void AudioManager::MuteAudio() {
    if (!IsReady()) {
        return;
    }
    // A channel the user has switched off already had its off event posted by SetChannel, so only
    // the enabled ones need it here.
    for (const auto [enabled, name] :
         {std::pair{GetSoundEnabled(), "Sound_Off"}, std::pair{GetVoiceEnabled(), "Voice_Off"},
          std::pair{GetMusicEnabled(), "Music_Off"}}) {
        if (enabled) {
            PostOnGlobal(name);
        }
    }
}

void AudioManager::UnmuteAudio() {
    if (!IsReady()) {
        return;
    }
    // Must skip disabled channels, or leaving a global mute would switch on one the user had
    // turned off. With voice disabled, only "Sound_On" and "Music_On" are posted.
    for (const auto [enabled, name] :
         {std::pair{GetSoundEnabled(), "Sound_On"}, std::pair{GetVoiceEnabled(), "Voice_On"},
          std::pair{GetMusicEnabled(), "Music_On"}}) {
        if (enabled) {
            PostOnGlobal(name);
        }
    }
}

// Suspends the whole engine, unlike MuteAudio, which posts events and leaves it running. Pair it
// with ResumeAudio.
void AudioManager::PauseAudio() {
    if (IsReady()) {
        SoundEngine::Suspend();
    }
}

void AudioManager::ResumeAudio() {
    if (IsReady()) {
        SoundEngine::WakeupFromSuspend();
    }
}

// Only signals the start through an event; what other sounds do during the voice is decided by
// that event in the sound project. EndVoicePlay sends the counterpart.
void AudioManager::StartVoicePlay() {
    if (IsReady()) {
        PostOnGlobal("Voice_Play_Start");
    }
}

void AudioManager::EndVoicePlay() {
    if (IsReady()) {
        PostOnGlobal("Voice_Play_End");
    }
}

// Goes through the engine's background music mute instead of "Music_Off", so neither the music
// preference nor the tracked music name changes. EndCustomMusic lifts it.
void AudioManager::StartCustomMusic() {
    if (IsReady()) {
        SoundEngine::MuteBackgroundMusic(true);
    }
}

void AudioManager::EndCustomMusic() {
    if (IsReady()) {
        SoundEngine::MuteBackgroundMusic(false);
    }
}

// A missing key counts as enabled, and any stored value other than 1 as disabled; the other two
// channels follow the same rule.
bool AudioManager::GetSoundEnabled() {
    return Preferences::GetInt("AUDIO_SOUND", 1) == 1;
}
bool AudioManager::GetVoiceEnabled() {
    return Preferences::GetInt("AUDIO_VOICE", 1) == 1;
}
bool AudioManager::GetMusicEnabled() {
    return Preferences::GetInt("AUDIO_MUSIC", 1) == 1;
}

void AudioManager::SetChannel(std::string_view key, bool enabled, std::string_view on, std::string_view off,
                              AudioObjectType type) {
    // Stops a repeated call from posting the event again and from logging a change that did not
    // happen. On a fresh install the key reads as 1, so enabling does nothing, while disabling
    // posts the off event and stores 0.
    if (enabled == (Preferences::GetInt(key, 1) == 1)) {
        return;
    }
    PostOnGlobal(enabled ? on : off);
    Preferences::SetInt(key, enabled ? 1 : 0);
    Log(Notification, type, Trigger::Code, enabled ? AudioAction::Activate : AudioAction::Deactivate,
        enabled ? on : off, {});
}

void AudioManager::SetSoundEnabled(bool enabled) {
    SetChannel("AUDIO_SOUND", enabled, "Sound_On", "Sound_Off", AudioObjectType::SFX);
}

void AudioManager::SetVoiceEnabled(bool enabled) {
    if (IsReady()) {
        SetChannel("AUDIO_VOICE", enabled, "Voice_On", "Voice_Off", AudioObjectType::Voice);
    }
}

void AudioManager::SetMusicEnabled(bool enabled) {
    if (IsReady()) {
        SetChannel("AUDIO_MUSIC", enabled, "Music_On", "Music_Off", AudioObjectType::Music);
    }
}

// 100 is returned until a volume has been saved; reading it does not send it to the engine.
float AudioManager::GetSoundVolume() {
    return Preferences::GetFloat("SOUND_VOLUME", 100);
}
float AudioManager::GetVoiceVolume() {
    return Preferences::GetFloat("VOICE_VOLUME", 100);
}
float AudioManager::GetMusicVolume() {
    return Preferences::GetFloat("MUSIC_VOLUME", 100);
}

// Writes both the engine parameter and the preference, or neither before start-up, so the two do
// not drift apart. The volume is passed on as given, without a clamp.
void AudioManager::SetVolume(std::string_view key, std::string_view parameter, float volume) {
    if (!IsReady()) {
        return;
    }
    SoundEngine::SetRTPCValue(parameter, volume);
    Preferences::SetFloat(key, volume);
}

void AudioManager::SetSoundVolume(float volume) {
    SetVolume("SOUND_VOLUME", "Sound_Volume", volume);
}
void AudioManager::SetVoiceVolume(float volume) {
    SetVolume("VOICE_VOLUME", "Voice_Volume", volume);
}
void AudioManager::SetMusicVolume(float volume) {
    SetVolume("MUSIC_VOLUME", "Music_Volume", volume);
}

// The stored number is cast without a range check; Chinese is the value for a missing key.
Languages AudioManager::GetVoiceLanguage() {
    return static_cast<Languages>(Preferences::GetInt("VOICE_LANGUAGE", static_cast<int>(Languages::Chinese)));
}

// The name doubles as the engine's language name, so it must match what the engine expects. Every
// value other than English maps to "Chinese", so a new language needs its own case.
std::string AudioManager::LanguageName(Languages language) {
    return language == Languages::English ? "English" : "Chinese";
}

void AudioManager::SetVoiceLanguage(Languages language) {
    // Choosing the current language again would refresh the voice banks for nothing.
    if (!IsReady() || language == GetVoiceLanguage()) {
        return;
    }
    Preferences::SetInt("VOICE_LANGUAGE", static_cast<int>(language));
    SoundEngine::SetCurrentLanguage(LanguageName(language));
    Log(Notification, AudioObjectType::Language, Trigger::Code, AudioAction::SetValue, LanguageName(language), {});
    // Comes last, so that the engine already has the new language when the voice banks are
    // refreshed; earlier, they would be refreshed under the old one.
    BankManager::RefreshVoiceBanks();
}

void AudioManager::PlainCallback(Orvane::CallbackType, const Orvane::CallbackInfo&, const std::any& cookie) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing into the
    // engine, and the second test skips an empty action, so a post without an action is harmless.
    if (const auto* action = std::any_cast<engine::Action<>>(&cookie); action && *action) {
        (*action)();
    }
}

void AudioManager::InfoCallback(Orvane::CallbackType type, const Orvane::CallbackInfo& info, const std::any& cookie) {
    // The stored type must be exactly InfoAction. The callback type is passed as its number, the
    // same form in which callers give their flags.
    if (const auto* action = std::any_cast<InfoAction>(&cookie); action && *action) {
        (*action)(static_cast<uint32_t>(type), info);
    }
}

void AudioManager::Describe(engine::ClassBuilder<AudioManager>& type) {
    using engine::Overload;
    using engine::Scripted;
    using Ref = GameObjectRef;
    using S = const std::string&;
    using Flags = const std::vector<uint32_t>&;
    // Overload picks one function by its exact parameter list, so a changed signature must be
    // changed here too. Each Defaults belongs to the Method before it and fills its last
    // parameters. These values repeat the header's by hand, except that the emitter of the
    // two-name SetSwitch has a default only here. Names are strings: renaming a C++ member does
    // not rename what scripts see.
    type.Method("PlaySound", Overload<S, Ref, Trigger>(&PlaySound), Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("PlaySound", Overload<S, uint32_t, engine::Action<>, Ref>(&PlaySound), Scripted)
        .Method("PlaySound", Overload<S, Flags, InfoAction, Ref>(&PlaySound), Scripted)
        .Method("StopSound", &StopSound, Scripted)
        .Defaults({nullptr, 0.2f, Trigger::Code})
        .Method("PlayMusic", Overload<S, Ref, Trigger>(&PlayMusic), Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("PlayMusic", Overload<S, uint32_t, engine::Action<>>(&PlayMusic), Scripted)
        .Method("PlayMusic", Overload<S, Flags, InfoAction>(&PlayMusic), Scripted)
        .Method("PlayLastMusic", &PlayLastMusic, Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("StopMusic", &StopMusic, Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("PlayVoice", Overload<S, Ref, Trigger>(&PlayVoice), Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("PlayVoice", Overload<S, uint32_t, engine::Action<>, Ref>(&PlayVoice), Scripted)
        .Defaults({nullptr})
        .Method("PlayVoice", Overload<S, Flags, InfoAction>(&PlayVoice), Scripted)
        .Method("PauseVoice", &PauseVoice, Scripted)
        .Defaults({0.2f})
        .Method("ResumeVoice", &ResumeVoice, Scripted)
        .Defaults({0.2f})
        .Method("StopVoice", &StopVoice, Scripted)
        .Defaults({0.2f, nullptr, Trigger::Code})
        .Method("SetState", Overload<S, S, Ref, Trigger>(&SetState), Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("SetState", Overload<S, Ref, Trigger>(&SetState), Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("ResetLastState", &ResetLastState, Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("GetState", &GetState, Scripted)
        .Method("IsStateAt", &IsStateAt, Scripted)
        .Method("SetSwitch", Overload<S, Ref>(&SetSwitch), Scripted)
        .Defaults({nullptr})
        .Method("SetSwitch", Overload<S, S, Ref, Trigger>(&SetSwitch), Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("SetRTPCValue", &SetRTPCValue, Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("PostTrigger", &PostTrigger, Scripted)
        .Defaults({nullptr, Trigger::Code})
        .Method("LoadBank", &LoadBank, Scripted)
        .Defaults({nullptr, nullptr, Trigger::Code})
        .Method("UnloadBank", &UnloadBank, Scripted)
        .Defaults({true, nullptr, nullptr, Trigger::Code})
        .Method("RegistMusicPlayer", &RegistMusicPlayer, Scripted)
        .Method("UnRegistMusicPlayer", &UnRegistMusicPlayer, Scripted)
        .Method("SeekAndPlay", &SeekAndPlay, Scripted)
        .Defaults({0, nullptr})
        .Method("StopMusicPlayer", &StopMusicPlayer, Scripted)
        .Method("MusicEndCallBack", &MusicEndCallBack, Scripted)
        .Method("MuteAudio", &MuteAudio, Scripted)
        .Method("UnmuteAudio", &UnmuteAudio, Scripted)
        .Method("PauseAudio", &PauseAudio, Scripted)
        .Method("ResumeAudio", &ResumeAudio, Scripted)
        .Method("StartVoicePlay", &StartVoicePlay, Scripted)
        .Method("EndVoicePlay", &EndVoicePlay, Scripted)
        .Method("StartCustomMusic", &StartCustomMusic, Scripted)
        .Method("EndCustomMusic", &EndCustomMusic, Scripted)
        .Property("SoundEnabled", &GetSoundEnabled, &SetSoundEnabled, Scripted)
        .Property("VoiceEnabled", &GetVoiceEnabled, &SetVoiceEnabled, Scripted)
        .Property("MusicEnabled", &GetMusicEnabled, &SetMusicEnabled, Scripted)
        .Property("SoundVolume", &GetSoundVolume, &SetSoundVolume, Scripted)
        .Property("VoiceVolume", &GetVoiceVolume, &SetVoiceVolume, Scripted)
        .Property("MusicVolume", &GetMusicVolume, &SetMusicVolume, Scripted)
        .Property("VoiceLanguage", &GetVoiceLanguage, &SetVoiceLanguage, Scripted)
        .Field("DisableOrvane", &DisableOrvane, Scripted)
        .Field("_lastPlayedMusic", &_lastPlayedMusic, Scripted)
        .Field("_currentPlayingMusic", &_currentPlayingMusic, Scripted)
        .Field("_currentPlayingVoice", &_currentPlayingVoice, Scripted)
        .Field("_currentStates", &_currentStates, Scripted)
        .Field("_lastStates", &_lastStates, Scripted)
        .Field("GlobalMusicPlayerGameObj", &GlobalMusicPlayerGameObj, Scripted)
        .Field("CurrentMusic", &CurrentMusic, Scripted)
        .Field("CallBack", &CallBack, Scripted)
        .Field("isPlaying", &isPlaying, Scripted);
}

}  // namespace GameAudio
