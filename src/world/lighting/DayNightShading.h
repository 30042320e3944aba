#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The four phases of a compressed day, in the order of their one-hot shader state.
enum class DayNightState { Dwan = 0, Evening = 1, Day = 2, Night = 3 };

/// The hours that bound a day's phases, and the clock that runs through it.
struct DayNightHours {
    float secondNow = 0;
    float secondInDay = 120;
    float dayStartTime = 9;
    float dayEndTime = 5;
    float nightStartTime = 15;
    float nightEndTime = 19;

    /// Clock seconds in one of the day's 24 hours, at least a thousandth.
    float HourLength() const;
    /// The fractional hour of the clock.
    float Hour() const { return secondNow / HourLength(); }
    /// The whole hour, truncated; a clock outside the day's range gives -1.
    int WholeHour() const;
    /// The first phase whose hours hold the whole hour `hour`.
    DayNightState PhaseAt(int hour) const;

    // The `Day` phase: steps of (nightStartTime − dayStartTime) / 24 hours, two to a texture slice.
    float StepLength() const { return (nightStartTime - dayStartTime) / 24; }
    float DayElapsed() const { return Hour() - dayStartTime; }
    float StepPosition() const { return DayElapsed() / StepLength(); }
    float HalfSlicePosition() const;
};

/// Puts the sun's lens flare `distance` from the pipeline's main camera, against the sun's forward axis, while the
/// flare is active in the hierarchy and the sun and the camera exist.
void PlaceSunLensFlare(const engine::Handle<engine::GameObject>& flare, const engine::Handle<engine::Transform>& sun,
                       float distance);

/// The shader globals with which the scene's day-night lightmap variant fades between the baked shadow masks.
namespace DayNightShading {

inline const engine::ShaderName kDayNightLightmap = "_DAYNIGHTLIGHTMAP";
inline const engine::ShaderName kShadowLerpParam = "_ShadowLerpParam";
inline const engine::ShaderName kShadowLerpValue = "_ShadowLerpValue";
inline const engine::ShaderName kShadowStates = "_ShadowStates";
inline const engine::ShaderName kShadowStates1 = "_ShadowStates1";

void WriteLerpParam(float lerpParam);
/// The dawn's fade-in: weight `lerpv`, phase `Dwan`.
void WriteDawn(float lerpv);
/// The evening's fade-out: weight `lerpv`, phase `Evening`.
void WriteEvening(float lerpv);
/// Within a step of the day: step length, hours elapsed, step position and half-slice position.
void WriteDay(float hourlength, float hourelapsed, float hourcur, float hour2mod);
void WriteNight();

/// `value` truncated toward zero, or `fallback` where that does not fit an int.
int Truncate(float value, int fallback);

}  // namespace DayNightShading
