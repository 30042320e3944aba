/*
 * Turns presses, drags and steps on a track into a value from 0 to 1, and places a handle that
 * covers m_size of the track. Changes of the value end in Change, which clamps, redraws and
 * notifies.
 */
#include "engine/canvas/controls/Scrollbar.h"

#include "engine/canvas/RectTransform.h"

namespace engine {
namespace {

constexpr float kKeyStep = 0.1f;

}  // namespace

void Scrollbar::SetSize(float size) {
    m_size = Mathf::Clamp01(size);
    Refresh();
}

void Scrollbar::OnPointerDown(PointerEventData& event) {
    TrackControl::OnPointerDown(event);
    const std::optional<float> pointed = FractionAt(event, HandleRect());
    if (!pointed) {
        return;
    }
    if (IsOnHandle(event)) {
        m_grip = *pointed - HandleStart();
    } else {
        // A press beside the handle moves it one handle length towards the pointer; a drag from
        // there holds it by its middle.
        m_grip = m_size / 2;
        MoveHandleTo(HandleStart() + (*pointed < HandleStart() ? -m_size : m_size));
    }
}

void Scrollbar::OnDrag(PointerEventData& event) {
    if (const std::optional<float> pointed = FractionAt(event, HandleRect())) {
        MoveHandleTo(*pointed - m_grip);
    }
}

void Scrollbar::PlaceParts() {
    Span(HandleRect(), HandleStart(), HandleStart() + m_size);
}

void Scrollbar::Step(float sign) {
    SetValue(m_value + sign * kKeyStep);
}

void Scrollbar::Change(float value, bool notify) {
    // NaN is turned into 0, as it would never compare equal.
    const float before = std::exchange(m_value, std::isnan(value) ? 0 : Mathf::Clamp01(value));
    Refresh();
    if (notify && m_value != before) {
        onValueChanged(m_value);
    }
}

void Scrollbar::MoveHandleTo(float start) {
    // The start can travel only 1 - m_size: at size 0.25, a start of 0.3 gives 0.4. A full handle
    // has no travel to divide by.
    if (m_size < 1) {
        SetValue(start / (1 - m_size));
    }
}

void Scrollbar::Describe(ClassBuilder<Scrollbar>& type) {
    type.Property("value", &Scrollbar::GetValue, &Scrollbar::SetValue, Saved | Scripted)
        .Property("size", &Scrollbar::Size, &Scrollbar::SetSize, Saved | Scripted)
        .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify, Scripted);
}

}  // namespace engine
