/*
 * Reports the end of a flight for a trajectory plug-in: it sets the caller's isOver, then sends
 * the enabled events in a fixed order, with the skill's destroy event last.
 */
#include "skill/plugins/trajectory/TrajectoryArrival.h"

#include "engine/device/Application.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/PluginBase.h"

using namespace engine;

namespace SkillsEditor::Plugin {

void ArriveOnce(Framework::PluginBase& plugin, ITrajectoryPluginMessage* partner, bool& isOver,
                const TrajectoryArrival& arrival) {
    const bool playing = Application::IsPlaying();
    // Outside play the guard does not apply, so each call in a preview sends the events again.
    if (playing && isOver) {
        return;
    }
    // Set before anything is sent, so a call made from an event handler during play returns at
    // once.
    isOver = true;
    if (arrival.sendDirection) {
        plugin.SendEvent(SkillConstEvent::TRAJECTORY_DIRECTION_EVENT, arrival.direction);
    }
    plugin.SendEvent(SkillConstEvent::TRAJECTORY_OVER_EVENT, arrival.end);
    if (playing && partner) {
        partner->TrajectoryOver();
    }
    if (arrival.attackEvent) {
        plugin.SendEvent(SkillConstEvent::ATTACK_EVENT);
    }
    if (arrival.overSkill) {
        plugin.SendEvent(SkillConstEvent::SKILL_DESTROY_EVENT);
    }
}

}  // namespace SkillsEditor::Plugin
