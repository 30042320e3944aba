/*
 * Ties a named sound event to a skill track. Control runs Init at world frame 0, which picks the
 * emitter and adjusts the event name, then acts on the track's start and end frames.
 * _isAkGameObject decides through Emitter() whether the plug-in's own emitter or the global one is
 * used. Stop can be asked for from several places, and the stoped flag lets the first request
 * through alone. OnDestroy removes what Init added, and OnReset then clears the state for the next
 * use.
 */
#include "skill/plugins/sound/OrvaneAudioPlugin.h"

#include <cmath>
#include <limits>

#include "audio/AudioManager.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/components/AnimationSound.h"
#include "audio/components/AudioEmitter3D.h"
#include "core/Debugger.h"
#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using GameAudio::AudioManager;
using GameAudio::Components::AnimationSound;
using GameAudio::Components::AudioEmitter3D;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

/// A server number as the int it stands for; what no int can hold counts as 0.
int ToInt(double value) {
    // The bounds are one beyond the int range because the cast cuts off the fraction: 2147483647.9
    // still gives 2147483647, while 2147483648 gives 0. A cast of a value outside the range, or of
    // NaN, would be undefined.
    if (!std::isfinite(value) || value <= std::numeric_limits<int>::min() - 1.0 ||
        value >= std::numeric_limits<int>::max() + 1.0) {
        return 0;
    }
    return static_cast<int>(value);
}

void RemoveAll(std::string& text, const std::string& part) {
    // An empty part is found at every position and erases nothing, so the loop below would never
    // end.
    if (part.empty()) {
        return;
    }
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

}  // namespace

OrvaneAudioPlugin::OrvaneAudioPlugin() {
    m_plauginName = "Orvane音效播放";
}

Handle<GameObject> OrvaneAudioPlugin::Emitter() const {
    return _isAkGameObject ? _emitter : GameAudio::GlobalAudioEmitter::GameObject;
}

void OrvaneAudioPlugin::Control(const TimeDataStr& data, int worldFrame) {
    // This comes before the start-frame test, so a track that starts at frame 0 already has its
    // emitter and final event name.
    if (worldFrame == 0) {
        _isAkGameObject = false;
        Init();
    }
    bool stop = false;
    if (!GetServerDataBool(ServerDataKey::ANIMOTOR_OVER_DATA)) {
        const bool playing = Application::IsPlaying() || Framework::DataControl::instance().IsEditorAutoPlay();
        // Scrubbing in the editor without play or auto-play makes no sound.
        if (worldFrame == data.startFrame && playing) {
            if (const Handle<GameObject> emitter = Emitter()) {
                if (const Handle<AudioEmitter3D> audioEmitter = emitter->GetComponent<AudioEmitter3D>()) {
                    audioEmitter->SetObjectPosition();
                } else {
                    Debugger::LogWarning("OrvaneAudioPlugin audioEmitter3D is null!");
                }
                // On the global emitter only the position is refreshed; the event is posted on an
                // emitter of the plug-in's own.
                if (_isAkGameObject) {
                    AudioManager::PlaySound(EventName, emitter, AudioManager::Trigger::Code);
                }
            } else {
                Debugger::LogWarning("OrvaneAudioPlugin Emitter is null!");
            }
        }
        stop = worldFrame == data.endFrame && StopOnRegionEnd;
    } else {
        // Once the animation is over nothing is started any more. This branch may be taken on many
        // frames, and stoped keeps the stop from being sent again.
        stop = StopOnDestroy;
    }
    if (stop) {
        Stop();
    }
}

void OrvaneAudioPlugin::Stop() {
    if (stoped) {
        return;
    }
    AudioManager::StopSound(EventName, Emitter(), kStopFadeSeconds, AudioManager::Trigger::Code);
    stoped = true;
}

