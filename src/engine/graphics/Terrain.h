#pragma once

#include "engine/graphics/TerrainData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// A height grid placed in the scene: its first sample lies at the object's position, and it spreads along world x
/// and z. Its data is shared, and may be set later.
class Terrain : public Behaviour {
    BRASK_CLASS(Terrain, Behaviour)

public:
    /// The world height of the ground under a world point; the object's height where there is no data.
    float SampleHeight(const Vector3& worldPosition) const;

    Handle<TerrainData> terrainData;
};

}  // namespace engine
