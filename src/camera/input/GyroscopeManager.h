#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace BraskEngine {

/// The device's gyroscope, handed out only while the turn added up since `Start` stays within `MaxX` and `MaxY`
/// degrees either way. A camera that applies the rate times `RateX` and `RateY` thus turns a limited amount. Main
/// thread only.
class GyroscopeManager {
    BRASK_CLASS(GyroscopeManager)

public:
    static inline float RateX = 0.08f;  ///< Degrees of pitch for a unit of rate.
    static inline float RateY = 0.2f;   ///< Degrees of yaw for a unit of rate.
    static inline float MaxX = 20;
    static inline float MaxY = 45;
    static inline engine::Vector3 RecordValue;  ///< The rates handed out since `Start`.

    /// Switches the gyroscope on, with a reading every `interval` seconds, and starts counting afresh.
    static void Start(float interval);
    static void Close();
    /// The rate, with an axis zeroed for a sample that would take its turn past the limit; z unlimited.
    static engine::Vector3 GetRotationRateUnbiased();

private:
    static inline bool s_hasGyroscope = false;
};

}  // namespace BraskEngine
