#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace BraskEngine {

/// A pose for the main camera, held by a rig object. While one is enabled on an active object, the main camera blends
/// from where its controllers put it to the latest such pose over `m_blendTime`, every frame after the controllers'
/// late step; it is given back to them before the next frame, and stays theirs once none is live. With a look-at
/// target the virtual camera turns toward it first. Main thread only.
class VirtualCamera : public engine::Behaviour {
    BRASK_CLASS(VirtualCamera, engine::Behaviour)

public:
    engine::Handle<engine::Transform> LookAt;
    float m_blendTime = 0.3f;  ///< Seconds from the controllers' view to this one.

    /// The one the main camera follows now: the one enabled last that is still live.
    static engine::Handle<VirtualCamera> Live();
    /// How far the main camera has come toward this one, 0 to 1.
    float Weight() const;

    /// The frame steps: after the late step, and after the frame has been drawn.
    static void BlendMainCamera();
    static void GiveBackMainCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Handle<VirtualCamera>>& Enabled();

    /// Seconds since it became the live one; below 0 before its first blended frame.
    float m_liveFor = -1;

    /// The main camera's own pose, put back before the next frame.
    struct Borrowed {
        engine::Handle<engine::Transform> camera;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    static inline Borrowed s_borrowed;
};

}  // namespace BraskEngine
