#pragma once

namespace PostProcessing {

/// The clock of an animated screen effect: it counts the frame time, and starts again from 0 past 100 seconds.
class ScreenEffectTime {
public:
    static constexpr float k_WrapAfter = 100;

    explicit ScreenEffectTime(float start) : m_Time(start) {}

    float Advance(float deltaTime) {
        m_Time += deltaTime;
        if (m_Time > k_WrapAfter) {
            m_Time = 0;
        }
        return m_Time;
    }
    float Now() const { return m_Time; }

private:
    float m_Time;
};

}  // namespace PostProcessing
