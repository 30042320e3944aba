#pragma once

#include "engine/canvas/controls/TrackControl.h"

namespace engine {

/// Picks a number from a range. The fill is stretched up to the value, or filled that far if it is a filled image.
class Slider : public TrackControl {
    BRASK_CLASS(Slider, TrackControl)

public:
    float GetValue() const { return m_value; }
    /// Clamps and, for whole numbers, rounds.
    void SetValue(float value) { Change(value, true); }
    void SetValueWithoutNotify(float value) { Change(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Handle<RectTransform> FillRect() const { return m_fillRect; }
    void SetFillRect(Handle<RectTransform> fill);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void OnLoaded() override { m_value = Constrained(m_value); }
    void PlaceParts() override;
    void Step(float sign) override;

private:
    float Constrained(float value) const;
    void Change(float value, bool notify);
    std::optional<float> PointedFraction(const PointerEventData& event) const;

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Handle<RectTransform> m_fillRect;
    float m_grip = 0;  ///< From the value to where the handle was grabbed, as a fraction of the track.
};

}  // namespace engine
