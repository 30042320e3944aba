/*
 * Advances the game's clocks once a frame and hands out the fixed steps that have fallen due.
 * `BeginFrame` moves scaled and unscaled time on, by the wall clock or by a given step, and
 * `NextFixedStep` then lets fixed time catch up with scaled time. The atomics mirror the clock for
 * `PreciseRealtime`, which reads nothing else.
 */
#include "engine/scene/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/base/Error.h"

namespace engine {
namespace {

constexpr float kShortestStep = 0.0001f;
constexpr float kHighestScale = 100;
constexpr float kSmoothing = 0.2f;

// For other threads: the wall clock's reading at time 0, or, while the clock is stepped, the time itself.
std::atomic<bool> s_followsWall = false;
std::atomic<double> s_wallOrigin = 0;
std::atomic<double> s_steppedTime = 0;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float CheckedStep(float seconds) {
    // Negated so that NaN is refused as well.
    if (!(seconds >= kShortestStep)) {
        throw Error("A time step must be {} seconds or more, not {}.", kShortestStep, seconds);
    }
    return seconds;
}

}  // namespace

double Time::PreciseRealtime() {
    return s_followsWall ? WallSeconds() - s_wallOrigin : s_steppedTime.load();
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0 && scale <= kHighestScale)) {
        throw Error("The time scale must lie between 0 and {}, not {}.", kHighestScale, scale);
    }
    s_timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    s_fixedDeltaTime = CheckedStep(seconds);
}

void Time::SetMaximumDeltaTime(float seconds) {
    s_maximumDeltaTime = CheckedStep(seconds);
}

// A negative `step` follows the wall clock; any other is the elapsed time itself.
void Time::BeginFrame(double step) {
    const bool followsWall = step < 0;
    if (followsWall && !s_followsWall) {
        // Makes the first frame on the wall clock repeat the last delta. At time 10 with delta
        // 0.02 and the wall at 500, the origin is 489.98 and 0.02 elapses.
        s_wallOrigin = WallSeconds() - s_unscaledTime - s_unscaledDeltaTime;
    }
    const double elapsed = followsWall ? WallSeconds() - s_wallOrigin - s_unscaledTime : step;
    // Only wall time is capped: a stall of 2 seconds under a maximum of 0.1 adds 0.1 to scaled
    // time at scale 1, but 2 to unscaled time.
    const double scaled = (followsWall ? std::min<double>(elapsed, s_maximumDeltaTime) : elapsed) * s_timeScale;

    ++s_frameCount;
    s_unscaledTime += elapsed;
    s_unscaledDeltaTime = static_cast<float>(elapsed);
    s_time += scaled;
    s_deltaTime = static_cast<float>(scaled);
    s_smoothDeltaTime += (s_deltaTime - s_smoothDeltaTime) * (s_frameCount == 1 ? 1 : kSmoothing);
    s_steppedTime = s_unscaledTime;
    // Set after the value it selects, so that another thread does not read a stale one.
    s_followsWall = followsWall;
}

// Call until it returns false. From fixed time 0, with steps of 0.02 and time at 0.05, it gives
// 0.02 and 0.04, then stops. The tolerance keeps rounding from delaying a step.
bool Time::NextFixedStep() {
    s_inFixedStep = s_fixedTime + s_fixedDeltaTime <= s_time + kTolerance;
    if (s_inFixedStep) {
        s_fixedTime += s_fixedDeltaTime;
    }
    return s_inFixedStep;
}

void Time::Describe(ClassBuilder<Time>& type) {
    type.Property("time", &Now, Scripted)
        .Property("deltaTime", &DeltaTime, Scripted)
        .Property("smoothDeltaTime", &SmoothDeltaTime, Scripted)
        .Property("timeSinceLevelLoad", &TimeSinceLevelLoad, Scripted)
        .Property("unscaledTime", &UnscaledTime, Scripted)
        .Property("unscaledDeltaTime", &UnscaledDeltaTime, Scripted)
        .Property("realtimeSinceStartup", &RealtimeSinceStartup, Scripted)
        .Property("frameCount", &FrameCount, Scripted)
        .Property("timeScale", &TimeScale, &SetTimeScale, Scripted)
        .Property("fixedTime", &FixedTime, Scripted)
        .Property("fixedDeltaTime", &FixedDeltaTime, &SetFixedDeltaTime, Scripted)
        .Property("maximumDeltaTime", &MaximumDeltaTime, &SetMaximumDeltaTime, Scripted);
}

}  // namespace engine
