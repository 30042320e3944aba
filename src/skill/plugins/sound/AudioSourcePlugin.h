#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class AudioClip;
}

namespace SkillsEditor::Plugin {

/// Plays a clip once on each event frame of its track, from the second frame on, at a point beside its target: a
/// positional one-shot that the engine cleans up when it ends.
class AudioSourcePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(AudioSourcePlugin, Framework::PluginBase)

public:
    AudioSourcePlugin();

    bool isFirstFrame = false;
    engine::Handle<engine::AudioClip> m_clip;
    float m_volume = 1;
    engine::Vector3 m_position;  ///< From the target's position, along the world's axes.
    std::string m_target = "actionTarget";

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    engine::Vector3 GetEffectsPositonWorld();
    /// The offset that puts the sound at `pos`: for editing.
    engine::Vector3 GetEffectsPositonTarget(const engine::Vector3& pos);
    void OnReset() override;
};

}  // namespace SkillsEditor::Plugin
