/*
 * Enables one of three renderer sets each frame, chosen by the distance between the object and the
 * main camera. `Update` turns that distance into a level, applies the limit from `SetMaxLOD` and
 * hands the result to `SetLODLevel`, which does the switching. `Awake` first gives the coarser
 * sets the lightmap data of the finest one. The enable and disable callbacks pass control between
 * this component and the engine's `LODGroup`, so that the two do not both switch renderers.
 */
#include "world/streaming/lod/HVLODGroup.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "render/pipeline/HVPipeline.h"

#include <algorithm>

using namespace engine;

namespace Halvar::LOD {

void HVLODGroup::Awake() {
    for (auto* set : {&_LOD1Renderers, &_LOD2Renderers}) {
        // Renderers are paired by index, so the sets must list matching parts in the same order.
        // With 3 renderers in `LOD0` and 5 in `LOD1`, the last two keep their own lightmap data.
        const size_t pairs = std::min(set->size(), _LOD0Renderers.size());
        for (size_t index = 0; index < pairs; ++index) {
            const Handle<Renderer> target = (*set)[index];
            const Handle<Renderer> source = _LOD0Renderers[index];
            if (target && source) {
                target->SetLightmapIndex(source->LightmapIndex());
                target->SetLightmapScaleOffset(source->LightmapScaleOffset());
            }
        }
    }
}

void HVLODGroup::SwitchEngineGroup(bool enabled) {
    if (const Handle<LODGroup> group = GetComponent<LODGroup>()) {
        group->SetEnabled(enabled);
    }
}

void HVLODGroup::OnEnable() {
    SwitchEngineGroup(false);
}

void HVLODGroup::OnDisable() {
    SwitchEngineGroup(true);
}

void HVLODGroup::SetLODLevel(eHVLODLevel level) {
    const std::vector<Handle<Renderer>>* sets[] = {&_LOD0Renderers, &_LOD1Renderers, &_LOD2Renderers};
    for (int index = 0; index < 3; ++index) {
        for (const Handle<Renderer> renderer : *sets[index]) {
            if (renderer) {
                renderer->SetEnabled(index == static_cast<int>(level));
            }
        }
    }
    _curLODLevel = level;
}

void HVLODGroup::SetMaxLOD(eHVLODLevel level) {
    _maxLODLevel = static_cast<eHVLODLevel>(std::clamp(static_cast<int>(level), 0, 2));
}

void HVLODGroup::UpdateFromLODGroup() {
    const Handle<LODGroup> group = GetComponent<LODGroup>();
    if (!group || group->GetLODs().empty()) {
        return;
    }
    const std::vector<engine::LOD>& lods = group->GetLODs();
    float* fractions[] = {&maxLOD0, &maxLOD1, &maxLOD2};
    std::vector<Handle<Renderer>>* sets[] = {&_LOD0Renderers, &_LOD1Renderers, &_LOD2Renderers};
    // A group with fewer than three levels leaves the remaining sets and fractions as they were. A
    // transition height of 0.6 is stored as 0.4, which `Update` turns into a border of 24 when
    // `maxViewDistance` is 60.
    for (size_t index = 0; index < std::min<size_t>(3, lods.size()); ++index) {
        *fractions[index] = 1 - lods[index].screenRelativeTransitionHeight;
        *sets[index] = lods[index].renderers;
    }
    SetLODLevel(eHVLODLevel::LOD0);
}

std::vector<Handle<GameObject>> HVLODGroup::GetLOD0Objects() const {
    std::vector<Handle<GameObject>> objects;
    for (const Handle<Renderer> renderer : _LOD0Renderers) {
        if (renderer) {
            objects.push_back(renderer->GetGameObject());
        }
    }
    return objects;
}

void HVLODGroup::Update() {
    // Returns before the limit is applied, so a part on an ignored layer shows `LOD0` even after
    // `SetMaxLOD(LOD2)`.
    if ((Layers::Bit(GetGameObject()->Layer()) & ignoreLayer) != 0) {
        SetLODLevel(eHVLODLevel::LOD0);
        return;
    }
    if (!Halvar::SRP::HVPipeline::hasMainCamera()) {
        return;
    }
    const float d = Vector3::Distance(Halvar::SRP::HVPipeline::mainCamera()->GetTransform()->Position(),
                                      GetTransform()->Position());
    // With `maxViewDistance` 60, `maxLOD0` 0.5 and `maxLOD1` 0.8 the borders are 30 and 48, so a
    // distance of 40 gives level 1. From 48 on the level stays 2.
    int level = d < maxViewDistance * maxLOD0 ? 0 : d < maxViewDistance * maxLOD1 ? 1 : 2;
    // A higher number is a coarser level, so the limit acts as a lower bound: level 0 under a
    // limit of `LOD1` becomes 1.
    level = std::max(level, static_cast<int>(_maxLODLevel));
    SetLODLevel(static_cast<eHVLODLevel>(level));
}

void HVLODGroup::Describe(ClassBuilder<HVLODGroup>& type) {
    using Self = HVLODGroup;
    BRASK_ENUM(eHVLODLevel, LOD0, LOD1, LOD2);
    type.Field("ignoreLayer", &Self::ignoreLayer, Saved)
        .Field("maxViewDistance", &Self::maxViewDistance, Saved)
        .Field("maxLOD0", &Self::maxLOD0, Saved)
        .Field("maxLOD1", &Self::maxLOD1, Saved)
        .Field("maxLOD2", &Self::maxLOD2, Saved)
        .Field("_LOD0Renderers", &Self::_LOD0Renderers, Saved)
        .Field("_LOD1Renderers", &Self::_LOD1Renderers, Saved)
        .Field("_LOD2Renderers", &Self::_LOD2Renderers, Saved);
}

}  // namespace Halvar::LOD
