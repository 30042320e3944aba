#pragma once

#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Invents an aim point straight ahead of the caster at the group's first frame when the skill has neither an enemy
/// nor an end point from the server, so that the group's flights land there.
class TrajectoryTargetManagerPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IManager {
    BRASK_CLASS(TrajectoryTargetManagerPlugin, Framework::PluginBase)

public:
    TrajectoryTargetManagerPlugin();

    float m_distance = 10;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override {}
};

/// Ends the action group (102) once its ordinary tracks have finished and every flight of the group has arrived.
/// It belongs on a track that lasts forever: while an ordinary track holds it, that track keeps the group running.
class TrajectoryManagerPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IManager {
    BRASK_CLASS(TrajectoryManagerPlugin, Framework::PluginBase)

public:
    TrajectoryManagerPlugin();

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override {}
};

}  // namespace SkillsEditor::Plugin
