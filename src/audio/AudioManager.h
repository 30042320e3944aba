/*
 * Declares a class with only static members: callers and scripts reach the audio system without an
 * instance, and all of them share one set of music, voice, state and player fields. The public
 * calls fall into families that funnel into a few private helpers, which post to the engine and
 * log. Overloads differ in how the caller is told of progress: not at all, by a plain action, or
 * by an action that receives the callback details. The tracked names change through successful
 * play, stop and state calls, so code that goes straight to the engine leaves them behind.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "engine/base/OrderedMap.h"

#include "audio/AudioTypes.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/scene/GameObject.h"

namespace GameAudio {

/// The one door through which the client plays sound: sounds, the music track, voice lines, the seekable music
/// player, states, switches, game parameters, triggers, banks, global mute and pause, the channel switches and
/// volumes, and the voice language. Every call is ignored until audio start-up has completed, and reports its outcome
/// as an audio log line, never as an error. Main thread only; the state lives until the process ends.
class AudioManager {
    BRASK_CLASS(AudioManager)

public:
    using Trigger = Tools::AudioTriggerSource;
    using InfoAction = engine::Action<uint32_t, Orvane::CallbackInfo>;
    using GameObjectRef = engine::Handle<engine::GameObject>;

    static void PlaySound(const std::string& eventName, GameObjectRef soundSource = {},
                          Trigger trigger = Trigger::Code);
    // callbackType is a bit mask of engine callback types. The source has no default here; pass an
    // empty handle to play on the global emitter.
    static void PlaySound(const std::string& eventName, uint32_t callbackType, engine::Action<> callbackAction,
                          GameObjectRef soundSource);
    // List each callback type once, since the values are added together to form the mask.
    static void PlaySound(const std::string& eventName, const std::vector<uint32_t>& callbackTypes,
                          InfoAction callbackAction, GameObjectRef soundSource);
    // Name the source that was given to PlaySound. The fade is in seconds and is cut to the range
    // from 0 to 10.
    static void StopSound(const std::string& eventName, GameObjectRef soundSource = {}, float fadeOutTime = 0.2f,
                          Trigger trigger = Trigger::Code);

    static void PlayMusic(const std::string& eventName, GameObjectRef triggerFrom = {},
                          Trigger trigger = Trigger::Code);
    // Takes no trigger object, so its log lines show no source.
    static void PlayMusic(const std::string& eventName, uint32_t callbackType, engine::Action<> callbackAction);
    static void PlayMusic(const std::string& eventName, const std::vector<uint32_t>& callbackTypes,
                          InfoAction callbackAction);
    // Swaps back to the previous track; calling it again returns to the one just left.
    static void PlayLastMusic(GameObjectRef source = {}, Trigger trigger = Trigger::Code);
    static void StopMusic(GameObjectRef source = {}, Trigger trigger = Trigger::Code);

    // The voice plays on triggerFrom itself when it is given, and on the global emitter otherwise.
    static void PlayVoice(const std::string& eventName, GameObjectRef triggerFrom = {},
                          Trigger trigger = Trigger::Code);
    static void PlayVoice(const std::string& eventName, uint32_t callbackType, engine::Action<> callbackAction,
                          GameObjectRef triggerFrom = {});
    // Has no emitter parameter, so this form plays on the global emitter.
    static void PlayVoice(const std::string& eventName, const std::vector<uint32_t>& callbackTypes,
                          InfoAction callbackAction);
    // An empty name stands for the voice posted last; the same holds for ResumeVoice and
    // StopVoice.
    static void PauseVoice(const std::string& eventName, float fadeOutTime = 0.2f);
    static void ResumeVoice(const std::string& eventName, float fadeInTime = 0.2f);
    // fadeInTime is the length in seconds of the fade that goes with the stop.
    static void StopVoice(const std::string& eventName, float fadeInTime = 0.2f, GameObjectRef triggerFrom = {},
                          Trigger trigger = Trigger::Code);

    static void SetState(const std::string& stateGroup, const std::string& state, GameObjectRef source = {},
                         Trigger trigger = Trigger::Code);
    /// "Group/State".
    static void SetState(const std::string& stateInfo, GameObjectRef source = {}, Trigger trigger = Trigger::Code);
    static void ResetLastState(const std::string& stateGroup, GameObjectRef source = {},
                               Trigger trigger = Trigger::Code);
    // Returns the name tracked here, whereas IsStateAt asks the engine, so the two can differ if a
    // state is set elsewhere.
    static std::string GetState(const std::string& stateGroup);
    static bool IsStateAt(const std::string& stateGroup, const std::string& state);
    /// "Group/Switch".
    static void SetSwitch(const std::string& switchInfo, GameObjectRef emitter = {});
    static void SetSwitch(const std::string& switchGroup, const std::string& switchName, GameObjectRef emitter,
                          Trigger trigger = Trigger::Code);
    // Without a registered emitter the value is not bound to any object.
    static void SetRTPCValue(const std::string& parameterName, float value, GameObjectRef emitter = {},
                             Trigger trigger = Trigger::Code);
    static void PostTrigger(const std::string& triggerName, GameObjectRef emitter = {},
                            Trigger trigger = Trigger::Code);

    static void LoadBank(const std::string& bankName, engine::Action<> loadFinishedCallback = {},
                         GameObjectRef source = {}, Trigger trigger = Trigger::Code);
    static void UnloadBank(const std::string& bankName, bool useCounter = true,
                           engine::Action<> unloadFinishedCallback = {}, GameObjectRef source = {},
                           Trigger trigger = Trigger::Code);

    static void RegistMusicPlayer(GameObjectRef gameobj);
    static void UnRegistMusicPlayer();
    // in_pos goes to the engine's seek unchanged. The callback replaces the previous one, even
    // when it is left empty.
    static void SeekAndPlay(const std::string& eventName, int in_pos = 0, engine::Action<> callback = {});
    static void StopMusicPlayer();
    // Public so that scripts can call it, but normally reached from the end notification of
    // SeekAndPlay. A direct call marks the player as ended without stopping the sound.
    static void MusicEndCallBack();

    static void MuteAudio();
    static void UnmuteAudio();
    static void PauseAudio();
    static void ResumeAudio();
    static void StartVoicePlay();
    static void EndVoicePlay();
    static void StartCustomMusic();
    static void EndCustomMusic();

    static bool GetSoundEnabled();
    static void SetSoundEnabled(bool enabled);
    static bool GetVoiceEnabled();
    static void SetVoiceEnabled(bool enabled);
    static bool GetMusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static float GetSoundVolume();
    static void SetSoundVolume(float volume);
    static float GetVoiceVolume();
    static void SetVoiceVolume(float volume);
    static float GetMusicVolume();
    static void SetMusicVolume(float volume);
    static Languages GetVoiceLanguage();
    static void SetVoiceLanguage(Languages language);
    static std::string LanguageName(Languages language);

    /// The adaptors that the sound engine calls with the action as cookie.
    static void PlainCallback(Orvane::CallbackType type, const Orvane::CallbackInfo& info, const std::any& cookie);
    static void InfoCallback(Orvane::CallbackType type, const Orvane::CallbackInfo& info, const std::any& cookie);

    // The track before the current one, or the one just stopped; PlayLastMusic plays it.
    static inline std::string _lastPlayedMusic;
    // Empty after StopMusic. PlayMusic refuses this name, so a wrong value here blocks a track
    // from starting.
    static inline std::string _currentPlayingMusic;
    static inline std::string _currentPlayingVoice;
    // Maps a state group to the state last accepted by the engine.
    static inline engine::OrderedMap<std::string, std::string> _currentStates;
    // Maps a state group to the state ResetLastState returns to, with "None" after the first set.
    static inline engine::OrderedMap<std::string, std::string> _lastStates;
    // May be empty or unregistered, in which case the player sounds on the global emitter.
    static inline GameObjectRef GlobalMusicPlayerGameObj;
    // Event name of the seekable player, unrelated to _currentPlayingMusic. A natural end leaves
    // it set and only turns isPlaying off, while StopMusicPlayer resets both.
    static inline std::string CurrentMusic;
    // Run by MusicEndCallBack and kept afterwards, until the next SeekAndPlay replaces it.
    static inline engine::Action<> CallBack;
    // True from a successful SeekAndPlay until its end or a stop; it turns false at the start of
    // the stop's fade, not at its end.
    static inline bool isPlaying = false;
    static inline bool DisableOrvane = false;

private:
    static bool IsReady();
    // Returns 0 when the engine starts nothing, which SeekAndPlay uses to set isPlaying.
    static Orvane::PlayingID PostSound(const std::string& eventName, GameObjectRef soundSource, uint32_t flags,
                                       Orvane::EventCallback callback, std::any cookie, Trigger trigger,
                                       GameObjectRef logObject);
    static Orvane::PlayingID PostMusic(const std::string& eventName, uint32_t flags, Orvane::EventCallback callback,
                                       std::any cookie, GameObjectRef logObject, Trigger trigger);
    static void PostVoice(const std::string& eventName, GameObjectRef target, uint32_t flags,
                          Orvane::EventCallback callback, std::any cookie, GameObjectRef logObject, Trigger trigger);
    static void VoiceAction(const std::string& eventName, Orvane::ActionOnEvent action, float fade,
                            Tools::AudioAction logAction, GameObjectRef logObject, Trigger trigger);
    static void SetChannel(std::string_view key, bool enabled, std::string_view on, std::string_view off,
                           Tools::AudioObjectType type);
    static void SetVolume(std::string_view key, std::string_view parameter, float volume);
    static void PostOnGlobal(std::string_view eventName);

    static inline uint32_t s_musicPlayerPost = 0;  ///< Which post of the music player may end it.
};

}  // namespace GameAudio