void OrvaneAudioPlugin::Init() {
    // StopOnRegionEnd is not among these options: alone, it leaves the event on the global emitter
    // and its name unadjusted.
    if (!IsUpdatePosition && !IsEnvironmentAware && !StopOnDestroy) {
        return;
    }
    stoped = false;
    _isAkGameObject = true;
    // Outside an action group there are no plug-ins to look through.
    if (!GetTimeGroup()) {
        Debugger::LogError(" OrvaneAudioPlugin GetAllComponents<ComplexEffectsPlugin> return null  ");
        return;
    }
    vfxPlugins = GetAllComponents<ComplexEffectsPlugin>();
    // The index counts from 1, with 0 for the caster. With two effects, 2 picks vfxPlugins[1],
    // while 3 or -1 falls back to the caster.
    const bool onEffect = emitterIndex > 0 && emitterIndex <= static_cast<int>(vfxPlugins.size());
    _emitter = onEffect ? vfxPlugins[emitterIndex - 1]->SceneGameObject() : GetOneselfGameObject();
    _audioGameObj = _emitter ? _emitter->GetComponent<AudioEmitter3D>() : Handle<AudioEmitter3D>();
    // Cleared so that the caster is searched afresh and no state is carried over from an earlier
    // run.
    animationSound = {};
    state = 0;
    // A component the object already has keeps its own settings; only one added here takes the
    // plug-in's options. needDestroyAkObj is not lowered when a component is found, so one added
    // by an earlier Init is still removed in OnDestroy.
    if (_emitter && !_audioGameObj) {
        _audioGameObj = _emitter->AddComponent<AudioEmitter3D>();
        _audioGameObj->IsUpdatePosition = IsUpdatePosition;
        _audioGameObj->StopOnDestroy = StopOnDestroy;
        _audioGameObj->IsEnvironmentAware = IsEnvironmentAware;
        needDestroyAkObj = true;
    }
    ChangePlayModeEvent(EventName);
}

// Server data decides the state when there is any; otherwise the AnimationSound under the caster
// does. With neither, the name stays exactly as it is, suffix included.
void OrvaneAudioPlugin::ChangePlayModeEvent(std::string& eventName) {
    mainPlayerMode = true;
    if (!GetServerData(ServerDataKey::FROM_MAIN_CHARACTER).IsEmpty()) {
        state = ToInt(GetServerDataDouble(ServerDataKey::FROM_MAIN_CHARACTER));
    } else {
        if (!animationSound) {
            if (const Handle<GameObject> caster = GetOneselfGameObject()) {
                animationSound = caster->GetComponentInChildren<AnimationSound>(true);
            }
        }
        if (!animationSound) {
            return;
        }
        state = animationSound->UnderPlayerControl ? 1 : 0;
    }
    ProcessMainPlayerMode(eventName);
}

// Edits the name in place and can be run again without piling up suffixes. With the default
// suffixes and state 1, "Slash" becomes "Slash_PC" and then stays so; state 0 turns it back into
// "Slash". "Slash_Cloth" never gains the suffix.
void OrvaneAudioPlugin::ProcessMainPlayerMode(std::string& eventName) {
    if (eventName.empty()) {
        Debugger::LogWarning("OrvaneAudioPlugin ProcessMainPlayerMode EventName is null!");
        return;
    }
    // The suffix counts wherever it stands in the name. An empty suffix has to be ruled out first,
    // since find would report it in every name.
    const bool hasSuffix = !mainPlayerModeSuffix.empty() && eventName.find(mainPlayerModeSuffix) != std::string::npos;
    const bool isCloth = !clothSuffix.empty() && eventName.find(clothSuffix) != std::string::npos;
    if (hasSuffix || isCloth || state == 0) {
        if (state == 0) {
            RemoveAll(eventName, mainPlayerModeSuffix);
        }
        return;
    }
    eventName += mainPlayerModeSuffix;
}

void OrvaneAudioPlugin::GetAllVFXPlugins() {
    vfxPlugins = GetAllComponents<ComplexEffectsPlugin>();
    // "Default" comes first to stand for emitterIndex 0, the caster.
    _emitterNames = {"Default"};
    for (const std::shared_ptr<ComplexEffectsPlugin>& plugin : vfxPlugins) {
        if (plugin->m_GameObject) {
            _emitterNames.push_back(plugin->m_GameObject->Name());
        }
    }
}

