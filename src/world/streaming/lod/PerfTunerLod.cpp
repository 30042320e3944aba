#include "world/streaming/lod/PerfTunerLod.h"

#include "camera/input/PlayerController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/culling/ParticleSystemCullingGroup.h"
#include "world/streaming/lod/FXLODGroup.h"
#include "world/streaming/lod/MWLODGroup.h"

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

namespace {

std::vector<Handle<Morwen::LOD::MWLODGroup>> LocalPlayerGroups() {
    const Handle<BraskEngine::PlayerController> player = BraskEngine::PlayerController::Instance();
    if (!player) {
        return {};
    }
    return player->GetGameObject()->GetComponentsInChildren<Morwen::LOD::MWLODGroup>();
}

}  // namespace

void PerfTunerLod::SetPlayerToLODS() {
    for (const Handle<Morwen::LOD::MWLODGroup> group : LocalPlayerGroups()) {
        group->ForceSetToLods();
    }
}

void PerfTunerLod::ResetPlaeryLodGroup() {
    for (const Handle<Morwen::LOD::MWLODGroup> group : LocalPlayerGroups()) {
        group->ResetLodGroup();
    }
}
