#pragma once

#include "ui/graphics/PolyImage.h"

namespace engine {
class PolygonCollider2D;
}

/// The polygon collider beside a graphic, as the area in which that can be hit.
class HitPolygon {
public:
    /// The polygon collider on the owner's object, looked up the first time.
    engine::Handle<engine::PolygonCollider2D> Get(const engine::Graphic& owner);
    /// False without a collider.
    bool Contains(const engine::Graphic& owner, engine::Vector2 screenPoint, engine::Handle<engine::Camera> camera);

private:
    engine::Handle<engine::PolygonCollider2D> _polygon;
};

/// An image that the pointer hits only inside the polygon collider on its object.
class UIPolygonImage : public engine::Image {
    BRASK_CLASS(UIPolygonImage, engine::Image)

public:
    /// The collider in which it is hit.
    engine::Handle<engine::PolygonCollider2D> Polygon() { return m_hitArea.Get(*this); }
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Handle<engine::Camera> eventCamera) override {
        return m_hitArea.Contains(*this, screenPoint, eventCamera);
    }

private:
    HitPolygon m_hitArea;
};

/// The same for a `PolyImage`.
class UIPolygonImage_Poly : public PolyImage {
    BRASK_CLASS(UIPolygonImage_Poly, PolyImage)

public:
    /// The collider in which it is hit.
    engine::Handle<engine::PolygonCollider2D> Polygon() { return m_hitArea.Get(*this); }
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Handle<engine::Camera> eventCamera) override {
        return m_hitArea.Contains(*this, screenPoint, eventCamera);
    }

private:
    HitPolygon m_hitArea;
};
