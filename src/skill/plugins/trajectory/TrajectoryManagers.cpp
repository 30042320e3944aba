/*
 * Frames a group's flights: one plug-in supplies a landing point before they start, the other ends
 * the group after they land. The point travels through the group's server data, which
 * TrajectoryPlugin reads for it only at its own frame 0, so it has to be stored by then. The end
 * is found by polling the group's plug-ins on each call.
 */
#include "skill/plugins/trajectory/TrajectoryManagers.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;
using SkillsEditor::Framework::TimeGroup;

namespace SkillsEditor::Plugin {

TrajectoryTargetManagerPlugin::TrajectoryTargetManagerPlugin() {
    m_plauginName = "弹道目标管理插件";
}

void TrajectoryTargetManagerPlugin::Control(const TimeDataStr&, int worldFrame) {
    if (worldFrame != 0 || !GetServerData(ServerDataKey::TRAJECTORY_END_POINT).IsEmpty()) {
        return;
    }
    // Without an enemy is the case this plug-in exists for, so its absence is no error.
    if (GetTarget(Common::TARGET_FOE, true)) {
        return;
    }
    const Handle<Transform> caster = GetOneselfTransform();
    if (!caster) {
        return;
    }
    // The caster's rotation turns the forward axis first and m_distance scales the result, so a
    // turned caster aims where it faces.
    const Vector3 aim = caster->Position() + caster->Rotation() * Vector3::Forward() * m_distance;
    TimeGroup* group = GetTimeGroup();
    if (Application::IsPlaying() && group) {
        group->SetServerData(ServerDataKey::TRAJECTORY_END_POINT, aim);
        group->SetServerData(ServerDataKey::TRAJECTORY_IS_AUTO_TARGET_POS, true);
    }
}

TrajectoryManagerPlugin::TrajectoryManagerPlugin() {
    m_plauginName = "弹道结束管理插件";
}

void TrajectoryManagerPlugin::Control(const TimeDataStr&, int) {
    TimeGroup* group = GetTimeGroup();
    if (!group || !group->GetRuntimeTimeDatas(false).empty()) {
        return;
    }
    for (PluginBase* plugin : group->GetFieldPlugins()) {
        // Plug-ins that are not flights are passed over, so a group without flights ends as soon
        // as its ordinary tracks are done.
        if (const auto* flight = dynamic_cast<const ITrajectory*>(plugin); flight && !flight->isOver()) {
            return;
        }
    }
    SendEvent(SkillConstEvent::SKILL_DESTROY_EVENT);
}

void TrajectoryTargetManagerPlugin::Describe(ClassBuilder<TrajectoryTargetManagerPlugin>& type) {
    type.Field("m_distance", &TrajectoryTargetManagerPlugin::m_distance, Saved | Scripted);
}

void TrajectoryManagerPlugin::Describe(ClassBuilder<TrajectoryManagerPlugin>&) {}

}  // namespace SkillsEditor::Plugin
