#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/object/Object.h"

namespace engine {

class Camera;
class RectTransform;
class Transform;

/// Conversions between the screen and rectangles. The camera is the canvas's `EventCamera`: none for an overlay,
/// whose world units are screen pixels.
class RectTransformUtility {
    BRASK_CLASS(RectTransformUtility)

public:
    static Ray ScreenPointToRay(Handle<Camera> camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(Handle<Camera> camera, const Vector3& worldPoint);

    /// The point in the rectangle's plane, inside it or not. False, and zero, when the plane is missed.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Handle<Camera> camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Handle<Camera> camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             Handle<Camera> camera = nullptr);

    /// Around the active rectangles of `child` and all below it, in the space of `root`.
    static Bounds CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child);
};

}  // namespace engine
