/*
 * Maps screen points onto the plane of a rectangle, converts world points to the screen and
 * measures groups of rectangles. The tests build on one another: a screen point becomes a ray, the
 * ray a world point on the plane, that a local point, and the local point is held against the
 * rectangle. A null camera is valid throughout and makes screen and world x and y the same.
 */
#include "engine/canvas/RectTransformUtility.h"

#include "engine/canvas/RectTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Plane.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

/// How far in front of an overlay its rays start.
constexpr float kOverlayRayDistance = 1000;

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(Handle<Camera> camera, Vector2 screenPoint) {
    if (camera) {
        return camera->ScreenPointToRay(Vector3(screenPoint));
    }
    // The ray keeps x and y, so it meets an unrotated rectangle at the very same pixel.
    return {{screenPoint.x, screenPoint.y, -kOverlayRayDistance}, Vector3::Forward()};
}

Vector2 RectTransformUtility::WorldToScreenPoint(Handle<Camera> camera, const Vector3& worldPoint) {
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).XY();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Handle<Camera> camera, Vector3& worldPoint) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    float distance = 0;
    // The plane passes through the pivot and has no borders. A ray parallel to it misses.
    const bool hit = Plane(rect.Forward(), rect.Position()).Raycast(ray, distance);
    worldPoint = hit ? ray.GetPoint(distance) : Vector3::Zero();
    return hit;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Handle<Camera> camera, Vector2& localPoint) {
    Vector3 worldPoint;
    const bool hit = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint);
    localPoint = hit ? rect.InverseTransformPoint(worldPoint).XY() : Vector2::Zero();
    return hit;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        Handle<Camera> camera) {
    // Every point would land on the pivot of a rectangle that is scaled away.
    const Vector3 scale = rect.LossyScale();
    Vector2 localPoint;
    // The size turns negative when sizeDelta takes off more than the anchors span, hence Ordered
    // before the test.
    return scale.x != 0 && scale.y != 0 && ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, localPoint) &&
           rect.GetRect().Ordered().Contains(localPoint);
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child) {
    std::optional<Bounds> bounds;
    for (const Handle<RectTransform> rect : child.GetComponentsInChildren<RectTransform>()) {
        for (const Vector3& corner : rect->WorldCorners()) {
            const Vector3 point = root.InverseTransformPoint(corner);
            // The first corner seeds the bounds. Starting from a box at the origin would stretch
            // corners between 5 and 8 into 0 to 8.
            bounds = bounds.value_or(Bounds(point, Vector3::Zero()));
            bounds->Encapsulate(point);
        }
    }
    // With no active rectangle at or below the child, the result is a default Bounds.
    return bounds.value_or(Bounds());
}

void RectTransformUtility::Describe(ClassBuilder<RectTransformUtility>& type) {
    type.Method("ScreenPointToRay", &ScreenPointToRay, Scripted)
        .Method("WorldToScreenPoint", &WorldToScreenPoint, Scripted)
        .Method("ScreenPointToWorldPointInRectangle", &ScreenPointToWorldPointInRectangle, Scripted)
        .Method("ScreenPointToLocalPointInRectangle", &ScreenPointToLocalPointInRectangle, Scripted)
        .Method("RectangleContainsScreenPoint", &RectangleContainsScreenPoint, Scripted)
        .Defaults({nullptr})
        .Method("CalculateRelativeRectTransformBounds", &CalculateRelativeRectTransformBounds, Scripted);
}

}  // namespace engine
