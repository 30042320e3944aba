#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Frustum.h"
#include "engine/scene/Behaviour.h"
#include "render/lighting/foliage/FoliageCache.h"
#include "render/lighting/foliage/FoliageData.h"

namespace engine {
class Camera;
class GameObject;
class GraphicsBuffer;
class Material;
class Mesh;
}  // namespace engine

namespace MWFoliage {

enum class EFoliageType { GRASS = 0 };
enum class EFoliageRenderType { INSTANCED = 0, INSTANCED_INDIRECT = 1 };

struct FoliageTypeLODGrass {
    BRASK_RECORD(FoliageTypeLODGrass)

    engine::Handle<engine::Material> m_Material;
    engine::Handle<engine::Mesh> m_Mesh;
};

struct FoliageTypeRuntimeData {
    BRASK_RECORD(FoliageTypeRuntimeData)

    FoliageTypeLODGrass m_LODDataGrass;
};

struct FoliageTypeRenderInfo {
    BRASK_RECORD(FoliageTypeRenderInfo)

    float m_MaxDistance = 0;
    bool m_CastShadow = false;  ///< Grass never casts shadows, whatever this says.
    engine::Color m_EmissiveColor = engine::Color::Black();
};

/// One kind of grass: its mesh and material, and how far it is drawn.
struct FoliageType {
    BRASK_RECORD(FoliageType)

    int32_t m_Hash = 0;  ///< Its key; unique within the settings.
    FoliageTypeRuntimeData m_RuntimeData;
    bool m_IsGrassType = true;
    EFoliageRenderType m_RenderType = EFoliageRenderType::INSTANCED;
    FoliageTypeRenderInfo m_RenderInfo;
};

/// What the renderer draws, as the scene stores it.
struct FoliageRenderSettings {
    BRASK_RECORD(FoliageRenderSettings)

    float m_GrassDensity = 1;  ///< The share of each batch's instances that is drawn.
    engine::Handle<engine::Camera> m_UsedCameraCulling;
    engine::Handle<engine::Camera> m_UsedCameraDrawing;
    std::string m_UsedLayer = "Default";
    std::vector<FoliageType> m_FoliageTypes;
    FoliageData m_FoliageData;
    engine::Handle<engine::GameObject> m_CollisionTarget;  ///< Whose position the grass bends away from.
    float m_CollisionRange = 1;
    float m_CollisionHeight = 2;
    float m_FallStrength = 0.6f;
};

/// The GPU copies of a sub-cell's batches of one type, for indirect draws.
struct GPUBufferCellCachedData {
    std::shared_ptr<engine::GraphicsBuffer> m_BufferMatrixs;
    std::shared_ptr<engine::GraphicsBuffer> m_BufferNormals;
    std::shared_ptr<engine::GraphicsBuffer> m_BufferColors;
    std::shared_ptr<engine::GraphicsBuffer> m_BufferArguments;
    uint32_t m_IndexCount = 0;
    uint32_t m_InstanceCount = 0;

    /// Frees the GPU memory of each buffer that exists.
    void Dispose();
};

/// Draws the grass painted over the scene. Each frame it visits the 100 m cells around the main camera by their
/// hashes, culls them and their 20 m sub-cells by distance and frustum, and draws every visible batch as one instanced
/// draw of its type's mesh, with the wind, lightmap and bending values that the grass shaders read. The indirect path
/// keeps GPU copies of the batches until they are evicted or the renderer is disabled. Main thread only.
class FoliageRenderer : public engine::Behaviour {
    BRASK_CLASS(FoliageRenderer, engine::Behaviour)

public:
    FoliageRenderer();

    /// Whether the device could draw grass through indirect draws. It never may: some drivers draw them wrong.
    static bool CanEnableIndirectInstancing();
    /// Rebuilds the type map from the settings and the draw distances from the types.
    void UpdateFoliageTypes();
    void RenderFoliage(engine::Handle<engine::Camera> camera);
    void IteractionAction(int32_t hash);
    void ProcessCellGrass(FoliageCellData& cell);
    void ProcessSubdividedCell(FoliageCellData& cell, FoliageCellSubdivided& subCell, float distance);

    FoliageRenderSettings& Settings() { return m_Settings; }
    float GrassDistance() const { return m_MaxDistanceGrass; }
    int CellNeighborCount() const { return m_CellNeighborCount; }
    /// Sets of GPU buffers that the indirect path holds.
    int CachedBufferCount() const { return m_CachedGPUBufferData.Count(); }
    /// The arguments of the last indirect draw.
    const std::array<uint32_t, 5>& DrawArguments() const { return m_TempDrawArgs; }

    static inline const std::vector<std::string> UNSUPPORT_GPU_LIST = {"mali"};

protected:
    void OnLoaded() override;
    void OnCopied(const engine::Object& source) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetUpBlock(engine::MaterialPropertyBlock& block, const FoliageType& type) const;
    void SetDrawValues(engine::MaterialPropertyBlock& block) const;
    void DrawDirect(FoliageCellSubdividedType& entry, const FoliageType& type);
    void DrawIndirect(FoliageCellData& cell, FoliageCellSubdivided& subCell, FoliageCellSubdividedType& entry,
                      const FoliageType& type);
    /// The instances that a density asks of a batch of `count`, within 0 and the batch.
    uint32_t DrawnCount(size_t count) const;

    FoliageRenderSettings m_Settings;
    engine::OrderedMap<int32_t, FoliageType> m_FoliageTypes;
    bool m_EnableIndirectInstancing = false;
    float m_MaxDistanceGrass = 0;
    float m_MaxDistanceGrassSqr = 0;
    float m_MaxDistanceAll = 0;
    float m_MaxDistanceAllSqr = 0;
    int m_CellNeighborCount = 0;
    FoliageDisposableCache<int64_t, GPUBufferCellCachedData> m_CachedGPUBufferData;
    std::array<uint32_t, 5> m_TempDrawArgs{};
    engine::Frustum m_CameraPlanes;
    FoliageCell currentCell;
    engine::Handle<engine::Camera> m_CurrentFrameCameraCull;
    engine::Handle<engine::Camera> m_CurrentFrameCameraDraw;
    engine::Vector3 m_CurrentFrameCameraPosition;
    float m_WindLastTime = 0;
    FoliageIterationAction m_iter;
};

}  // namespace MWFoliage
