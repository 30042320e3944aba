/*
 * Keeps the list of enabled reflection volumes and answers which is nearest to a point. Volumes
 * enter and leave the list as they are enabled and disabled, and each change is stamped with the
 * game time, by which a polling reader learns that its last result is out of date.
 */
#include "render/lighting/reflection/MWPlaneReflectionVolume.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <algorithm>

using namespace engine;

void MWPlaneReflectionVolume::OnEnable() {
    MWPlaneReflectionVolumeManager::Instance().RegisterVolume(this);
    const Handle<Renderer> renderer = GetComponent<Renderer>();
    // Null without a renderer; such a volume is still registered and can be the nearest one.
    RenderMat = renderer ? renderer->SharedMaterial() : nullptr;
}

void MWPlaneReflectionVolume::OnDisable() {
    MWPlaneReflectionVolumeManager::Instance().UnRegisterVolume(this);
}

void MWPlaneReflectionVolume::Describe(ClassBuilder<MWPlaneReflectionVolume>& type) {
    type.Field("RenderMat", &MWPlaneReflectionVolume::RenderMat, Scripted);
}

MWPlaneReflectionVolumeManager& MWPlaneReflectionVolumeManager::Instance() {
    static MWPlaneReflectionVolumeManager instance;
    return instance;
}

void MWPlaneReflectionVolumeManager::RegisterVolume(Handle<MWPlaneReflectionVolume> volume) {
    if (std::find(mVolumeList.begin(), mVolumeList.end(), volume) == mVolumeList.end()) {
        mVolumeList.push_back(volume);
    }
    // Stamped even when the volume was already listed, so a repeated registration also makes
    // readers search again.
    mVolumeListUpdateTime = Time::Now();
}

void MWPlaneReflectionVolumeManager::UnRegisterVolume(Handle<MWPlaneReflectionVolume> volume) {
    std::erase(mVolumeList, volume);
    mVolumeListUpdateTime = Time::Now();
}

Handle<MWPlaneReflectionVolume> MWPlaneReflectionVolumeManager::GetNearestVolume(const Vector3& position) const {
    if (mVolumeList.size() == 1) {
        // Returned without the null test of the loop below, so callers must test the result.
        return mVolumeList.front();
    }
    Handle<MWPlaneReflectionVolume> nearest;
    float nearestDistance = 0;
    for (const Handle<MWPlaneReflectionVolume> volume : mVolumeList) {
        if (!volume) {
            continue;
        }
        const float distance = Vector3::Distance(volume->GetTransform()->Position(), position);
        // The first live volume is taken whatever its distance; the initial 0 is never compared.
        if (!nearest || distance < nearestDistance) {
            nearest = volume;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool MWPlaneReflectionVolumeManager::ShouldUpdateVolume(float lastFetchTime, float fetchInterval) const {
    // With a last fetch at 4.0 and an interval of 0.5, a registration at 4.2 gives true at once;
    // without one, the answer stays false up to 4.5.
    return lastFetchTime < mVolumeListUpdateTime || Time::Now() > lastFetchTime + fetchInterval;
}