void OrvaneAudioPlugin::OnDestroy() {
    // The global emitter is shared, so a plug-in that uses it has nothing of its own to take down.
    if (!_isAkGameObject) {
        return;
    }
    // Only a component that Init added is destroyed; one that came with the object stays.
    if (needDestroyAkObj && _audioGameObj) {
        engine::Destroy(_audioGameObj.Get());
    }
    needDestroyAkObj = false;
    if (StopOnDestroy) {
        Stop();
    }
}

// Lets go of the handles without stopping or destroying anything. OnDestroy has to run before
// this, because it returns at once when _isAkGameObject is false.
void OrvaneAudioPlugin::OnReset() {
    _audioGameObj = {};
    _emitter = {};
    _isAkGameObject = false;
    needDestroyAkObj = false;
    // A pooled plug-in starts its next use able to stop again, whichever emitter it ends up on.
    stoped = false;
    vfxPlugins.clear();
    animationSound = {};
}

void OrvaneAudioPlugin::Describe(ClassBuilder<OrvaneAudioPlugin>& type) {
    type.Field("IsUpdatePosition", &OrvaneAudioPlugin::IsUpdatePosition, Saved | Scripted)
        .Field("StopOnRegionEnd", &OrvaneAudioPlugin::StopOnRegionEnd, Saved | Scripted)
        .Field("StopOnDestroy", &OrvaneAudioPlugin::StopOnDestroy, Saved | Scripted)
        .Field("IsEnvironmentAware", &OrvaneAudioPlugin::IsEnvironmentAware, Saved | Scripted)
        .Field("EventName", &OrvaneAudioPlugin::EventName, Saved | Scripted)
        .Field("_isAkGameObject", &OrvaneAudioPlugin::_isAkGameObject, Scripted)
        .Mark("NoSaveAttribute")
        .Field("_audioGameObj", &OrvaneAudioPlugin::_audioGameObj, Scripted)
        .Mark("NoSaveAttribute")
        .Field("needDestroyAkObj", &OrvaneAudioPlugin::needDestroyAkObj, Scripted)
        .Mark("NoSaveAttribute")
        .Field("animationSound", &OrvaneAudioPlugin::animationSound, Scripted)
        .Mark("NoSaveAttribute")
        .Field("stoped", &OrvaneAudioPlugin::stoped, Scripted)
        .Mark("NoSaveAttribute")
        .Field("_emitter", &OrvaneAudioPlugin::_emitter, Scripted)
        .Mark("NoSaveAttribute")
        .Field("_emitterNames", &OrvaneAudioPlugin::_emitterNames, Scripted)
        .Mark("NoSaveAttribute")
        .Field("emitterIndex", &OrvaneAudioPlugin::emitterIndex, Saved | Scripted)
        .Field("state", &OrvaneAudioPlugin::state, Scripted)
        .Mark("NoSaveAttribute")
        .Field("mainPlayerMode", &OrvaneAudioPlugin::mainPlayerMode, Scripted)
        .Mark("NoSaveAttribute")
        .Field("mainPlayerModeSuffix", &OrvaneAudioPlugin::mainPlayerModeSuffix, Saved | Scripted)
        .Field("hitSuffix", &OrvaneAudioPlugin::hitSuffix, Saved | Scripted)
        .Field("clothSuffix", &OrvaneAudioPlugin::clothSuffix, Saved | Scripted)
        .Property("Emitter", &OrvaneAudioPlugin::Emitter, Scripted)
        .Method("Init", &OrvaneAudioPlugin::Init, Scripted)
        .Method("GetAllVFXPlugins", &OrvaneAudioPlugin::GetAllVFXPlugins, Scripted)
        .Method("OnReset", &OrvaneAudioPlugin::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
