/*
 * Answers questions about named axes and buttons from one fixed table, whose entries have either
 * up to two keys a direction or a function that reads movement from the current frame. Raw values
 * and buttons are worked out at the moment of asking. The smoothed value is stored in the table
 * and changes only when `EaseInputAxes` runs, so `GetAxis` follows the keys only as often as that
 * is called.
 */
#include "engine/device/internal/InputAxes.h"

#include <algorithm>
#include <array>

#include "engine/base/Error.h"
#include "engine/device/internal/InputState.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

using Frame = InputState::Frame;
using enum KeyCode;

struct Axis {
    std::string_view name;
    std::array<KeyCode, 2> positive{};
    std::array<KeyCode, 2> negative{};
    float (*movement)(const Frame&) = nullptr;  ///< In place of keys.
    float eased = 0;
};

constexpr float kUnitsPerMovement = 0.1f;

Axis s_axes[] = {
    {"Horizontal", {D, RightArrow}, {A, LeftArrow}},
    {"Vertical", {W, UpArrow}, {S, DownArrow}},
    {"Jump", {Space}},
    {"Submit", {Return, KeypadEnter}},
    {"Cancel", {Escape}},
    {"Attack", {J}},
    {"SubAttack", {K}},
    {"SkillAttack", {L}},
    {"AuxKey", {LeftShift, RightShift}},
    {.name = "Mouse X", .movement = [](const Frame& frame) { return frame.pointerDelta.x; }},
    {.name = "Mouse Y", .movement = [](const Frame& frame) { return frame.pointerDelta.y; }},
    {.name = "Mouse ScrollWheel", .movement = [](const Frame& frame) { return frame.scrollDelta.y; }},
};

// Names must match exactly, case included.
const Axis& FindAxis(std::string_view name) {
    const Axis* axis = std::ranges::find(s_axes, name, &Axis::name);
    if (axis == std::end(s_axes)) {
        throw Error("There is no input axis or button \"{}\".", name);
    }
    return *axis;
}

float RawValue(const Axis& axis) {
    if (axis.movement) {
        return axis.movement(InputState::Get().Current()) * kUnitsPerMovement;
    }
    // Each side counts once however many of its keys are down: D with RightArrow gives 1, D with A
    // gives 0.
    return static_cast<float>(std::ranges::any_of(axis.positive, Input::GetKey) -
                              std::ranges::any_of(axis.negative, Input::GetKey));
}

bool AnyKeyOf(std::string_view name, bool (*test)(KeyCode)) {
    const Axis& axis = FindAxis(name);
    // Either direction counts, so A alone makes "Horizontal" a held button.
    return std::ranges::any_of(axis.positive, test) || std::ranges::any_of(axis.negative, test);
}

}  // namespace

void EaseInputAxes() {
    constexpr float kUnitsPerSecond = 3;
    for (Axis& axis : s_axes) {
        const float target = RawValue(axis);
        // Turning round starts from rest, not from full speed the other way.
        const float from = target * axis.eased < 0 ? 0 : axis.eased;
        // At 60 frames a second a step is 3 / 60 = 0.05, so a held key takes 20 frames to reach 1.
        // With `eased` at -0.6 and a target of 1, `from` is 0 and the frame ends at 0.05. Movement
        // is taken over at once, without easing.
        axis.eased =
            axis.movement ? target : Mathf::MoveTowards(from, target, kUnitsPerSecond * Time::UnscaledDeltaTime());
    }
}

float Input::GetAxis(std::string_view name) {
    return FindAxis(name).eased;
}

float Input::GetAxisRaw(std::string_view name) {
    return RawValue(FindAxis(name));
}

bool Input::GetButton(std::string_view name) {
    return AnyKeyOf(name, GetKey);
}

bool Input::GetButtonDown(std::string_view name) {
    return AnyKeyOf(name, GetKeyDown);
}

bool Input::GetButtonUp(std::string_view name) {
    return AnyKeyOf(name, GetKeyUp);
}

}  // namespace engine
