/*
 * Computes the geometry of a shadow-mask bake and switches the lights of a bake scene. A
 * subdivision space splits its box into a grid of cells along x and z; the cell lists must be
 * filled, by RefreshSubdivisionBounds or from saved data, before a cell can be read or replaced.
 * The config asset holds that space beside the sun angles and turns an angle into a direction. The
 * bake tools work apart from these records and only set objects active or inactive.
 */
#include "render/lighting/daynight/DayNightToolSet.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace DayNightToolSet {

// A rotation keeps the length, so the result is a unit vector; an angle of zero gives (0, 0, 1).
Vector3 LookAtInfo::lookAt() const {
    return Quaternion::Euler(angle) * Vector3(0, 0, 1);
}

// Rebuilds both corner lists from the outer box, which discards cells changed through
// SetSubdivisionBoundsAt. The level check comes first, as it guards the divisions below and leaves
// the old lists intact when it throws.
void SubdivisionSpace::RefreshSubdivisionBounds() {
    if (subdivisionLevelX <= 0 || subdivisionLevelZ <= 0) {
        throw Error(Format("A subdivision space needs at least one cell each way, not {0} by {1}.", subdivisionLevelX,
                           subdivisionLevelZ));
    }
    const int count = subdivisionLevelX * subdivisionLevelZ;
    const float a = (maxXYZ.x - minXYZ.x) / static_cast<float>(subdivisionLevelX);
    const float b = (maxXYZ.z - minXYZ.z) / static_cast<float>(subdivisionLevelZ);
    subMinXYZs.assign(static_cast<size_t>(count), {});
    subMaxXYZs.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < count; ++i) {
        // The index runs along x first. With 2 by 2 cells over x and z from 0 to 10, a and b are
        // 5, and cell 3 has column 1 and row 1: it starts at (5, 5) and ends at (10, 10). In y
        // each cell spans the whole box.
        const float column = static_cast<float>(i % subdivisionLevelX);
        const float row = static_cast<float>(i / subdivisionLevelX);
        const Vector3 min(minXYZ.x + a * column, minXYZ.y, minXYZ.z + b * row);
        subMinXYZs[static_cast<size_t>(i)] = min;
        subMaxXYZs[static_cast<size_t>(i)] = min + Vector3(a, maxXYZ.y - minXYZ.y, b);
    }
}

void SubdivisionSpace::CheckIndex(int index) const {
    // The count comes from the minimum corners alone, so the maximum corners are checked as well:
    // the lists are saved as separate fields and need not be equally long.
    if (index < 0 || index >= TotalSubdivisionNum() || static_cast<size_t>(index) >= subMaxXYZs.size()) {
        throw Error(Format("There is no cell {0}: the space has {1}.", index, TotalSubdivisionNum()));
    }
}

std::array<Vector3, 2> SubdivisionSpace::GetSubdivisionBoundsAt(int index) const {
    CheckIndex(index);
    return {subMinXYZs[static_cast<size_t>(index)], subMaxXYZs[static_cast<size_t>(index)]};
}

// Only the combined index is checked, so posX must itself stay below subdivisionLevelX. With two
// columns, (1, 1) becomes cell 3.
std::array<Vector3, 2> SubdivisionSpace::GetSubdivisionBoundsAt(int posX, int posZ) const {
    return GetSubdivisionBoundsAt(posX + posZ * subdivisionLevelX);
}

void SubdivisionSpace::SetSubdivisionBoundsAt(int index, const Vector3& min, const Vector3& max) {
    CheckIndex(index);
    subMinXYZs[static_cast<size_t>(index)] = min;
    subMaxXYZs[static_cast<size_t>(index)] = max;
}

std::array<Vector3, 2> ShadowMaskConfigData::GetLookAtPositions(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= lookAtInfos.size()) {
        throw Error(Format("There is no sun direction {0}: the bake has {1}.", index, lookAtInfos.size()));
    }
    return {Vector3::Zero(), lookAtInfos[static_cast<size_t>(index)].lookAt()};
}

