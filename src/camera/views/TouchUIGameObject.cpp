/*
 * Converts pointer events into a clamped position, a normalised value and an angle, all in the
 * local space of the object's own rectangle. A press stores the start point, and a drag then works
 * out the other results afresh from the pointer's present place, so no error builds up between
 * events. Scripts may also write the value and the angle, but neither setter updates the other's
 * result. Awake has to find the rectangle first: without it the conversion fails and a drag
 * changes nothing.
 */
#include "camera/views/TouchUIGameObject.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Texture2D.h"

using namespace engine;

namespace BraskEngine {
namespace {

constexpr float kFullTurn = 360;
constexpr float kRadiusUnit = 100;

/// A zero half size would divide by zero: it counts as 1.
float Divisor(float halfSize) {
    // An axis without size has its position clamped to 0, so dividing by 1 gives a value of 0
    // there.
    if (halfSize == 0) {
        Debugger::LogError("Error 0 is used as a divisor !!!");
        return 1;
    }
    return halfSize;
}

}  // namespace

void TouchUIGameObject::Awake() {
    _transform = GetComponent<RectTransform>();
}

bool TouchUIGameObject::ToLocal(const PointerEventData& event, Vector2& local) const {
    return _transform && RectTransformUtility::ScreenPointToLocalPointInRectangle(*_transform, event.position,
                                                                                  event.PressEventCamera(), local);
}

void TouchUIGameObject::OnPointerDown(PointerEventData& event) {
    m_isDrag = true;
    ToLocal(event, dragStart);
}

void TouchUIGameObject::OnPointerUp(PointerEventData& /*event*/) {
    m_isDrag = false;
}

void TouchUIGameObject::OnDrag(PointerEventData& event) {
    Vector2 local;
    if (!ToLocal(event, local)) {
        return;
    }
    // Taken before clamping, so it keeps growing outside the rectangle. It is positive downwards:
    // from y 30 to y -20 gives 50.
    dragDeltaY = dragStart.y - local.y;
    const Vector2 half = _transform->GetRect().Size() / 2;
    // The limits are symmetric about the local origin. In a 200 by 100 rectangle the point (130,
    // -20) becomes (100, -20), and the value (1, -0.4).
    m_position = {Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y)};
    _value = {m_position.x / Divisor(half.x), m_position.y / Divisor(half.y)};
    // Uses the clamped point, so (100, -20) gives about -11.3, which becomes 348.7 below.
    float degrees = std::atan2(m_position.y, m_position.x) * Mathf::kRad2Deg;
    if (degrees < 0) {
        degrees += kFullTurn;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 to stay below
    // a full turn.
    _angle = degrees >= kFullTurn ? 0 : degrees;
}

void TouchUIGameObject::SetValue(Vector2 value) {
    _value = value;
    // Without a rectangle the position falls to 0 while the value is kept. The value is not
    // clamped: 0.5 on a width of 200 gives 50, and 2 gives 200.
    const Vector2 size = _transform ? _transform->GetRect().Size() : Vector2::Zero();
    m_position = {value.x * size.x * 0.5f, value.y * size.y * 0.5f};
}

void TouchUIGameObject::SetAngle(int angle) {
    _angle = angle >= 0 && angle < kFullTurn ? static_cast<float>(angle) : 0;
}

Vector2 TouchUIGameObject::GetAngleToPos(float angle, float radius) const {
    const float radians = angle * Mathf::kDeg2Rad;
    // A radius of 50 at 90 degrees gives about (0, 0.5).
    return {radius / kRadiusUnit * std::cos(radians), radius / kRadiusUnit * std::sin(radians)};
}

Color32 TouchUIGameObject::GetTextureColor(int x, int y) const {
    const Handle<Texture2D> texture = m_sprite ? m_sprite->GetTexture() : nullptr;
    if (!texture || x < 0 || y < 0 || x >= texture->Width() || y >= texture->Height()) {
        return Color32(0, 0, 0, 255);
    }
    return Color32(texture->GetPixel(x, y));
}

void TouchUIGameObject::Describe(ClassBuilder<TouchUIGameObject>& type) {
    using Self = TouchUIGameObject;
    type.Field("m_sprite", &Self::m_sprite, Saved | Scripted)
        .Property("Value", &Self::Value, &Self::SetValue, Scripted)
        .Property("Angle", &Self::Angle, &Self::SetAngle, Scripted)
        .Property("IsDrag", &Self::IsDrag, Scripted)
        .Property("Position", &Self::Position, Scripted)
        .Property("DragDeltaY", &Self::DragDeltaY, Scripted)
        .Method("GetTextureColor", &Self::GetTextureColor, Scripted)
        .Method("GetAngleToPos", &Self::GetAngleToPos, Scripted);
}

}  // namespace BraskEngine
