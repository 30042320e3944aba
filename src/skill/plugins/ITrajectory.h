#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace SkillsEditor::Plugin {

/// A plug-in that flies something; the trajectory manager waits until every one of its group reports `isOver`.
class ITrajectory {
public:
    virtual bool isOver() const = 0;

protected:
    ~ITrajectory() = default;
};

/// The partner that owns a flown object: a trajectory asks it where the flight starts and ends, moves the object
/// through it and tells it when the flight is over.
class ITrajectoryPluginMessage {
public:
    virtual engine::Vector3 TrajectoryStartPoint() = 0;
    virtual engine::Vector3 TrajectoryEndPoint() = 0;
    virtual void TrajectoryUpdate(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
    virtual void TrajectoryOver() = 0;

protected:
    ~ITrajectoryPluginMessage() = default;
};

/// Marks the two trajectory manager kinds.
class IManager {
protected:
    ~IManager() = default;
};

}  // namespace SkillsEditor::Plugin
