/*
 * Turns audio events into log lines, derives sound engine ids from game objects and describes the
 * audio enums to the object system. DebugToProfiler filters first, then has FormatLine build the
 * text and picks the log channel by severity.
 */
#include "audio/SndEngineHelper.h"

#include <fmt/format.h>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/object/Enum.h"

namespace GameAudio::Tools {

using engine::Handle;

// Tabs part the fields. A Warning for an SFX PostEvent starts with "AudioWarning: SFX_PostEvent".
std::string SndEngineHelper::FormatLine(Severity severity, AudioObjectType objectType, AudioTriggerSource triggerFrom,
                                        AudioAction action, std::string_view eventName,
                                        Handle<engine::GameObject> sceneObject, std::string_view message) {
    // An empty handle is reported as the global emitter, which also keeps Name() from being called
    // on it.
    const std::string object = sceneObject ? sceneObject->Name() : std::string("Global Audio Emitter");
    return engine::Format("Audio{0}: {1}_{2}\tName: {3}\tTrigger: {4}\tGameObject: {5}\tMessage: {6}",
                          engine::EnumName(severity), engine::EnumName(objectType), engine::EnumName(action), eventName,
                          engine::EnumName(triggerFrom), object, message);
}

void SndEngineHelper::DebugToProfiler(Severity severity, AudioObjectType objectType, AudioTriggerSource triggerFrom,
                                      AudioAction action, std::string_view eventName,
                                      Handle<engine::GameObject> sceneObject, std::string_view message) {
    // The threshold relies on the order of the Severity values. None is tested separately because
    // it would otherwise reach the default branch and be logged as an error. Filtering comes
    // before formatting, so dropped messages cost no string building.
    if (severity < DebugLogLevel || severity == Severity::None || !engine::Log::IsEnabled()) {
        return;
    }
    const std::string line = FormatLine(severity, objectType, triggerFrom, action, eventName, sceneObject, message);
    switch (severity) {
        case Severity::Notification:
            engine::Log::Info(line);
            break;
        case Severity::Warning:
            engine::Log::Warning(line);
            break;
        default:
            engine::Log::Error(line);
            break;
    }
}

// Instance id 7 becomes 0x100000007. The cast to 32 bits matters for a negative id: -1 gives
// 0x1FFFFFFFF, where sign extension would have filled the upper half.
Orvane::GameObjectID SndEngineHelper::IdOf(const Handle<engine::GameObject>& object) {
    if (!object) {
        // Marks "no object"; a real id can't equal it because bit 32 is set.
        return 0;
    }
    // The engine's instance ids are never reused in a run; the high bit keeps the id clear of 0 and of all-ones.
    return (Orvane::GameObjectID{1} << 32) | static_cast<uint32_t>(object->InstanceId());
}

// Logs directly, so DebugLogLevel does not silence it. Creating the empty config is left to the
// caller.
void SndEngineHelper::WarnCreated(std::string_view typeName) {
    engine::Log::Warning(fmt::format("{} config not found, creating an empty one instead", typeName));
}

// The lists repeat the enumerators by name, so a new enumerator has to be added here as well to be
// described.
void SndEngineHelper::Describe(engine::ClassBuilder<SndEngineHelper>& type) {
    BRASK_ENUM(Severity, Notification, Warning, Error, None);
    BRASK_ENUM(AudioObjectType, SFX, Music, Voice, Switch, State, RTPC, Trigger, SoundBank, AudioPackage, AuxBus,
               Emitter, Listener, AudioState, Language, Component);
    BRASK_ENUM(AudioAction, PostEvent, StopEvent, Pause, Resume, Mute, Unmute, Load, Unload, Reload, SetValue, GetValue,
               Activate, Deactivate, Register, Unregister);
    BRASK_ENUM(AudioTriggerSource, Code, InspectorAudition, Initialization, AnimationSound, AudioListener3D, AudioRoom,
               AudioState, ButtonSound, ColliderSound, DropdownSound, EffectSound, EmitterSound, EventSound, LoadBank,
               MenuSound, MusicSwitch, ScrollSound, SpatialAudioListener, GlobalAuxSend, ReverbZone, SetState,
               SetSwitch, SliderSound, TimelineSound, ToggleSound, OrvaneTimelineClip);
    BRASK_ENUM(GameAudio::Languages, Chinese, English);
    // Exposes the field that DebugToProfiler compares against, so a change made through it moves
    // the filter for later messages.
    type.Field("DebugLogLevel", &DebugLogLevel, engine::Scripted)
        .Method("DebugToProfiler", &SndEngineHelper::DebugToProfiler, engine::Scripted)
        .Defaults({std::string()});
}

}  // namespace GameAudio::Tools
