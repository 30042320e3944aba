/*
 * Converts the painted grass between the two stored lists and the map used at run time, hides
 * single instances, and tells the engine which members are stored. A save needs
 * `OnBeforeSerialize` first and a load needs `OnAfterDeserialize` afterwards, because the map
 * itself is not described. `RemoveFoliageInstance` works on the map and clears a flag in the
 * batches it touches, which makes the renderer fill their property blocks again.
 */
#include "render/lighting/foliage/FoliageData.h"

#include <algorithm>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Texture.h"
#include "engine/object/MathTypes.h"

using namespace engine;

namespace MWFoliage {

// The block is kept between calls, so values set for one draw are still there at the next. A copy
// of the batch taken after the first call shares the block; one taken before it makes its own.
MaterialPropertyBlock& FoliageCellSubdividedBatchData::m_MaterialPropertyBlock() {
    if (!m_block) {
        m_block = std::make_shared<MaterialPropertyBlock>();
    }
    return *m_block;
}

// The value at index i belongs to the key at index i. The cells are copied and the map stays
// usable, so the grass is held twice until the lists are emptied.
void FoliageData::OnBeforeSerialize() {
    Keys.clear();
    Values.clear();
    for (const auto& [key, value] : m_FoliageData) {
        Keys.push_back(key);
        Values.push_back(value);
    }
}

void FoliageData::OnAfterDeserialize() {
    if (Keys.empty() && Values.empty()) {
        // A copy, whose cells came with the map.
        return;
    }
    m_FoliageData.clear();
    // An unmatched tail is dropped: three keys and two values give two cells. If a key occurs
    // twice, the later cell wins.
    const size_t count = std::min(Keys.size(), Values.size());
    for (size_t i = 0; i < count; ++i) {
        m_FoliageData.insert_or_assign(Keys[i], std::move(Values[i]));
    }
    Keys.clear();
    Values.clear();
}

void FoliageData::RemoveFoliageInstance(const Vector3& position, float radius) {
    const Vector3 reach(radius, radius, radius);
    const Vector3 min = position - reach;
    const Vector3 max = position + reach;
    FoliageCell::IterateMinMax(min, max, false, [&](int32_t hash) {
        FoliageCellData* cell = m_FoliageData.TryGet(hash);
        if (!cell) {
            return;
        }
        // Sub-cell hashes count from the minimum of the cell's grass bounds, not from the world
        // origin, so the search box is shifted first. With a minimum of x = 104, a box from 125 to
        // 135 is looked up as 21 to 31.
        const Vector3 origin = cell->m_Bounds.Min();
        FoliageCell::IterateMinMax(min - origin, max - origin, true, [&](int32_t localHash) {
            for (FoliageCellSubdivided& subCell : cell->m_FoliageDataSubdivided) {
                if (subCell.m_LocalPositionHash != localHash) {
                    continue;
                }
                for (FoliageCellSubdividedType& type : subCell.m_Data.m_Types) {
                    for (FoliageCellSubdividedBatchData& batch : type.m_Batches) {
                        for (Matrix4x4& matrix : batch.m_Matrix) {
                            // The hashes only narrow the search; this world-space test decides. It
                            // is strict, so a radius of 0 hides nothing.
                            if ((matrix.Position() - position).Magnitude() < radius) {
                                // The instance stays in its list, since normals and colours are
                                // matched to matrices by index and erasing one matrix would shift
                                // the rest.
                                matrix(3, 3) = 0;
                                batch.m_IsMaterialPropertyBlockValid = false;
                            }
                        }
                    }
                }
            }
        });
    });
}

// The valid flag is not marked `Saved`, as the block it describes exists only at run time. A newly
// loaded batch starts with false and is set up at its first draw.
void FoliageCellSubdividedBatchData::Describe(ClassBuilder<FoliageCellSubdividedBatchData>& type) {
    type.Field("m_Matrix", &FoliageCellSubdividedBatchData::m_Matrix, Saved | Scripted)
        .Field("m_IsMaterialPropertyBlockValid", &FoliageCellSubdividedBatchData::m_IsMaterialPropertyBlockValid,
               Scripted)
        .Field("m_TerrainNormal", &FoliageCellSubdividedBatchData::m_TerrainNormal, Saved | Scripted)
        .Field("m_RandomColor", &FoliageCellSubdividedBatchData::m_RandomColor, Saved | Scripted);
}

void FoliageCellSubdividedType::Describe(ClassBuilder<FoliageCellSubdividedType>& type) {
    type.Field("m_FoliageTypeHash", &FoliageCellSubdividedType::m_FoliageTypeHash, Saved | Scripted)
        .Field("m_Batches", &FoliageCellSubdividedType::m_Batches, Saved | Scripted);
}

void FoliageCellSubdividedData::Describe(ClassBuilder<FoliageCellSubdividedData>& type) {
    type.Field("m_Bounds", &FoliageCellSubdividedData::m_Bounds, Saved | Scripted)
        .Field("m_Position", &FoliageCellSubdividedData::m_Position, Saved | Scripted)
        .Field("m_Types", &FoliageCellSubdividedData::m_Types, Saved | Scripted);
}

// The stored hash depends on the minimum of the owning cell's `m_Bounds`, so changing those bounds
// means computing the hashes again.
void FoliageCellSubdivided::Describe(ClassBuilder<FoliageCellSubdivided>& type) {
    type.Field("m_LocalPositionHash", &FoliageCellSubdivided::m_LocalPositionHash, Saved | Scripted)
        .Field("m_Data", &FoliageCellSubdivided::m_Data, Saved | Scripted);
}

void FoliageCellData::Describe(ClassBuilder<FoliageCellData>& type) {
    type.Field("m_Bounds", &FoliageCellData::m_Bounds, Saved | Scripted)
        .Field("m_Position", &FoliageCellData::m_Position, Saved | Scripted)
        .Field("m_FoliageDataSubdivided", &FoliageCellData::m_FoliageDataSubdivided, Saved | Scripted);
}

void FoliageData::Describe(ClassBuilder<FoliageData>& type) {
    type.Field("m_LightmapColor", &FoliageData::m_LightmapColor, Saved | Scripted)
        .Field("m_LightmapDir", &FoliageData::m_LightmapDir, Saved | Scripted)
        .Field("m_ShadowMask", &FoliageData::m_ShadowMask, Saved | Scripted)
        .Field("m_LightmapScaleOffset", &FoliageData::m_LightmapScaleOffset, Saved | Scripted)
        .Field("m_GrassWavingTint", &FoliageData::m_GrassWavingTint, Saved | Scripted)
        .Field("m_GrassWavingSpeed", &FoliageData::m_GrassWavingSpeed, Saved | Scripted)
        .Field("m_GrassWavingAmount", &FoliageData::m_GrassWavingAmount, Saved | Scripted)
        .Field("m_GrassWavingStrength", &FoliageData::m_GrassWavingStrength, Saved | Scripted)
        .Field("m_TerrainDetailObjectViewDistance", &FoliageData::m_TerrainDetailObjectViewDistance, Saved | Scripted)
        .Field("Keys", &FoliageData::Keys, Saved | Scripted)
        .Field("Values", &FoliageData::Values, Saved | Scripted)
        .Method("RemoveFoliageInstance", &FoliageData::RemoveFoliageInstance, Scripted);
}

}  // namespace MWFoliage
