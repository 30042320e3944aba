/*
 * Keeps a number within a range and lays out a fill and a handle to match it. Pointer input
 * arrives as a fraction of the track and keys as steps, and both end in `Change`, which constrains
 * the value, refreshes the parts and then notifies. The range setters send the current value down
 * the same path.
 */
#include "engine/canvas/controls/Slider.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"

namespace engine {
namespace {

/// Of the range, for each press of a key.
constexpr float kKeyStep = 0.1f;

}  // namespace

float Slider::NormalizedValue() const {
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(m_minValue, m_maxValue, fraction));
}

// Setting the value again clamps it to the new range and moves the parts even if it stays the
// same. With a value of 0.2, a new minimum of 0.5 raises it to 0.5 and notifies.
void Slider::SetMinValue(float value) {
    m_minValue = value;
    SetValue(m_value);
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::SetFillRect(Handle<RectTransform> fill) {
    m_fillRect = fill;
    Refresh();
}

void Slider::OnPointerDown(PointerEventData& event) {
    TrackControl::OnPointerDown(event);
    const std::optional<float> pointed = PointedFraction(event);
    if (!pointed) {
        return;
    }
    // A grab on the handle keeps its offset, so the handle doesn't jump: at value 0.5 grabbed at
    // 0.53 the grip is 0.03, and dragging to 0.73 gives 0.7. A press elsewhere moves the value
    // there at once.
    if (IsOnHandle(event)) {
        m_grip = *pointed - NormalizedValue();
    } else {
        m_grip = 0;
        SetNormalizedValue(*pointed);
    }
}

void Slider::OnDrag(PointerEventData& event) {
    if (const std::optional<float> pointed = PointedFraction(event)) {
        SetNormalizedValue(*pointed - m_grip);
    }
}

void Slider::PlaceParts() {
    const float fraction = NormalizedValue();
    Image* image = m_fillRect ? m_fillRect->GetComponent<Image>() : nullptr;
    // A filled image covers the whole track and shows the value by its fill amount; stretching it
    // as well would apply the fraction twice.
    const bool isFilled = image && image->GetType() == Image::Type::Filled;
    if (isFilled) {
        image->SetFillAmount(fraction);
    }
    Span(m_fillRect, 0, isFilled ? 1 : fraction);
    Span(HandleRect(), fraction, fraction);
}

void Slider::Step(float sign) {
    SetValue(m_value + sign * (m_wholeNumbers ? 1 : kKeyStep * (m_maxValue - m_minValue)));
}

// NaN is caught first, because it fails every comparison and could pass through a clamp. In a
// whole-number range of 0 to 10, 3.7 becomes 4 and 12 becomes 10.
float Slider::Constrained(float value) const {
    const float clamped = std::isnan(value) ? m_minValue : Mathf::Clamp(value, m_minValue, m_maxValue);
    return m_wholeNumbers ? Mathf::Round(clamped) : clamped;
}

// Compares after constraining, so pushing past the end of the range does not notify again. The
// parts are refreshed first, so listeners find them in place.
void Slider::Change(float value, bool notify) {
    const float before = std::exchange(m_value, Constrained(value));
    Refresh();
    if (notify && m_value != before) {
        onValueChanged(m_value);
    }
}

std::optional<float> Slider::PointedFraction(const PointerEventData& event) const {
    return FractionAt(event, HandleRect() ? HandleRect() : m_fillRect);
}

// The saved entries are plain fields, so loading neither clamps against a half-loaded range nor
// notifies. `OnLoaded` constrains the value afterwards.
void Slider::Describe(ClassBuilder<Slider>& type) {
    type.Property("minValue", &Slider::MinValue, &Slider::SetMinValue, Scripted)
        .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue, Scripted)
        .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers, Scripted)
        .Property("value", &Slider::GetValue, &Slider::SetValue, Scripted)
        .Field("minValue", &Slider::m_minValue, Saved)
        .Field("maxValue", &Slider::m_maxValue, Saved)
        .Field("wholeNumbers", &Slider::m_wholeNumbers, Saved)
        .Field("value", &Slider::m_value, Saved)
        .Property("fillRect", &Slider::FillRect, &Slider::SetFillRect, Saved | Scripted)
        .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue, Scripted)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify, Scripted);
}

}  // namespace engine
