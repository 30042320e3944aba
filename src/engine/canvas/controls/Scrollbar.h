#pragma once

#include "engine/canvas/controls/TrackControl.h"

namespace engine {

/// A value from 0 to 1 with a handle of adjustable length. A press beside the handle turns a page.
class Scrollbar : public TrackControl {
    BRASK_CLASS(Scrollbar, TrackControl)

public:
    float GetValue() const { return m_value; }
    void SetValue(float value) { Change(value, true); }
    void SetValueWithoutNotify(float value) { Change(value, false); }
    /// The handle's share of the track.
    float Size() const { return m_size; }
    void SetSize(float size);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void PlaceParts() override;
    void Step(float sign) override;

private:
    void Change(float value, bool notify);
    void MoveHandleTo(float start);
    float HandleStart() const { return m_value * (1 - m_size); }

    float m_value = 0;
    float m_size = 0.2f;
    float m_grip = 0;  ///< From the handle's start to where it was grabbed, as a fraction of the track.
};

}  // namespace engine
