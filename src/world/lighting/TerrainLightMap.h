#pragma once

#include <vector>

#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Terrain;
}
class Sector;
class ZONAR_Chunk;

/// Gives the terrain on its object the lightmap set in the scene, when it starts.
class TerrainLightMap : public engine::Behaviour {
    BRASK_CLASS(TerrainLightMap, engine::Behaviour)

public:
    int lightIndex = 0;
    engine::Vector4 scaleOffset = {1, 1, 0, 0};
    engine::Handle<engine::Terrain> terr;

protected:
    void Start() override;
};

/// Knows the level-of-detail terrains of a streamed scene and can list the sectors around it.
class TerrainManager : public engine::Behaviour {
    BRASK_CLASS(TerrainManager, engine::Behaviour)

public:
    /// Collects the sectors that a box of `LoadSize` around the object touches.
    void GetCurrentTerrainChunk();

    std::vector<engine::Handle<engine::GameObject>> LodTerrain;
    engine::Vector3 LoadSize = {10, 10, 10};
    std::vector<engine::Handle<ZONAR_Chunk>> _currentChunk;
    std::vector<engine::Handle<Sector>> _terrainSectors;
};

/// Holds the terrain on its object to a detail distance of 70 and a base-map distance of 800, each frame.
class TerrainTest : public engine::Behaviour {
    BRASK_CLASS(TerrainTest, engine::Behaviour)

public:
    engine::Handle<engine::Terrain> m_terrain;

protected:
    void Update() override;
};
