#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Stopwatch.h"
#include "engine/object/ClassBuilder.h"

namespace BraskEngine {

/// A budget of wall time, in milliseconds, for work that is spread over frames.
class CustomTimer {
    BRASK_CLASS(CustomTimer)

public:
    explicit CustomTimer(uint32_t limit, uint32_t minimum = 0) : m_milliSeconds(limit), m_minSeconds(minimum) {}

    /// Never null. Scripts may replace them.
    static CustomTimer& SharedTimer();  ///< Asset work in one frame.
    static CustomTimer& NetTimer();     ///< Dispatch of received messages in one frame.
    static CustomTimer& MaxTimer();     ///< A pass of the asset scheduler while budgeting is off.

    /// Starts the time anew, and forgets `SetOtherTime`.
    void Reset();
    void SetLimitTime(uint32_t limit) { m_milliSeconds = limit; }
    void SetLimitTwoTime(uint32_t limit, uint32_t minimum);
    /// Takes time spent elsewhere off this frame's limit, down to the minimum.
    void SetOtherTime(uint32_t used);

    /// 0 before the first `Reset`.
    uint32_t GetTime() const { return m_hasStarted ? static_cast<uint32_t>(m_sw.WholeMilliseconds()) : 0; }
    bool TimeOut() const;

private:
    uint32_t m_milliSeconds;
    uint32_t m_minSeconds;
    uint32_t m_caculeSeconds = 0;  ///< This frame's limit; 0 for none.
    static constexpr int kMostCoarseAnswers = 16;

    bool m_hasStarted = false;
    mutable int m_coarseAnswers = 0;  ///< In a row, since the precise clock was last read.
    engine::Stopwatch m_sw;
};

}  // namespace BraskEngine
