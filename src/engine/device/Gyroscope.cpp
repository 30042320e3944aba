/*
 * Holds the sensor's latest rate back from readers, and passes it on once per update interval.
 */
#include "engine/device/Gyroscope.h"

#include "engine/device/internal/Sdl.h"

namespace engine {

void Gyroscope::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // Clearing the countdown too lets the first `Advance` after switching on take a reading.
        m_sensed = m_reading = {};
        m_untilReading = 0;
    }
    sdl::SetGyroscopeEnabled(enabled);
}

void Gyroscope::Advance(float seconds) {
    m_untilReading -= seconds;
    // With an interval of 0.1 and steps of 0.04, every third step takes a reading.
    if (m_enabled && !(m_untilReading > 0)) {
        m_reading = m_sensed;
        m_untilReading = m_updateInterval;
    }
}

void Gyroscope::Describe(ClassBuilder<Gyroscope>& type) {
    type.Property("enabled", &Gyroscope::IsEnabled, &Gyroscope::SetEnabled, Scripted)
        .Property("updateInterval", &Gyroscope::UpdateInterval, &Gyroscope::SetUpdateInterval, Scripted)
        .Property("rotationRateUnbiased", &Gyroscope::RotationRateUnbiased, Scripted);
}

}  // namespace engine
