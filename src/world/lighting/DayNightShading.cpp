/*
 * Turns a day clock into an hour, a phase and a position among the day's steps, and publishes the
 * outcome as global shader values. A caller asks PhaseAt for the phase of the whole hour and then
 * calls the matching Write function, which marks that phase with a single 1 in `_ShadowStates`.
 * Hours are derived from the clock on each call, so nothing here can go stale.
 */
#include "world/lighting/DayNightShading.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/HVPipeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

constexpr float kShortest = 0.001f;
constexpr float kHoursInDay = 24;

}  // namespace

float DayNightHours::HourLength() const {
    // A day of 120 clock seconds gives hours of 5 seconds; the lower bound keeps Hour() from
    // dividing by zero.
    return std::max(secondInDay / kHoursInDay, kShortest);
}

int DayNightHours::WholeHour() const {
    return DayNightShading::Truncate(Hour(), -1);
}

DayNightState DayNightHours::PhaseAt(int hour) const {
    const auto h = static_cast<float>(hour);
    // With the default bounds, hours 5 to 8 are Dwan, 9 to 14 Day, 15 to 18 Evening, and the rest,
    // -1 included, fall through to Night.
    if (dayEndTime <= h && h < dayStartTime) {
        return DayNightState::Dwan;
    }
    if (nightStartTime <= h && h < nightEndTime) {
        return DayNightState::Evening;
    }
    if (dayStartTime <= h && h < nightStartTime) {
        return DayNightState::Day;
    }
    return DayNightState::Night;
}

float DayNightHours::HalfSlicePosition() const {
    return std::fmod(DayElapsed(), 2 * StepLength());
}

void PlaceSunLensFlare(const Handle<GameObject>& flare, const Handle<Transform>& sun, float distance) {
    if (!flare || !flare->ActiveInHierarchy() || !sun) {
        return;
    }
    if (const Handle<Camera> camera = Halvar::SRP::HVPipeline::mainCamera()) {
        flare->GetTransform()->SetPosition(camera->GetTransform()->Position() - sun->Forward() * distance);
    }
}

namespace DayNightShading {

void WriteLerpParam(float lerpParam) {
    Shader::Globals().SetFloat(kShadowLerpParam, lerpParam);
}

void WriteDawn(float lerpv) {
    Shader::Globals().SetFloat(kShadowLerpValue, lerpv);
    Shader::Globals().SetVector(kShadowStates, {1, 0, 0, 0});
}

void WriteEvening(float lerpv) {
    Shader::Globals().SetFloat(kShadowLerpValue, lerpv);
    Shader::Globals().SetVector(kShadowStates, {0, 0, 1, 0});
}

void WriteDay(float hourlength, float hourelapsed, float hourcur, float hour2mod) {
    constexpr float kSteps = 24;
    // With the default hours, 10.1 gives 1.1 hours elapsed and steps of 0.25, so the weight is 0.1
    // / 0.25 = 0.4; the half-slice position 0.1 selects the first half.
    const float weight =
        hourcur < kSteps ? Mathf::Clamp01(std::fmod(hourelapsed, hourlength) / std::max(hourlength, kShortest)) : 0;
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetFloat(kShadowLerpValue, weight);
    globals.SetVector(kShadowStates1, hour2mod <= hourlength ? Vector4(1, 0, 0, 0) : Vector4(0, 1, 0, 0));
    globals.SetVector(kShadowStates, {0, 1, 0, 0});
}

void WriteNight() {
    Shader::Globals().SetVector(kShadowStates, {0, 0, 0, 1});
}

int Truncate(float value, int fallback) {
    // Beyond these a conversion to int is undefined.
    constexpr auto kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return std::isfinite(value) && std::abs(value) < kLimit ? static_cast<int>(value) : fallback;
}

}  // namespace DayNightShading
