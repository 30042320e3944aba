#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

/// The device's turning sensor; `Input::Gyro` gives the only one. It reads zero while off, and where there is none.
class Gyroscope {
    BRASK_CLASS(Gyroscope)

public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// The seconds for which a reading stands before the next is taken.
    float UpdateInterval() const { return m_updateInterval; }
    void SetUpdateInterval(float seconds) { m_updateInterval = seconds; }

    /// In radians a second.
    Vector3 RotationRateUnbiased() const { return m_reading; }

private:
    friend class InputState;
    void Sense(Vector3 rotationRate) { m_sensed = rotationRate; }
    void Advance(float seconds);

    bool m_enabled = false;
    float m_updateInterval = 0;
    float m_untilReading = 0;
    Vector3 m_sensed;
    Vector3 m_reading;
};

}  // namespace engine
