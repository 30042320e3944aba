#pragma once

#include "engine/object/Handle.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace BraskClient {

/// Works out where an avatar's head should turn to look at the camera, draws the directions as debug lines, and
/// hands the angles to the look-at follower beside it.
class cameraTest : public engine::Behaviour {
    BRASK_CLASS(cameraTest, engine::Behaviour)

public:
    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::Transform> m_AvatarNeck;
    bool trigger = true;
    bool m_lookFollow = false;
    float offsetY = 0;
    float angleX = 0;  ///< Degrees.
    float angleY = 0;

protected:
    void Update() override;
    void OnGUI() override;
};

}  // namespace BraskClient
