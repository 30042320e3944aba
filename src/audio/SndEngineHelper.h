#pragma once

#include <string>
#include <string_view>

#include "audio/AudioTypes.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"

namespace GameAudio::Tools {

/// The audio log line and small helpers that the framework shares.
class SndEngineHelper {
    BRASK_CLASS(SndEngineHelper)

public:
    /// Lines below it are not written. Start-up copies the settings' threshold into it.
    static inline Severity DebugLogLevel = Severity::Error;

    /// Writes "Audio{severity}: {type}_{action}\tName: ...", unless the severity is below the threshold or the
    /// engine's log output is off. A missing object reads as "Global Audio Emitter".
    static void DebugToProfiler(Severity severity, AudioObjectType objectType, AudioTriggerSource triggerFrom,
                                AudioAction action, std::string_view eventName,
                                engine::Handle<engine::GameObject> sceneObject, std::string_view message = {});
    /// The text of the line, whether or not it is written.
    static std::string FormatLine(Severity severity, AudioObjectType objectType, AudioTriggerSource triggerFrom,
                                  AudioAction action, std::string_view eventName,
                                  engine::Handle<engine::GameObject> sceneObject, std::string_view message);

    /// The sound engine's id of a scene object; 0 for none.
    static Orvane::GameObjectID IdOf(const engine::Handle<engine::GameObject>& object);

    template <class T>
    static engine::Handle<T> GetOrAddComponent(const engine::Handle<engine::GameObject>& object) {
        return object ? object->GetOrAddComponent<T>() : engine::Handle<T>();
    }

    /// A new settings object of the type, with a warning that names it: run time has no editor assets.
    template <class T>
    static engine::Handle<T> GetOrCreateAsset(std::string_view /*path*/) {
        WarnCreated(engine::ClassOf<T>().Name());
        return engine::CreateObject<T>();
    }

private:
    static void WarnCreated(std::string_view typeName);
};

}  // namespace GameAudio::Tools
