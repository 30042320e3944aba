/*
 * Enters a group in the shared probe set while it is enabled; its lists are only read later, at
 * the next query.
 */
#include "engine/graphics/lighting/LightProbeGroup.h"

#include "engine/graphics/lighting/LightProbes.h"

namespace engine {

void LightProbeGroup::MarkChanged() {
    // Marks the whole set stale, so the next query gathers every enabled group again.
    LightProbes::MarkChanged();
}

void LightProbeGroup::OnEnable() {
    LightProbes::Add(this);
}

void LightProbeGroup::OnDisable() {
    LightProbes::Remove(this);
}

void LightProbeGroup::Describe(ClassBuilder<LightProbeGroup>& type) {
    type.Field("probePositions", &LightProbeGroup::probePositions, Saved | Scripted)
        .Field("bakedProbes", &LightProbeGroup::bakedProbes, Saved | Scripted)
        .Field("occlusion", &LightProbeGroup::occlusion, Saved | Scripted)
        .Method("MarkChanged", &LightProbeGroup::MarkChanged, Scripted);
}

}  // namespace engine
