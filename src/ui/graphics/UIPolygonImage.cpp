/*
 * Limits pointer hits on a graphic to a polygon collider on the same object, which is looked up on
 * demand and then kept.
 */
#include "ui/graphics/UIPolygonImage.h"

#include "engine/canvas/PolygonCollider2D.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"

using namespace engine;

Handle<PolygonCollider2D> HitPolygon::Get(const Graphic& owner) {
    if (!_polygon) {
        _polygon = owner.GetComponent<PolygonCollider2D>();
    }
    return _polygon;
}

bool HitPolygon::Contains(const Graphic& owner, Vector2 screenPoint, Handle<Camera> camera) {
    Vector3 point;
    // The order matters: Get fills _polygon, and the conversion fills the point, before the last
    // test uses both.
    return Get(owner) &&
           RectTransformUtility::ScreenPointToWorldPointInRectangle(*owner.GetRectTransform(), screenPoint, camera,
                                                                    point) &&
           _polygon->OverlapPoint(point.XY());
}

void UIPolygonImage::Describe(ClassBuilder<UIPolygonImage>&) {}

void UIPolygonImage_Poly::Describe(ClassBuilder<UIPolygonImage_Poly>&) {}
