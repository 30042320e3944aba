#pragma once

#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// A frustum along the transform's z axis, and a material to throw onto what lies in it. Drawing is the pipeline's job.
class Projector : public Component {
    BRASK_CLASS(Projector, Component)

public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    float fieldOfView = 60;
    float aspectRatio = 1;
    bool orthographic = false;
    float orthographicSize = 10;
    int ignoreLayers = 0;
    Handle<Material> material;
};

}  // namespace engine
