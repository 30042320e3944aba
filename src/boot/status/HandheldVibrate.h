#pragma once

#include "core/lifetime/PlacedManager.h"

/// Turns a duration into short pulses, two a second.
class HandheldVibrate : public PlacedManager<HandheldVibrate> {
    BRASK_CLASS(HandheldVibrate, engine::Behaviour)

public:
    /// Replaces the series in progress. Ignored while disabled.
    void Vibrate(float second);

protected:
    void Awake() override { RegisterInstance(); }
    void Update() override;
    void OnDisable() override;

private:
    static constexpr float kPause = 0.5f;

    float m_timer = kPause;
    int m_times = 0;
};
