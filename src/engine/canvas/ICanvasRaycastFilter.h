#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

namespace engine {

class Camera;

/// A component that can refuse a hit on the graphics of its object and of those below it.
class ICanvasRaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> eventCamera) = 0;

protected:
    ~ICanvasRaycastFilter() = default;
};

}  // namespace engine
