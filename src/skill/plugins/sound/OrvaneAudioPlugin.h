#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class GameObject;
}

namespace GameAudio::Components {
class AnimationSound;
class AudioEmitter3D;
}  // namespace GameAudio::Components

namespace SkillsEditor::Plugin {

class ComplexEffectsPlugin;

/// Posts a sound event on its track's start frame through the game's audio facade, and stops it with a short fade
/// on the track's end frame, when the animation is over, or when the skill ends, as it is asked to. Without an
/// emitter option the event belongs to the global emitter, whose position alone it refreshes; with one, the caster or
/// an effect of the group is the emitter, given an emitter component for the skill when it has none. For the local
/// player's own character the event's "_PC" variant plays.
class OrvaneAudioPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(OrvaneAudioPlugin, Framework::PluginBase)

public:
    static constexpr float kStopFadeSeconds = 0.2f;

    OrvaneAudioPlugin();

    bool IsUpdatePosition = false;
    bool StopOnRegionEnd = false;
    bool StopOnDestroy = false;
    bool IsEnvironmentAware = false;
    std::string EventName;  ///< Empty stands for no event. Adjusted in place for the caster.
    bool _isAkGameObject = false;
    engine::Handle<GameAudio::Components::AudioEmitter3D> _audioGameObj;
    bool needDestroyAkObj = false;
    engine::Handle<GameAudio::Components::AnimationSound> animationSound;
    bool stoped = false;
    engine::Handle<engine::GameObject> _emitter;
    std::vector<std::shared_ptr<ComplexEffectsPlugin>> vfxPlugins;
    std::vector<std::string> _emitterNames;
    int emitterIndex = 0;  ///< 0: the caster; k: the effect of the group's k-th complex-effects plug-in.
    int state = 0;         ///< 1 when the caster is the local player's own character.
    bool mainPlayerMode = true;
    std::string mainPlayerModeSuffix = "_PC";
    std::string hitSuffix = "_Hit";
    std::string clothSuffix = "_Cloth";

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void Init();
    void ChangePlayModeEvent(std::string& eventName);
    void ProcessMainPlayerMode(std::string& eventName);
    /// Fills the emitter choices of the skill editor.
    void GetAllVFXPlugins();
    /// The own emitter object, or the global one.
    engine::Handle<engine::GameObject> Emitter() const;
    void OnDestroy() override;
    void OnReset() override;

private:
    void Stop();
};

}  // namespace SkillsEditor::Plugin
