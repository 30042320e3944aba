/*
 * Vibrate stores a count of pulses, and Update fires one after each pause until none are left;
 * disabling the component cancels the rest.
 */
#include "boot/status/HandheldVibrate.h"

#include "engine/device/Application.h"

using namespace engine;

void HandheldVibrate::Vibrate(float second) {
    if (IsEnabled()) {
        // Rounds up: 1.2 seconds gives 3 pulses.
        m_times = Mathf::CeilToInt(second / kPause);
    }
}

void HandheldVibrate::Update() {
    if (m_times < 1) {
        return;
    }
    if (m_timer > 0) {
        m_timer -= Time::DeltaTime();
        return;
    }
    m_timer = kPause;
    --m_times;
    Application::Vibrate();
}

void HandheldVibrate::OnDisable() {
    m_timer = kPause;
    m_times = 0;
}

void HandheldVibrate::Describe(ClassBuilder<HandheldVibrate>&) {}
