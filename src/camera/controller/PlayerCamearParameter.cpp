/*
 * Publishes the newest tuning component as the shared instance and makes sure its object has a
 * TargetSelecter.
 */
#include "camera/controller/PlayerCamearParameter.h"

#include "camera/input/TargetSelecter.h"

using namespace engine;

void PlayerCamearParameter::Awake() {
    Instance = this;
    GetGameObject()->GetOrAddComponent<TargetSelecter>();
}

void PlayerCamearParameter::OnDestroy() {
    // When a newer one has already taken over, destroying the older must not unregister it.
    if (Instance == Handle<PlayerCamearParameter>(this)) {
        Instance = nullptr;
    }
}

void PlayerCamearParameter::Describe(ClassBuilder<PlayerCamearParameter>& type) {
    type.Field("cameraSpeedTrack", &PlayerCamearParameter::cameraSpeedTrack, Saved)
        .Field("isOld", &PlayerCamearParameter::isOld, Saved);
}
