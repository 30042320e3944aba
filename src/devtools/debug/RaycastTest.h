#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// Once, when made: casts a ray along the object's forward axis and logs what it hit, naming the culling item there.
class RaycastTest : public engine::Behaviour {
    BRASK_CLASS(RaycastTest, engine::Behaviour)

protected:
    void Awake() override;
};

/// Logs the ground height under the object each frame.
class TestPosSphereCast : public engine::Behaviour {
    BRASK_CLASS(TestPosSphereCast, engine::Behaviour)

protected:
    void Update() override;
};

}  // namespace BraskClient
