#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"
#include "render/lighting/foliage/FoliageCell.h"

namespace engine {
class MaterialPropertyBlock;
class Texture;
}  // namespace engine

namespace MWFoliage {

/// Up to `RENDER_BATCH_SIZE` instances of one grass type, drawn in one call, with their terrain normals and colours.
struct FoliageCellSubdividedBatchData {
    BRASK_RECORD(FoliageCellSubdividedBatchData)

    std::vector<engine::Matrix4x4> m_Matrix;
    std::vector<engine::Vector4> m_TerrainNormal;
    std::vector<engine::Vector4> m_RandomColor;
    bool m_IsMaterialPropertyBlockValid = false;  ///< Whether the block holds this batch's set-up values.

    /// Made on first use; the renderer fills it once and then changes only its per-draw values.
    engine::MaterialPropertyBlock& m_MaterialPropertyBlock();

private:
    std::shared_ptr<engine::MaterialPropertyBlock> m_block;
};

/// The batches of one grass type in a sub-cell.
struct FoliageCellSubdividedType {
    BRASK_RECORD(FoliageCellSubdividedType)

    int32_t m_FoliageTypeHash = 0;
    std::vector<FoliageCellSubdividedBatchData> m_Batches;
};

struct FoliageCellSubdividedData {
    BRASK_RECORD(FoliageCellSubdividedData)

    engine::Bounds m_Bounds;  ///< Of the grass in the sub-cell.
    FoliageCell m_Position;   ///< In 20 m steps.
    std::vector<FoliageCellSubdividedType> m_Types;
};

struct FoliageCellSubdivided {
    BRASK_RECORD(FoliageCellSubdivided)

    /// The hash of the sub-cell's coordinates in 20 m steps from the cell's bounds minimum.
    int32_t m_LocalPositionHash = 0;
    FoliageCellSubdividedData m_Data;
};

/// The grass of one 100 m cell.
struct FoliageCellData {
    BRASK_RECORD(FoliageCellData)

    engine::Bounds m_Bounds;  ///< Of the grass in the cell.
    FoliageCell m_Position;   ///< In 100 m steps.
    std::vector<FoliageCellSubdivided> m_FoliageDataSubdivided;
};

/// The grass painted over a scene, by 100 m cell, with its lightmap and wind. Stored as two lists, which become the
/// map of cells after loading.
struct FoliageData {
    BRASK_RECORD(FoliageData)

    engine::Handle<engine::Texture> m_LightmapColor;
    engine::Handle<engine::Texture> m_LightmapDir;
    engine::Handle<engine::Texture> m_ShadowMask;
    engine::Vector4 m_LightmapScaleOffset;  ///< Scale in x and y, offset in z and w.
    engine::Color m_GrassWavingTint{0.7f, 0.6f, 0.5f, 1};
    float m_GrassWavingSpeed = 0.5f;
    float m_GrassWavingAmount = 0.5f;
    float m_GrassWavingStrength = 0.5f;  ///< How fast the wind's phase runs.
    float m_TerrainDetailObjectViewDistance = 100;
    engine::OrderedMap<int32_t, FoliageCellData> m_FoliageData;  ///< By cell hash.
    std::vector<int32_t> Keys;
    std::vector<FoliageCellData> Values;

    /// Puts the map into `Keys` and `Values`.
    void OnBeforeSerialize();
    /// Builds the map from as many pairs as both lists hold, and empties them, so that the grass is held once.
    void OnAfterDeserialize();

    /// Hides every instance nearer than `radius` to `position` by collapsing its matrix.
    void RemoveFoliageInstance(const engine::Vector3& position, float radius);
};

}  // namespace MWFoliage
