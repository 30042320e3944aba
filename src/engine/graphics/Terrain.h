#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/TerrainData.h"

namespace engine {

class Mesh;

/// A height grid placed in the scene and drawn with its material: its first sample lies at the object's position, and
/// it spreads along world x and z, whatever the object's rotation and scale. Its data is shared, and may be set or
/// changed later. Its lightmap coordinates run from 0 to 1 across the grid, before the renderer's lightmap
/// scale and offset. It owns the mesh that it draws.
class Terrain : public Renderer {
    BRASK_CLASS(Terrain, Renderer)

public:
    /// The world height of the ground under a world point; the object's height where there is no data.
    float SampleHeight(const Vector3& worldPosition) const;

    void CollectDraws(const Camera& camera, DrawCalls& draws) override;

    Handle<TerrainData> terrainData;
    // Kept for the scenes and scripts that set them; the terrain draws no detail objects and no base map.
    float detailObjectDistance = 80;
    float basemapDistance = 1000;

protected:
    void OnDestroy() override;
    Bounds MeasureBounds() override;
    Handle<Mesh> BoundingMesh() const override;

private:
    Handle<Material> MaterialTemplate() const { return SharedMaterial(); }
    void SetMaterialTemplate(Handle<Material> material) { SetSharedMaterial(material); }
    /// The grid's mesh, made again after the data or its size has changed.
    const Mesh* GridMesh() const;
    Matrix4x4 GridToWorld() const;

    mutable Handle<Mesh> m_mesh;
    mutable Handle<TerrainData> m_meshData;
    mutable std::uint64_t m_meshVersion = 0;
    mutable Vector3 m_meshSize;
};

}  // namespace engine
