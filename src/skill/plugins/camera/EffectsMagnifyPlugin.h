#pragma once

#include "engine/math/Vector3.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Scales the effect of the track's first complex-effects plug-in by the server's percentage from the track's second
/// frame on, and gives it its own size back outside the track.
class EffectsMagnifyPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(EffectsMagnifyPlugin, Framework::PluginBase)

public:
    EffectsMagnifyPlugin();

    engine::Vector3 _oldScale = engine::Vector3::One();
    engine::Handle<engine::Transform> _transform;
    float _scale = 1;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override;

private:
    /// Puts the effect's own scale back if it was changed.
    void RestoreScale();
};

}  // namespace SkillsEditor::Plugin
