#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// Marks the object that stands for the device.
class DeviceInfoManager : public engine::Behaviour {
    BRASK_CLASS(DeviceInfoManager, engine::Behaviour)

public:
    static inline engine::Handle<DeviceInfoManager> Instance;

protected:
    void Awake() override { Instance = this; }
};

/// Hands its object, which holds the cloth solver, to the scripts as `GameManager.ObiSloverObj`.
class ObjectInstance : public engine::Behaviour {
    BRASK_CLASS(ObjectInstance, engine::Behaviour)

protected:
    void Start() override;
};

}  // namespace BraskClient
