/*
 * Shared enumerations that name the voice languages and classify the audio log lines by severity,
 * object, action and source.
 */
#pragma once

#include <cstdint>

namespace GameAudio {

/// The voice languages, by the sound engine's language names.
enum class Languages : int32_t { Chinese, English };

}  // namespace GameAudio

namespace GameAudio::Tools {

enum class Severity : int32_t { Notification, Warning, Error, None };

// Values follow from the position, from SFX as 0, so an entry added in the middle renumbers those
// after it.
enum class AudioObjectType : int32_t {
    SFX,
    Music,
    Voice,
    Switch,
    State,
    RTPC,
    Trigger,
    SoundBank,
    AudioPackage,
    AuxBus,
    Emitter,
    Listener,
    AudioState,
    Language,
    Component,
};

// More than a label: the bank manager's ValidateBank branches on it, where Unload erases the
// bank's entry and another action writes it.
enum class AudioAction : int32_t {
    PostEvent,
    StopEvent,
    Pause,
    Resume,
    Mute,
    Unmute,
    Load,
    Unload,
    Reload,
    SetValue,
    GetValue,
    Activate,
    Deactivate,
    Register,
    Unregister,
};

/// Only labels log lines.
enum class AudioTriggerSource : int32_t {
    Code,
    InspectorAudition,
    Initialization,
    AnimationSound,
    AudioListener3D,
    AudioRoom,
    AudioState,
    ButtonSound,
    ColliderSound,
    DropdownSound,
    EffectSound,
    EmitterSound,
    EventSound,
    LoadBank,
    MenuSound,
    MusicSwitch,
    ScrollSound,
    SpatialAudioListener,
    GlobalAuxSend,
    ReverbZone,
    SetState,
    SetSwitch,
    SliderSound,
    TimelineSound,
    ToggleSound,
    OrvaneTimelineClip,
};

}  // namespace GameAudio::Tools
