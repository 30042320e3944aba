/*
 * Applies culling and level-of-detail settings to effects, models and the local player on behalf
 * of callers that hold an object. The methods keep no state of their own: they find the components
 * under the object, add a culling component where one is needed, and pass the values on. Most
 * level changes go through `SetLodNew` or straight to the groups' own methods.
 */
#include "world/streaming/lod/PerfTunerLod.h"

#include <algorithm>

#include "camera/input/PlayerController.h"
#include "character/PerfTuner.h"
#include "engine/graphics/Renderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "world/streaming/culling/CameraCulling.h"
#include "world/streaming/culling/ParticleSystemCullingGroup.h"
#include "world/streaming/lod/FXLODGroup.h"
#include "world/streaming/lod/MWLODGroup.h"

using namespace engine;

namespace {

// Compared with the whole object name, case included.
constexpr char kUnculledEffect[] = "SNOWFALL";

}  // namespace

void PerfTunerLod::AddSceneEffect(Handle<ParticleSystem> particleSystem) {
    if (particleSystem && particleSystem->GetGameObject()->Name() != kUnculledEffect) {
        AddCulingGroup({particleSystem});
    }
}

// Repeated calls do not stack components, since an existing one is reused. Null entries are passed
// over. The "SNOWFALL" exception is not made here, so callers must filter first, as the two in
// this class do.
void PerfTunerLod::AddCulingGroup(const std::vector<Handle<ParticleSystem>>& particleSystems) {
    for (const Handle<ParticleSystem>& particleSystem : particleSystems) {
        if (particleSystem) {
            particleSystem->GetGameObject()->GetOrAddComponent<ParticleSystemCullingGroup>()->m_particleSystem =
                particleSystem;
        }
    }
}

void PerfTunerLod::SetSceneShow() {
    if (const Handle<GameObject> arts = GameObject::Find("Arts")) {
        std::vector<Handle<ParticleSystem>> culled;
        for (const Handle<ParticleSystem> system : arts->GetComponentsInChildren<ParticleSystem>()) {
            if (system->GetGameObject()->Name() != kUnculledEffect) {
                culled.push_back(system);
            }
        }
        AddCulingGroup(culled);
    }
    // Writes the current value back to run the setter again, whether or not "Arts" was found.
    PerfTuner::SetShadowMapEnabled(PerfTuner::ShadowMapEnabled());
}

void PerfTunerLod::SetLodNew(GameObject& go, int level, bool bForce) {
    using Level = Morwen::LOD::MWLODGroup::eLODLevel;
    for (const Handle<Morwen::LOD::MWLODGroup> group : go.GetComponentsInChildren<Morwen::LOD::MWLODGroup>()) {
        // A negative level is no valid bound, so the range is left alone. For level 1, both bounds
        // become 1 before the level is requested, so the group already has its new range by then.
        if (level >= 0) {
            group->SetHighLOD(static_cast<Level>(level));
            group->SetLowLOD(static_cast<Level>(level));
        }
        group->SetLODLevelInt(level, bForce);
    }
}

void PerfTunerLod::SetGOLodLevel(GameObject& go, int lv) {
    SetLodNew(go, lv, false);
}

void PerfTunerLod::SetLodLayerMask(GameObject& go, int value) {
    for (const Handle<Morwen::LOD::MWLODGroup> group : go.GetComponentsInChildren<Morwen::LOD::MWLODGroup>()) {
        group->SetLayer(value);
    }
}

void PerfTunerLod::SetTargetToLODS(GameObject& target) {
    for (const Handle<Morwen::LOD::MWLODGroup> group : target.GetComponentsInChildren<Morwen::LOD::MWLODGroup>()) {
        group->ForceSetToLods();
    }
}

void PerfTunerLod::SetRTTToLODS(GameObject& target, bool bForce) {
    for (const Handle<Morwen::LOD::MWLODGroup> group : target.GetComponentsInChildren<Morwen::LOD::MWLODGroup>()) {
        // Looks for a live renderer, not just a filled list: a list that holds nothing but null
        // handles counts as having no close-up.
        const bool hasCloseUp = std::ranges::any_of(
            group->LODSRenderers, [](const Handle<Renderer>& each) { return static_cast<bool>(each); });
        if (hasCloseUp) {
            group->ForceSetToLods();
        } else {
            SetLodNew(target, 0, bForce);
        }
    }
}

// A component that is already there has its four settings overwritten, so the last call wins.
void PerfTunerLod::AddCameraCulling(GameObject& go, int interval, float distance, bool angleLimit, float angle) {
    const Handle<CameraCulling> culling = go.GetOrAddComponent<CameraCulling>();
    culling->Interval = interval;
    culling->Distance = distance;
    culling->AngleLimit = angleLimit;
    culling->Angle = angle;
}

void PerfTunerLod::OverrideMaxDistanceFXLODGroup(Handle<GameObject> go, bool isOverride, float distance) {
    if (!go) {
        return;
    }
    if (const Handle<Halvar::LOD::FXLODGroup> group = go->GetComponent<Halvar::LOD::FXLODGroup>()) {
        // Flag and distance are both written even when the override is switched off.
        group->SetOverrideMaxDistance(isOverride);
        group->SetMaxDistance(distance);
    }
}

namespace {

// Without a player the list is empty, so the callers' loops simply do nothing. Groups are not
// filtered by `lodType`, unlike in `MWLODGroupManager::CheckLocalPlayerLel`.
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

// Counterpart of `SetPlayerToLODS`; the player's groups are gathered again, so parts added in
// between are reached too.
void PerfTunerLod::ResetPlaeryLodGroup() {
    for (const Handle<Morwen::LOD::MWLODGroup> group : LocalPlayerGroups()) {
        group->ResetLodGroup();
    }
}
