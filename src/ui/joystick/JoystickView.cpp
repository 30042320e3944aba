/*
 * Follows one touch from press to release and turns it into knob position, arrow angle and
 * movement vector. Each pointer handler updates the view's state first and raises its action last,
 * so listeners read finished values. Positions are converted to the local space of the touch area,
 * and a drag is measured from that area's pivot, not from where the finger landed. The vector
 * outlives the end of a drag; Reset clears it.
 */
#include "ui/joystick/JoystickView.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/graphics/Image.h"

using namespace engine;

namespace {

/// Below this the drag has no direction, and the knob stays where it was.
constexpr double kNoDrag = 0.001;
// Turns a drag into `Offset`: 50 units give a length of 0.5. The knob's radius does not limit it,
// so 250 units give 2.5.
constexpr float kOffsetPerUnit = 0.01f;

void SetImageAlpha(const Handle<Image>& image, float alpha) {
    if (image) {
        Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

}  // namespace

void JoystickView::Awake() {
    // A template that names no touch area makes the view's own rectangle the area.
    if (!ControllerView) {
        ControllerView = GetComponent<RectTransform>();
    }
    // Rings are optional: one that is missing leaves its image empty, and SetImageAlpha skips it.
    _bigCircleImg = BigCircle ? BigCircle->GetComponent<Image>() : nullptr;
    _smallCircleImg = SmallCircle ? SmallCircle->GetComponent<Image>() : nullptr;
    SetAlpha(InitAlpha);
}

// A disabled view may never get the release, so the touch is freed here. The knob, arrow and
// offset stay as they are.
void JoystickView::OnDisable() {
    IsJoyStickStart = false;
    IsDrag = false;
    TouchID = -1;
}

// On success the result is left in `_drayPosition` for the caller. It fails without a touch area,
// or when the pointer cannot be projected onto its plane.
bool JoystickView::ToControllerSpace(const PointerEventData& event) {
    return ControllerView && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                 *ControllerView, event.position, event.PressEventCamera(), _drayPosition);
}

void JoystickView::OnPointerDown(PointerEventData& event) {
    if (ToControllerSpace(event)) {
        IsJoyStickStart = true;
        TouchID = event.pointerId;
    }
    // Raised even when the conversion failed and the touch was not taken.
    PointerDownAction(event);
}

void JoystickView::OnBeginDrag(PointerEventData& event) {
    SetAlpha(1);
    IsJoyStickStart = true;
    IsDrag = true;
    TouchID = event.pointerId;
    BeginDragAction(event);
}

void JoystickView::OnDrag(PointerEventData& event) {
    if (!ToControllerSpace(event)) {
        return;
    }
    const Vector2 drag = _drayPosition - _dragOrigin;
    DragDistance = drag.Magnitude();
    // Also guards the division below against a zero length. Listeners get no DragAction for such a
    // step, and the arrow keeps its state.
    if (static_cast<double>(DragDistance) < kNoDrag) {
        m_offset = Vector2::Zero();
        return;
    }
    const Vector2 direction = drag / DragDistance;
    if (SmallCircle) {
        // With a radius of 100, a drag of (300, 400) is 500 long, so the knob stops at (60, 80),
        // while DragDistance stays 500 and the offset becomes (3, 4).
        SmallCircle->SetAnchoredPosition(DragDistance <= MaxRadius ? drag : direction * MaxRadius);
    }
    DragAngle = Vector2::Angle(Vector2::Up(), direction);
    if (ArrowRoot) {
        // The angle carries no sign, and a positive turn about z runs counter-clockwise. A drag
        // straight right measures 90 and so needs -90; one straight left keeps 90.
        _arrowAngles.z = drag.x > 0 ? -DragAngle : DragAngle;
        ArrowRoot->SetEulerAngles(_arrowAngles);
    }
    ShowArrow(true);
    m_offset = drag * kOffsetPerUnit;
    DragAction(event, DragDistance);
}

// The offset is not cleared here, so listeners to EndDragAction still see the last one.
void JoystickView::OnEndDrag(PointerEventData& event) {
    IsDrag = false;
    if (SmallCircle) {
        SmallCircle->SetAnchoredPosition(Vector2::Zero());
    }
    SetAlpha(InitAlpha);
    ShowArrow(false);
    EndDragAction(event);
}

void JoystickView::OnPointerUp(PointerEventData& event) {
    IsJoyStickStart = false;
    IsDrag = false;
    TouchID = -1;
    PointUpAction(event);
}

void JoystickView::SetAlpha(float alphaValue) {
    SetImageAlpha(_bigCircleImg, alphaValue);
    SetImageAlpha(_smallCircleImg, alphaValue);
}

void JoystickView::ShowArrow(bool active) {
    // Skips the engine call when nothing changes, as OnDrag asks for the arrow at every step. The
    // flag is only right while the arrow is switched through this method.
    if (!ArrowRoot || active == _isArrowsActive) {
        return;
    }
    ArrowRoot->GetGameObject()->SetActive(active);
    _isArrowsActive = active;
}

void JoystickView::LockPosition() {
    // An offset of (3, 4) becomes (0, 5).
    m_offset = Vector2(0, m_offset.Magnitude());
}

// Raises no action, so listeners are not told that the touch has ended.
void JoystickView::Reset() {
    IsJoyStickStart = false;
    IsDrag = false;
    TouchID = -1;
    m_offset = Vector2::Zero();
    if (SmallCircle) {
        SmallCircle->SetAnchoredPosition(Vector2::Zero());
    }
    if (_bigCircleImg) {
        SetAlpha(InitAlpha);
    }
    ShowArrow(false);
}

void JoystickView::Describe(ClassBuilder<JoystickView>& type) {
    using Self = JoystickView;
    type.Field("ControllerView", &Self::ControllerView, Saved)
        .Field("BigCircle", &Self::BigCircle, Saved)
        .Field("SmallCircle", &Self::SmallCircle, Saved)
        .Field("ArrowRoot", &Self::ArrowRoot, Saved)
        .Field("FastMoveTag", &Self::FastMoveTag, Saved | Scripted)
        .Field("InitAlpha", &Self::InitAlpha, Saved)
        .Field("MaxRadius", &Self::MaxRadius, Saved)
        .Field("DragAngle", &Self::DragAngle, Scripted)
        .Field("DragDistance", &Self::DragDistance, Scripted)
        .Field("IsDrag", &Self::IsDrag, Scripted)
        .Property("Offset", &Self::Offset, Scripted)
        .Property("DragOrigin", &Self::DragOrigin, Scripted)
        .Method("OnBeginDrag", &Self::OnBeginDrag, Scripted)
        .Method("OnDrag", &Self::OnDrag, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted)
        .Method("OnPointerDown", &Self::OnPointerDown, Scripted)
        .Method("OnPointerUp", &Self::OnPointerUp, Scripted)
        .Method("LockPosition", &Self::LockPosition, Scripted)
        .Method("Reset", &Self::Reset, Scripted);
}
