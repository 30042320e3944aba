#include "camera/controller/PlayerCamearParameter.h"

using namespace engine;

void PlayerCamearParameter::Awake() {
    Instance = this;
    // TODO(world): add a TargetSelecter to this object once, when that component exists.
}

void PlayerCamearParameter::OnDestroy() {
    if (Instance == Handle<PlayerCamearParameter>(this)) {
        Instance = nullptr;
    }
}

void PlayerCamearParameter::Describe(ClassBuilder<PlayerCamearParameter>& type) {
    type.Field("cameraSpeedTrack", &PlayerCamearParameter::cameraSpeedTrack, Saved)
        .Field("isOld", &PlayerCamearParameter::isOld, Saved);
}
