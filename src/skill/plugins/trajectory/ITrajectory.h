#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace SkillsEditor::Plugin {

/// A plug-in that flies something and can tell when it has arrived. The trajectory manager ends an action group only
/// once every one of them is over.
class ITrajectory {
public:
    virtual bool isOver() const = 0;

protected:
    ~ITrajectory() = default;
};

/// The owner of a flown object, usually the complex-effects plug-in of the same track. A trajectory plug-in reads
/// where the flight starts and ends from it, places the object through it on every update and tells it when the
/// flight is over; the owner keeps the object and returns it to its pool.
class ITrajectoryPluginMessage {
public:
    virtual engine::Vector3 TrajectoryStartPoint() = 0;
    /// Followed on every update, so a moving end is flown to.
    virtual engine::Vector3 TrajectoryEndPoint() = 0;
    virtual void TrajectoryUpdate(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
    virtual void TrajectoryOver() = 0;

protected:
    ~ITrajectoryPluginMessage() = default;
};

/// Marks the plug-ins that manage the flights of a group rather than fly anything.
class IManager {
protected:
    ~IManager() = default;
};

}  // namespace SkillsEditor::Plugin
