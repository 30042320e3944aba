#include "world/streaming/lod/PerfTunerLod.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/culling/ParticleSystemCullingGroup.h"
#include "world/streaming/lod/FXLODGroup.h"

using namespace engine;

void PerfTunerLod::AddSceneEffect(Handle<ParticleSystem> particleSystem) {
    if (!particleSystem || particleSystem->GetGameObject()->Name() == "SNOWFALL") {
        return;
    }
    const Handle<ParticleSystemCullingGroup> culling =
        particleSystem->GetGameObject()->GetOrAddComponent<ParticleSystemCullingGroup>();
    culling->m_particleSystem = particleSystem;
}

void PerfTunerLod::OverrideMaxDistanceFXLODGroup(Handle<GameObject> go, bool isOverride, float distance) {
    if (!go) {
        return;
    }
    if (const Handle<Halvar::LOD::FXLODGroup> group = go->GetComponent<Halvar::LOD::FXLODGroup>()) {
        group->OverrideMaxDistance = isOverride;
        group->MaxDistance = distance;
    }
}
