/*
 * Switches the gyroscope on and off and filters its rates against a running total held in static
 * state, so all callers share one allowance. Start clears that total; each reading then adds to it
 * what it hands out.
 */
#include "camera/input/GyroscopeManager.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/device/Input.h"

using namespace engine;

namespace BraskEngine {
namespace {

constexpr float kDefaultRateX = 0.08f;
constexpr float kDefaultRateY = 0.2f;

/// A zero factor would divide the limit by zero: it is put back to its default.
void RepairRate(float& rate, float fallback) {
    if (rate == 0) {
        rate = fallback;
        Debugger::LogError("Error 0 is used as a divisor !!!");
    }
}

/// The sample, or 0 when it would take the total past the limit.
float Limited(float sample, float recorded, float limit) {
    // With a limit of 250 and 240 recorded, a sample of 15 is refused whole, not cut to 10, while
    // 10 or -15 passes.
    const float total = recorded + sample;
    return total < -limit || total > limit ? 0 : sample;
}

}  // namespace

void GyroscopeManager::Start(float interval) {
    s_hasGyroscope = true;
    Gyroscope& gyroscope = Input::Gyro();
    gyroscope.SetEnabled(true);
    RecordValue = Vector3::Zero();
    gyroscope.SetUpdateInterval(interval);
}

void GyroscopeManager::Close() {
    s_hasGyroscope = true;
    Input::Gyro().SetEnabled(false);
}

Vector3 GyroscopeManager::GetRotationRateUnbiased() {
    if (!s_hasGyroscope) {
        return Vector3::Zero();
    }
    const Vector3 rate = Input::Gyro().RotationRateUnbiased();
    // Scripts can set both factors, so they are checked at each reading, before they divide.
    RepairRate(RateX, kDefaultRateX);
    RepairRate(RateY, kDefaultRateY);
    // The total is kept in raw rates, so the limit in degrees is converted: 20 / 0.08 gives 250
    // for x, 45 / 0.2 gives 225 for y.
    const float x = Limited(rate.x, RecordValue.x, MaxX / RateX);
    const float y = Limited(rate.y, RecordValue.y, MaxY / RateY);
    // A refused sample adds 0, so turning back is still accepted at the limit.
    RecordValue.x += x;
    RecordValue.y += y;
    return {x, y, rate.z};
}

void GyroscopeManager::Describe(ClassBuilder<GyroscopeManager>& type) {
    using Self = GyroscopeManager;
    type.Field("RateX", &Self::RateX, Scripted)
        .Field("RateY", &Self::RateY, Scripted)
        .Field("MaxX", &Self::MaxX, Scripted)
        .Field("MaxY", &Self::MaxY, Scripted)
        .Method("Start", &Self::Start, Scripted)
        .Method("GetRotationRateUnbiased", &Self::GetRotationRateUnbiased, Scripted)
        .Method("Close", &Self::Close, Scripted);
}

}  // namespace BraskEngine
