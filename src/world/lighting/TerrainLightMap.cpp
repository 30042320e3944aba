/*
 * Gives a terrain its saved lightmap placement once at start, collects the sectors around an
 * object on request, and writes two terrain draw distances every frame. The three behaviours share
 * no state: each works on its own object's components and fields. The Describe functions register
 * those fields with the engine under their string names.
 */
#include "world/lighting/TerrainLightMap.h"

#include "engine/graphics/Terrain.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/chunks/ZONAR_Chunk.h"
#include "world/streaming/sectors/Sector.h"

using namespace engine;

namespace {

constexpr float kTestDetailDistance = 70;
constexpr float kTestBasemapDistance = 800;

}  // namespace

void TerrainLightMap::Start() {
    // With no terrain on the object at this moment nothing is applied, and this class makes no
    // later attempt.
    terr = GetComponent<Terrain>();
    if (!terr) {
        return;
    }
    terr->SetLightmapIndex(lightIndex);
    terr->SetLightmapScaleOffset(scaleOffset);
}

void TerrainManager::GetCurrentTerrainChunk() {
    Sector::GetContaining(_terrainSectors, Bounds(GetTransform()->Position(), LoadSize));
}

void TerrainTest::Update() {
    // The search repeats each frame until it succeeds, so a terrain added later is still picked
    // up.
    if (!m_terrain) {
        m_terrain = GetComponent<Terrain>();
    }
    if (m_terrain) {
        m_terrain->detailObjectDistance = kTestDetailDistance;
        m_terrain->basemapDistance = kTestBasemapDistance;
    }
}

void TerrainLightMap::Describe(ClassBuilder<TerrainLightMap>& type) {
    type.Field("lightIndex", &TerrainLightMap::lightIndex, Saved)
        .Field("scaleOffset", &TerrainLightMap::scaleOffset, Saved)
        .Field("terr", &TerrainLightMap::terr, ByName);
}

void TerrainManager::Describe(ClassBuilder<TerrainManager>& type) {
    type.Field("LodTerrain", &TerrainManager::LodTerrain, Saved)
        .Field("LoadSize", &TerrainManager::LoadSize, Saved)
        .Field("_currentChunk", &TerrainManager::_currentChunk, ByName)
        .Field("_terrainSectors", &TerrainManager::_terrainSectors, ByName)
        .Method("GetCurrentTerrainChunk", &TerrainManager::GetCurrentTerrainChunk, ByName);
}

void TerrainTest::Describe(ClassBuilder<TerrainTest>& type) {
    type.Field("m_terrain", &TerrainTest::m_terrain, ByName);
}
