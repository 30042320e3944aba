#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

namespace BraskEngine {

/// Tracks a finger inside its rectangle, for dials and pads: the position in local units, a value from -1 to 1 on
/// each axis, and the angle from the centre, anticlockwise from +x.
class TouchUIGameObject : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IDragHandler {
    BRASK_CLASS(TouchUIGameObject, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;

    /// The sprite texture's pixel; black without a sprite, or outside its texture.
    engine::Color32 GetTextureColor(int x, int y) const;
    /// The point at `radius` hundredths along `angle` degrees.
    engine::Vector2 GetAngleToPos(float angle, float radius) const;

    engine::Vector2 Value() const { return _value; }
    /// Also places the finger's position.
    void SetValue(engine::Vector2 value);
    /// Whole degrees.
    int Angle() const { return static_cast<int>(_angle); }
    /// Values outside 0 to 359 store 0.
    void SetAngle(int angle);
    bool IsDrag() const { return m_isDrag; }
    engine::Vector2 Position() const { return m_position; }
    float DragDeltaY() const { return dragDeltaY; }

    engine::Handle<engine::Sprite> m_sprite;

protected:
    void Awake() override;

private:
    bool ToLocal(const engine::PointerEventData& event, engine::Vector2& local) const;

    engine::Handle<engine::RectTransform> _transform;
    bool m_isDrag = false;
    engine::Vector2 m_position;
    engine::Vector2 _value;
    float _angle = 0;
    engine::Vector2 dragStart;
    float dragDeltaY = 0;
};

}  // namespace BraskEngine
