/*
 * Turns the stored grass into instanced draws for the main camera. `OnLoaded` builds the map of
 * cells, `Start` builds the type map and the draw distances, and `Update` hands the camera to
 * `RenderFoliage`. That method stores the camera's position and planes and the wind phase in
 * members, and the cell iteration then calls back through `IteractionAction`, `ProcessCellGrass`
 * and `ProcessSubdividedCell` down to `DrawDirect` or `DrawIndirect`, which read them. The cell
 * methods therefore depend on `RenderFoliage` having run, and edits to the types in the settings
 * count only after another `UpdateFoliageTypes`.
 */
#include "render/lighting/foliage/FoliageRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/GameState.h"
#include "engine/base/Text.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "render/ShaderManager.h"
#include "render/lighting/foliage/FoliageGlobals.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"

using namespace engine;

namespace MWFoliage {
namespace {

// These names are the contract with the grass shaders, so a rename has to happen on both sides.
// They are built once for the program instead of at each draw.
struct Ids {
    static inline const ShaderName _LightmapColor = "_LightmapColor";
    static inline const ShaderName _LightmapDir = "_LightmapDir";
    static inline const ShaderName _ShadowMask = "_ShadowMask";
    static inline const ShaderName _EmissiveColor = "_EmissiveColor";
    static inline const ShaderName _LightmapColorST = "_LightmapColorST";
    static inline const ShaderName _WavingTint = "_WavingTint";
    static inline const ShaderName _Terrain_Normal = "_Terrain_Normal";
    static inline const ShaderName _Color = "_Color";
    static inline const ShaderName _WaveAndDistance = "_WaveAndDistance";
    static inline const ShaderName _CameraPosition = "_CameraPosition";
    static inline const ShaderName _MatrixBuffer = "_MatrixBuffer";
    static inline const ShaderName _NormalBuffer = "_NormalBuffer";
    static inline const ShaderName _ColorBuffer = "_ColorBuffer";
    static inline const ShaderName _GrassCollPosition = "_GrassCollPosition";
    static inline const ShaderName _GrassCollParam = "_GrassCollParam";
};

constexpr std::string_view kDirectShader = "TA/RealTime/Grass/Direct";
constexpr std::string_view kIndirectShader = "TA/RealTime/Grass/Indirect";
// Scales the wind phase: at the default strength of 0.5 it advances by 0.5 * 0.05 = 0.025 per
// second.
constexpr float kWindRate = 0.05f;
constexpr float kWaveSpeedScale = 0.4f;
constexpr float kWaveAmountScale = 6;
// Bytes per element: a matrix is 16 floats of 4 bytes, a vector 4 floats. They must match the
// element types given to `BufferOf`.
constexpr int kMatrixStride = 64;
constexpr int kVectorStride = 16;
// The length of an indexed indirect draw's argument list, and of `m_TempDrawArgs`: index count,
// instance count, first index, base vertex and first instance.
constexpr int kArgumentCount = 5;

// Projection times view takes world positions to clip space, so the planes come out in world space
// and can be tested against the stored bounds directly.
Frustum PlanesOf(const Camera& camera) {
    return Frustum::FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

/// The batches' instances one after the other; a single batch is used as it is.
template <class T>
std::vector<T> Concatenated(const std::vector<FoliageCellSubdividedBatchData>& batches,
                            std::vector<T> FoliageCellSubdividedBatchData::* member, size_t total) {
    if (batches.size() == 1) {
        return batches[0].*member;
    }
    std::vector<T> all;
    // `total` counts matrices and serves only to reserve room. All three members are joined in the
    // same batch order, so one index still means the same instance in each buffer.
    all.reserve(total);
    for (const FoliageCellSubdividedBatchData& batch : batches) {
        all.insert(all.end(), (batch.*member).begin(), (batch.*member).end());
    }
    return all;
}

template <class T>
std::shared_ptr<GraphicsBuffer> BufferOf(const std::vector<T>& values, int stride) {
    // An empty list still gets a buffer of one element, whose contents are left unwritten. When
    // there are no matrices the instance count is 0 as well, so that element is not drawn.
    auto buffer = std::make_shared<GraphicsBuffer>(Mathf::Max(static_cast<int>(values.size()), 1), stride);
    if (!values.empty()) {
        buffer->SetData(values);
    }
    return buffer;
}

}  // namespace

void GPUBufferCellCachedData::Dispose() {
    for (std::shared_ptr<GraphicsBuffer>* buffer :
         {&m_BufferMatrixs, &m_BufferNormals, &m_BufferColors, &m_BufferArguments}) {
        if (*buffer) {
            (*buffer)->Release();
            // Clearing the pointer makes a second `Dispose` skip this buffer instead of releasing
            // it twice.
            buffer->reset();
        }
    }
}

// `m_iter` is built once, so no new function object is needed each frame. It captures `this`, so
// it must not be assigned to another renderer: the cells would then be processed with this one's
// state.
FoliageRenderer::FoliageRenderer()
    : m_CachedGPUBufferData(FoliageGlobals::RENDER_MAX_GPU_INDIRECT_BATCH_COUNT,
                            FoliageGlobals::RENDER_MAX_GPU_INDIRECT_EVICTION_COUNT),
      m_iter([this](int32_t hash) { IteractionAction(hash); }) {}

// Until this has run, the cells are only in the lists, the lookup by hash finds none of them and
// no grass is drawn.
void FoliageRenderer::OnLoaded() {
    m_Settings.m_FoliageData.OnAfterDeserialize();
}

// The cast is unchecked, so `source` has to be a `FoliageRenderer`. A later `OnAfterDeserialize`
// keeps the map assigned here as long as both lists are empty.
void FoliageRenderer::OnCopied(const Object& source) {
    // The cells are held once, in the map, which the description does not cover.
    m_Settings.m_FoliageData.m_FoliageData =
        static_cast<const FoliageRenderer&>(source).m_Settings.m_FoliageData.m_FoliageData;
}

bool FoliageRenderer::CanEnableIndirectInstancing() {
    const std::string device = Text::ToLower(GraphicsDevice::Name());
    for (const std::string& fragment : UNSUPPORT_GPU_LIST) {
        if (device.find(fragment) != std::string::npos) {
            return false;
        }
    }
    return false;
}

void FoliageRenderer::Start() {
    CanEnableIndirectInstancing();
    // Has to be set before `UpdateFoliageTypes`, which picks the shader of the grass materials by
    // this flag.
    m_EnableIndirectInstancing = false;
    UpdateFoliageTypes();
}

// When drawing is skipped here the wind phase stands still too, because `RenderFoliage` is what
// advances it.
void FoliageRenderer::Update() {
    if (GraphicsDevice::SupportsInstancing() && !Halvar::SRP::CustomGraphicsSettings::IsLowScene()) {
        RenderFoliage(Halvar::SRP::HVPipeline::mainCamera());
    }
}

void FoliageRenderer::OnDisable() {
    m_CachedGPUBufferData.Dispose();
}

// The map receives copies of the types, while the materials are reached through handles, so the
// shader change also applies to whatever else uses the same material.
void FoliageRenderer::UpdateFoliageTypes() {
    m_MaxDistanceGrass = 0;
    m_MaxDistanceAll = 0;
    m_FoliageTypes.clear();
    for (FoliageType& type : m_Settings.m_FoliageTypes) {
        if (type.m_IsGrassType) {
            m_MaxDistanceGrass = Mathf::Max(m_MaxDistanceGrass, type.m_RenderInfo.m_MaxDistance);
            const Handle<Material> material = type.m_RuntimeData.m_LODDataGrass.m_Material;
            if (material) {
                const Handle<Shader> shader =
                    ShaderManager::Find(m_EnableIndirectInstancing ? kIndirectShader : kDirectShader);
                // If the shader is not found, the material keeps the one it has.
                if (shader) {
                    material->SetShader(shader);
                }
            }
        }
        // Types that are not grass are entered too but do not extend the draw distance. Of two
        // types with the same hash, the later one stays.
        m_FoliageTypes.insert_or_assign(type.m_Hash, type);
    }
    const float viewDistance = m_Settings.m_FoliageData.m_TerrainDetailObjectViewDistance;
    // The farthest type sets the distance, within the fixed limit and the scene's view distance.
    // Types reaching 80 and 150 m with a view distance of 120 give 150, clamped to min(100, 120) =
    // 100.
    m_MaxDistanceGrass =
        Mathf::Clamp(m_MaxDistanceGrass, 0.0f, Mathf::Min(FoliageGlobals::FOLIAGE_MAX_GRASS_DISTANCE, viewDistance));
    m_MaxDistanceAll = Mathf::Max(m_MaxDistanceGrass, 0.0f);
    // The bounds tests yield squared distances, so the limits are squared once here and no square
    // root is needed per cell.
    m_MaxDistanceGrassSqr = m_MaxDistanceGrass * m_MaxDistanceGrass;
    m_MaxDistanceAllSqr = m_MaxDistanceAll * m_MaxDistanceAll;
    // Rounded up, because a camera near the edge of its cell sees into the next one: 60 m gives
    // 0.6 and so 1 neighbour, where rounding down would give 0 and lose the grass across the edge.
    // A distance of 0 leaves only the camera's own cell.
    m_CellNeighborCount = Mathf::CeilToInt(m_MaxDistanceAll / FoliageGlobals::CELL_SIZE);
}

// Planes, position and current cell must be set before the iteration at the end, whose callbacks
// read them. Without a camera nothing is drawn, and neither the wind nor the bending values
// change.
void FoliageRenderer::RenderFoliage(Handle<Camera> camera) {
    m_CurrentFrameCameraCull = camera;
    m_CurrentFrameCameraDraw = camera;
    if (!camera) {
        return;
    }
    m_CameraPlanes = PlanesOf(*camera);
    m_CurrentFrameCameraPosition = camera->GetTransform()->Position();
    currentCell.Set(m_CurrentFrameCameraPosition);

    // The phase is accumulated instead of being computed from the total time, so a change of
    // strength alters its pace without making it jump. Each call adds a step, so a second call in
    // one frame would speed up the wind.
    m_WindLastTime += Time::DeltaTime() * m_Settings.m_FoliageData.m_GrassWavingStrength * kWindRate;

    // The bending values are the same for all grass and go into the shader globals once per frame
    // instead of into every block. The range is sent squared: 1.5 m becomes 2.25.
    if (const Handle<GameObject> target = m_Settings.m_CollisionTarget) {
        const Vector3 position = target->GetTransform()->Position();
        MaterialPropertyBlock& globals = Shader::Globals();
        globals.SetVector(Ids::_GrassCollPosition, Vector4(position.x, position.y, position.z, 0));
        globals.SetVector(Ids::_GrassCollParam, Vector4(m_Settings.m_CollisionRange * m_Settings.m_CollisionRange,
                                                        m_Settings.m_FallStrength, m_Settings.m_CollisionHeight, 0));
    } else if (const Handle<Transform> player = BraskClient::GameState::GetLocalPlayer
                                                    ? BraskClient::GameState::GetLocalPlayer()
                                                    : Handle<Transform>()) {
        // Without a target the local player is adopted, if there is one. This frame sends no
        // values for it; the next call takes the branch above.
        m_Settings.m_CollisionTarget = player->GetGameObject();
    }

    // Visits (2n + 1)^3 hashes for n neighbours, so 27 for n = 1. Hashes without painted grass are
    // dropped in `IteractionAction`.
    FoliageCell::IterateNeighboring(currentCell, m_CellNeighborCount, m_iter);
}

void FoliageRenderer::IteractionAction(int32_t hash) {
    FoliageCellData* cell = m_Settings.m_FoliageData.m_FoliageData.TryGet(hash);
    if (!cell) {
        return;
    }
    // Squared distance to the nearest point of the grass's bounds, and 0 when the camera is inside
    // them, so a cell is kept as soon as part of it is in range: 30 m gives 900 against a limit of
    // 10000.
    const float distance = cell->m_Bounds.SqrDistance(m_CurrentFrameCameraPosition);
    if (distance <= m_MaxDistanceAllSqr && m_CameraPlanes.Intersects(cell->m_Bounds) &&
        distance <= m_MaxDistanceGrassSqr) {
        ProcessCellGrass(*cell);
    }
}

// Repeats the cell's tests on each sub-cell, so a large cell that is only partly in view costs
// draws just for the parts that pass. The squared distance is handed on for the limit of each
// type.
void FoliageRenderer::ProcessCellGrass(FoliageCellData& cell) {
    for (FoliageCellSubdivided& subCell : cell.m_FoliageDataSubdivided) {
        const Bounds& bounds = subCell.m_Data.m_Bounds;
        const float distance = bounds.SqrDistance(m_CurrentFrameCameraPosition);
        if (distance <= m_MaxDistanceGrassSqr && m_CameraPlanes.Intersects(bounds)) {
            ProcessSubdividedCell(cell, subCell, distance);
        }
    }
}

void FoliageRenderer::ProcessSubdividedCell(FoliageCellData& cell, FoliageCellSubdivided& subCell, float distance) {
    for (FoliageCellSubdividedType& entry : subCell.m_Data.m_Types) {
        // Painted grass refers to its type only by hash; if the settings no longer have that type,
        // its batches are skipped.
        const FoliageType* type = m_FoliageTypes.TryGet(entry.m_FoliageTypeHash);
        if (!type) {
            continue;
        }
        const float reach = type->m_RenderInfo.m_MaxDistance;
        // `distance` is already squared, so the reach is squared to match. A type reaching 40 m
        // has a limit of 1600 and is skipped in a sub-cell 50 m away (2500), even while other
        // types there are drawn.
        if (distance > reach * reach) {
            continue;
        }
        const FoliageTypeLODGrass& lod = type->m_RuntimeData.m_LODDataGrass;
        // Both draw methods dereference the mesh and the material, and `DrawIndirect` takes the
        // first batch, so all three must exist from here on.
        if (!lod.m_Mesh || !lod.m_Material || entry.m_Batches.empty()) {
            continue;
        }
        // A type can ask for indirect draws by itself while the renderer's own flag is off.
        if (m_EnableIndirectInstancing || type->m_RenderType == EFoliageRenderType::INSTANCED_INDIRECT) {
            DrawIndirect(cell, subCell, entry, *type);
        } else {
            DrawDirect(entry, *type);
        }
    }
}

// Holds what stays the same from draw to draw. It runs only while a batch's valid flag is false,
// so a later change of lightmap, tint or emissive colour shows only once that flag is cleared. A
// texture that is not set leaves its property in the block as it was.
void FoliageRenderer::SetUpBlock(MaterialPropertyBlock& block, const FoliageType& type) const {
    const FoliageData& data = m_Settings.m_FoliageData;
    if (data.m_LightmapColor) {
        block.SetTexture(Ids::_LightmapColor, data.m_LightmapColor);
    }
    if (data.m_LightmapDir) {
        block.SetTexture(Ids::_LightmapDir, data.m_LightmapDir);
    }
    if (data.m_ShadowMask) {
        block.SetTexture(Ids::_ShadowMask, data.m_ShadowMask);
    }
    block.SetColor(Ids::_EmissiveColor, type.m_RenderInfo.m_EmissiveColor);
    block.SetVector(Ids::_LightmapColorST, data.m_LightmapScaleOffset);
    block.SetColor(Ids::_WavingTint, data.m_GrassWavingTint);
}

// Written before every draw, since the wind and the camera move while the block is kept. With the
// default settings the wave values are 0.5 * 0.4 = 0.2 and 0.5 * 6 = 3, and a view distance of 100
// m is sent as 10000 and as its reciprocal 0.0001.
void FoliageRenderer::SetDrawValues(MaterialPropertyBlock& block) const {
    const FoliageData& data = m_Settings.m_FoliageData;
    const float viewDistance = data.m_TerrainDetailObjectViewDistance;
    const float viewDistanceSqr = viewDistance * viewDistance;
    block.SetVector(Ids::_WaveAndDistance, Vector4(m_WindLastTime, data.m_GrassWavingSpeed * kWaveSpeedScale,
                                                   data.m_GrassWavingAmount * kWaveAmountScale, viewDistanceSqr));
    const Vector3& camera = m_CurrentFrameCameraPosition;
    block.SetVector(Ids::_CameraPosition, Vector4(camera.x, camera.y, camera.z, 1 / viewDistanceSqr));
}

uint32_t FoliageRenderer::DrawnCount(size_t count) const {
    // A density outside 0 to 1 would ask for more instances than the batch holds, or for a negative count.
    const double wanted = std::trunc(static_cast<double>(m_Settings.m_GrassDensity) * static_cast<double>(count));
    // Written as a negation so that a density that is not a number also ends here, because every
    // comparison with it is false.
    if (!(wanted > 0)) {
        return 0;
    }
    // The limit is applied before the conversion, so the value always fits the integer. Half of
    // 999 instances is 499.5, cut to 499 by the truncation above.
    return static_cast<uint32_t>(std::min(wanted, static_cast<double>(count)));
}

void FoliageRenderer::DrawDirect(FoliageCellSubdividedType& entry, const FoliageType& type) {
    const FoliageTypeLODGrass& lod = type.m_RuntimeData.m_LODDataGrass;
    MeshDrawOptions options{
        .camera = m_CurrentFrameCameraDraw, .castShadows = ShadowCastingMode::Off, .receiveShadows = true};
    for (FoliageCellSubdividedBatchData& batch : entry.m_Batches) {
        MaterialPropertyBlock& block = batch.m_MaterialPropertyBlock();
        // False after loading and after an instance was hidden. The matrices are not part of the
        // block: they are passed with each draw, so a collapsed one takes effect at the next draw
        // in any case.
        if (!batch.m_IsMaterialPropertyBlockValid) {
            SetUpBlock(block, type);
            block.SetVectorArray(Ids::_Terrain_Normal, batch.m_TerrainNormal);
            block.SetVectorArray(Ids::_Color, batch.m_RandomColor);
            batch.m_IsMaterialPropertyBlockValid = true;
        }
        SetDrawValues(block);
        options.properties = &block;
        // A lower density drops instances from the end of the batch, so the same plants stay
        // visible from frame to frame. The normals and colours in the block still cover the whole
        // batch, and their indices keep matching.
        const std::span<const Matrix4x4> drawn(batch.m_Matrix.data(), DrawnCount(batch.m_Matrix.size()));
        Graphics::DrawMeshInstanced(*lod.m_Mesh, 0, *lod.m_Material, drawn, options);
    }
}

// Draws all batches of the type in this sub-cell with one call, using the first batch's block for
// the whole set. Normals and colours come from GPU buffers here, not from arrays in the block.
void FoliageRenderer::DrawIndirect(FoliageCellData& cell, FoliageCellSubdivided& subCell,
                                   FoliageCellSubdividedType& entry, const FoliageType& type) {
    const FoliageTypeLODGrass& lod = type.m_RuntimeData.m_LODDataGrass;
    FoliageCellSubdividedBatchData& first = entry.m_Batches.front();
    MaterialPropertyBlock& block = first.m_MaterialPropertyBlock();
    if (!first.m_IsMaterialPropertyBlockValid) {
        SetUpBlock(block, type);
        first.m_IsMaterialPropertyBlockValid = true;
    }
    SetDrawValues(block);

    const int64_t key = (static_cast<int64_t>(cell.m_Position.GetHashCode()) << 32 |
                         static_cast<int64_t>(subCell.m_Data.m_Position.GetHashCode())) +
                        static_cast<int64_t>(entry.m_FoliageTypeHash);
    GPUBufferCellCachedData* cached = m_CachedGPUBufferData.Find(key);
    if (!cached) {
        size_t total = 0;
        for (const FoliageCellSubdividedBatchData& batch : entry.m_Batches) {
            total += batch.m_Matrix.size();
        }
        GPUBufferCellCachedData buffers;
        buffers.m_BufferMatrixs =
            BufferOf(Concatenated(entry.m_Batches, &FoliageCellSubdividedBatchData::m_Matrix, total), kMatrixStride);
        buffers.m_BufferNormals = BufferOf(
            Concatenated(entry.m_Batches, &FoliageCellSubdividedBatchData::m_TerrainNormal, total), kVectorStride);
        buffers.m_BufferColors = BufferOf(
            Concatenated(entry.m_Batches, &FoliageCellSubdividedBatchData::m_RandomColor, total), kVectorStride);
        buffers.m_BufferArguments = std::make_shared<GraphicsBuffer>(1, kArgumentCount * sizeof(uint32_t));
        buffers.m_IndexCount = static_cast<uint32_t>(lod.m_Mesh->GetSubMesh(0).indexCount);
        buffers.m_InstanceCount = static_cast<uint32_t>(total);
        m_CachedGPUBufferData.Add(key, std::move(buffers));
        // The set was moved into the cache, so the pointer has to be fetched from there; the local
        // `buffers` no longer owns anything.
        cached = m_CachedGPUBufferData.Find(key);
    }

    // Bound at every draw and not under the valid flag, because a set that was evicted comes back
    // as new buffers while the block is still marked valid.
    block.SetBuffer(Ids::_MatrixBuffer, cached->m_BufferMatrixs);
    block.SetBuffer(Ids::_NormalBuffer, cached->m_BufferNormals);
    block.SetBuffer(Ids::_ColorBuffer, cached->m_BufferColors);
    m_TempDrawArgs[0] = cached->m_IndexCount;
    // Density changes only this argument; the buffers keep every instance, so no upload is needed.
    // Batches of 1000, 1000 and 400 at a density of 0.25 draw the first 600 of the joined 2400,
    // where the direct path would draw 250, 250 and 100. The last three arguments stay 0.
    m_TempDrawArgs[1] = DrawnCount(cached->m_InstanceCount);
    // `m_TempDrawArgs` is reused by each draw, but every cached set has its own argument buffer,
    // so a later draw does not overwrite the counts of an earlier one.
    cached->m_BufferArguments->SetData(m_TempDrawArgs);

    const MeshDrawOptions options{.camera = m_CurrentFrameCameraDraw,
                                  .properties = &block,
                                  .castShadows = ShadowCastingMode::Off,
                                  .receiveShadows = true};
    Graphics::DrawMeshInstancedIndirect(*lod.m_Mesh, *lod.m_Material, subCell.m_Data.m_Bounds,
                                        cached->m_BufferArguments, 0, options);
}

void FoliageTypeLODGrass::Describe(ClassBuilder<FoliageTypeLODGrass>& type) {
    type.Field("m_Material", &FoliageTypeLODGrass::m_Material, Saved)
        .Field("m_Mesh", &FoliageTypeLODGrass::m_Mesh, Saved);
}

void FoliageTypeRuntimeData::Describe(ClassBuilder<FoliageTypeRuntimeData>& type) {
    type.Field("m_LODDataGrass", &FoliageTypeRuntimeData::m_LODDataGrass, Saved);
}

void FoliageTypeRenderInfo::Describe(ClassBuilder<FoliageTypeRenderInfo>& type) {
    type.Field("m_MaxDistance", &FoliageTypeRenderInfo::m_MaxDistance, Saved)
        .Field("m_CastShadow", &FoliageTypeRenderInfo::m_CastShadow, Saved)
        .Field("m_EmissiveColor", &FoliageTypeRenderInfo::m_EmissiveColor, Saved);
}

// `m_Hash` is stored, not recomputed, because the painted cells refer to it; changing it cuts
// existing grass off from its type.
void FoliageType::Describe(ClassBuilder<FoliageType>& type) {
    type.Field("m_Hash", &FoliageType::m_Hash, Saved)
        .Field("m_RuntimeData", &FoliageType::m_RuntimeData, Saved)
        .Field("m_IsGrassType", &FoliageType::m_IsGrassType, Saved)
        .Field("m_RenderType", &FoliageType::m_RenderType, Saved)
        .Field("m_RenderInfo", &FoliageType::m_RenderInfo, Saved);
}

void FoliageRenderSettings::Describe(ClassBuilder<FoliageRenderSettings>& type) {
    type.Field("m_GrassDensity", &FoliageRenderSettings::m_GrassDensity, Saved)
        .Field("m_UsedCameraCulling", &FoliageRenderSettings::m_UsedCameraCulling, Saved)
        .Field("m_UsedCameraDrawing", &FoliageRenderSettings::m_UsedCameraDrawing, Saved)
        .Field("m_UsedLayer", &FoliageRenderSettings::m_UsedLayer, Saved)
        .Field("m_FoliageTypes", &FoliageRenderSettings::m_FoliageTypes, Saved)
        .Field("m_FoliageData", &FoliageRenderSettings::m_FoliageData, Saved)
        .Field("m_CollisionTarget", &FoliageRenderSettings::m_CollisionTarget, Saved)
        .Field("m_CollisionRange", &FoliageRenderSettings::m_CollisionRange, Saved)
        .Field("m_CollisionHeight", &FoliageRenderSettings::m_CollisionHeight, Saved)
        .Field("m_FallStrength", &FoliageRenderSettings::m_FallStrength, Saved);
}

// Only the settings are stored. The type map, the distances and the GPU buffers are rebuilt from
// them, and the camera state is set anew each frame.
void FoliageRenderer::Describe(ClassBuilder<FoliageRenderer>& type) {
    BRASK_ENUM(EFoliageType, GRASS);
    BRASK_ENUM(EFoliageRenderType, INSTANCED, INSTANCED_INDIRECT);
    type.Field("m_Settings", &FoliageRenderer::m_Settings, Saved);
}

}  // namespace MWFoliage
