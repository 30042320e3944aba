#pragma once

#include "engine/object/ClassBuilder.h"

namespace engine {

/// The one clock, in seconds. It stands still within a frame, `RealtimeSinceStartup` aside.
class Time {
    BRASK_CLASS(Time)

public:
    /// A wait counts as over this much early, so that rounding cannot cost it a frame.
    static constexpr double kTolerance = 1e-6;

    /// Scaled time. Inside a fixed step, `Now` and `DeltaTime` are those of the step.
    static float Now() { return static_cast<float>(PreciseNow()); }
    static double PreciseNow() { return s_inFixedStep ? s_fixedTime : s_time; }
    static float DeltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float SmoothDeltaTime() { return s_smoothDeltaTime; }
    static float TimeSinceLevelLoad() { return static_cast<float>(s_time - s_levelLoadTime); }

    static float UnscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double PreciseUnscaledTime() { return s_unscaledTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }

    /// Unscaled. It also moves within a frame, unless the clock is stepped. Any thread may read it.
    static float RealtimeSinceStartup() { return static_cast<float>(PreciseRealtime()); }
    static double PreciseRealtime();

    /// 0 before the first frame.
    static int FrameCount() { return s_frameCount; }

    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale);
    static float FixedTime() { return static_cast<float>(s_fixedTime); }
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static bool InFixedStep() { return s_inFixedStep; }
    /// A longer frame counts as this long in scaled time.
    static float MaximumDeltaTime() { return s_maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);

private:
    friend class FrameLoop;
    friend class SceneManager;

    /// Follows the wall clock when `step` is negative.
    static void BeginFrame(double step);
    /// Enters the next fixed step that is due, or leaves the last one and returns false.
    static bool NextFixedStep();

    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_fixedTime = 0;
    static inline double s_levelLoadTime = 0;
    static inline float s_deltaTime = 0.02f;
    static inline float s_smoothDeltaTime = 0.02f;
    static inline float s_unscaledDeltaTime = 0.02f;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maximumDeltaTime = 1.0f / 3;
    static inline float s_timeScale = 1;
    static inline int s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

}  // namespace engine
