#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

/// Clears what the camera shares about the ground under it when it starts, and whenever a collider leaves it.
class CameraTrigger : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(CameraTrigger, engine::Behaviour)

public:
    static inline bool IsBottom = false;
    static inline engine::Handle<engine::Collider> hitCollider;

    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;

private:
    static void Reset();
};
