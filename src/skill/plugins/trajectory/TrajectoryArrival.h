#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace SkillsEditor::Framework {
class PluginBase;
}

namespace SkillsEditor::Plugin {

class ITrajectoryPluginMessage;

/// What the straight and Bezier flights raise on arrival.
struct TrajectoryArrival {
    bool sendDirection = false;
    bool attackEvent = false;
    bool overSkill = false;
    engine::Quaternion direction;
    engine::Vector3 end;
};

/// Runs the arrival once per flight in play mode, and on every call in editor preview: 400 with the direction when
/// asked, 401 with the end point, the partner's `TrajectoryOver` in play, then 300 and 102 when asked.
void ArriveOnce(Framework::PluginBase& plugin, ITrajectoryPluginMessage* partner, bool& isOver,
                const TrajectoryArrival& arrival);

}  // namespace SkillsEditor::Plugin
