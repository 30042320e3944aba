#pragma once

#include "world/features/triggers/TriggerEvent.h"

/// A sphere that reports the local player to the gear unit's script, as a scene trigger does, adding the unit's id.
class GearTrigger : public TriggerEvent {
    BRASK_CLASS(GearTrigger, TriggerEvent)

public:
    void ExeCallBack(engine::Collider& other, int type) override;

    int m_unitID = 0;

protected:
    void Awake() override { bOverlapSphere = true; }
    void Start() override;
};