// Orders the channels by two selections instead of branching on the largest: q.x ends up as the
// maximum and d as maximum minus minimum. Hue is a fraction of a full turn. Green (0, 1, 0) gives
// q = (1, 0, -1/3, 0) and d = 1, hence hue 1/3, saturation 1 and value 1. The tiny 1e-10 terms
// keep greys and black from dividing by zero.
Color ColorUtility::RGB2HSV(const Color& c) {
    const Vector4 k(0, -1.0f / 3, 2.0f / 3, -1);
    const auto lerp = [](const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; };
    const Vector4 p = lerp({c.b, c.g, k.w, k.z}, {c.g, c.b, k.x, k.y}, c.g > c.b ? 1.0f : 0.0f);
    const Vector4 q = lerp({p.x, p.y, p.w, c.r}, {c.r, p.y, p.z, p.x}, c.r > p.x ? 1.0f : 0.0f);
    const float d = q.x - std::min(q.w, q.y);
    return {std::abs(q.z + (q.w - q.y) / (6 * d + 1e-10f)), d / (q.x + 1e-10f), q.x, 1};
}

void LightingDataHolder::Describe(ClassBuilder<LightingDataHolder>& type) {
    type.Constructor<>();
}

void LookAtInfo::Describe(ClassBuilder<LookAtInfo>& type) {
    type.Constructor<>().Field("angle", &LookAtInfo::angle, Saved);
}

void SubdivisionSpace::Describe(ClassBuilder<SubdivisionSpace>& type) {
    type.Constructor<>()
        .Field("minXYZ", &SubdivisionSpace::minXYZ, Saved)
        .Field("maxXYZ", &SubdivisionSpace::maxXYZ, Saved)
        .Field("subdivisionLevelX", &SubdivisionSpace::subdivisionLevelX, Saved)
        .Field("subdivisionLevelZ", &SubdivisionSpace::subdivisionLevelZ, Saved)
        .Field("subMinXYZs", &SubdivisionSpace::subMinXYZs, Saved)
        .Field("subMaxXYZs", &SubdivisionSpace::subMaxXYZs, Saved);
}

void ShadowMaskConfigData::Describe(ClassBuilder<ShadowMaskConfigData>& type) {
    using T = ShadowMaskConfigData;
    type.Field("targetLightingData", &T::targetLightingData, Saved)
        .Field("shadowMapSize", &T::shadowMapSize, Saved)
        .Field("enableSubDivisionGizmos", &T::enableSubDivisionGizmos, Saved)
        .Field("saveTempTexture", &T::saveTempTexture, Saved)
        .Field("subdivisionSpace", &T::subdivisionSpace, Saved)
        .Field("lookAtInfos", &T::lookAtInfos, Saved)
        .Field("shadowBias", &T::shadowBias, Saved);
}

}  // namespace DayNightToolSet

void LightingBakeTools::ToggleEvnLight(bool isOn) {
    if (EnvLightTran) {
        EnvLightTran->GetGameObject()->SetActive(isOn);
    }
}

void LightingBakeTools::ToggleShadowLight(int idx) {
    if (!ShadowBakeRootTran) {
        return;
    }
    // The smaller number keeps GetChild within range when the root has fewer than four children.
    // An idx outside the range, such as -1, matches none and turns them all off.
    const int count = std::min(4, ShadowBakeRootTran->ChildCount());
    for (int i = 0; i < count; ++i) {
        ShadowBakeRootTran->GetChild(i)->GetGameObject()->SetActive(i == idx);
    }
}

// The type is a set of flags: 3 (day and night) shows those two roots and hides the shadow root,
// and 0 hides all three. Unassigned roots are skipped.
void LightingBakeTools::ToggleRoot(int type) {
    const auto show = [](const Handle<Transform>& root, bool active) {
        if (root) {
            root->GetGameObject()->SetActive(active);
        }
    };
    show(DayBakeRootTran, (type & day) != 0);
    show(NightBakeRootTran, (type & night) != 0);
    show(ShadowBakeRootTran, (type & shadowMask) != 0);
}

void LightingBakeTools::Describe(ClassBuilder<LightingBakeTools>& type) {
    type.Field("LightRoot", &LightingBakeTools::LightRoot, Saved)
        .Field("EnvLightTran", &LightingBakeTools::EnvLightTran, Saved)
        .Field("DayBakeRootTran", &LightingBakeTools::DayBakeRootTran, Saved)
        .Field("NightBakeRootTran", &LightingBakeTools::NightBakeRootTran, Saved)
        .Field("ShadowBakeRootTran", &LightingBakeTools::ShadowBakeRootTran, Saved);
}

void DayCombineData::Describe(ClassBuilder<DayCombineData>&) {}
