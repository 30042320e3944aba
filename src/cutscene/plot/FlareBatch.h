#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

/// The lens flares of a scene, seen from a game camera and drawn by a flare camera. This platform draws no lens
/// flares; the batch only keeps the two cameras, which the plot camera switches.
class FlareBatch : public engine::Behaviour {
    BRASK_CLASS(FlareBatch, engine::Behaviour)

public:
    engine::Handle<engine::Camera> GameCamera;
    engine::Handle<engine::Camera> FlareCamera;
};
