#pragma once

#include "engine/scene/Behaviour.h"

/// Clips a mesh under a clipping UI region as the particles there are clipped: when it starts, the region on its
/// object or above writes its rectangle into the mesh's material.
class MWMeshRenderQueue : public engine::Behaviour {
    BRASK_CLASS(MWMeshRenderQueue, engine::Behaviour)

public:
    int sortingOrder = 0;  ///< Authored from 0 to 300; not read.

protected:
    void Start() override;
};
