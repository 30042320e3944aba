#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"

/// Measures the bounds of the renderers of an object, for the sector that it belongs to.
class SectorMember : public engine::Behaviour {
    BRASK_CLASS(SectorMember, engine::Behaviour)

public:
    /// `Start` measures once when the member starts; `Static` only when told to.
    enum class BoundsUpdateModes { Start, Static };

    BoundsUpdateModes BoundsUpdateMode = BoundsUpdateModes::Start;
    /// World bounds of the renderers, empty and at the object's position when there are none.
    engine::Bounds TotalBounds;

    /// Measures now, the renderers below too when `updateChildren` is set.
    void ForceUpdate(bool updateChildren);

protected:
    void Start() override;
};
