#pragma once

#include "engine/scene/Behaviour.h"

/// The base of the components that load sectors around them. While locked, the physics under the loader's object
/// sleeps and its colliders are off, so that what it carries does not fall through ground that has not arrived yet.
class SectorLoader : public engine::Behaviour {
    BRASK_CLASS(SectorLoader, engine::Behaviour)

public:
    bool locked = false;

    /// Whether all that the loader wants is there.
    virtual bool Loaded() const = 0;

protected:
    void LockSelf(bool lockSelf);
};
