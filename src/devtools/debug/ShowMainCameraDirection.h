#pragma once

#include <array>
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace BraskClient {

/// A compass needle on the mini-map: five times a second it turns about its z axis to the player camera's heading.
class ShowMainCameraDirection : public engine::Behaviour {
    BRASK_CLASS(ShowMainCameraDirection, engine::Behaviour)

public:
    engine::Handle<engine::Transform> m_TargetTrans;
    float m_IntervalTime = 0;
    engine::Vector3 m_LocalEulerAngles;

protected:
    void Awake() override;
    void Update() override;
};

/// Outlines in green, in the editor's drawing, each UI graphic under the object that catches pointer rays.
class ShowRaycastUI : public engine::Behaviour {
    BRASK_CLASS(ShowRaycastUI, engine::Behaviour)

public:
    void DrawGizmos();

    static inline std::array<engine::Vector3, 4> UIFourCorners;

protected:
    void LateUpdate() override;
};

}  // namespace BraskClient
