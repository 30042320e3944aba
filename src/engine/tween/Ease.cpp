/*
 * Maps a tween's progress to an eased fraction. Evaluate sorts the curve out by its place in the
 * enum: the families in groups of three go through a table of "in" curves that are mirrored as
 * needed, and the flashes fold the progress into a zigzag and come back to Evaluate with a simpler
 * curve. The enum's order is therefore part of the arithmetic.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Curve = float (*)(float t);

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;

// Each family is written in its "in" form. The other two are made from it by mirroring.

float Sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

template <int exponent>
float Power(float t) {
    if constexpr (exponent == 1) {
        return t;
    } else {
        return t * Power<exponent - 1>(t);
    }
}

float Expo(float t) {
    // 2 to the power -10 is not quite 0, so the start is set to 0 outright.
    return t > 0 ? std::exp2(10 * (t - 1)) : 0;
}

float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

template <int periodInHundredths>
float Elastic(float t) {
    return Expo(t) * std::cos((t - 1) * 2 * kPi * 100 / periodInHundredths);
}

template <bool isHalf>
float Back(float t) {
    constexpr float overshoot = isHalf ? kOvershoot * 1.525f : kOvershoot;
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Bounce(float t) {
    // Measured back from the end: t = 1 gives 0, the peak of the tallest arc, and t = 0 gives
    // 2.75, where the smallest arc meets 0.
    const float at = (1 - t) * 2.75f;
    const auto arc = [at](float middle, float height) { return height - (at - middle) * (at - middle); };
    if (at < 2) {
        return at < 1 ? arc(0, 1) : arc(1.5f, 0.25f);
    }
    return at < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

struct Family {
    Curve in;
    Curve half;  ///< For the in-out form.
};

// In the order of the enum, one entry for each In, Out, InOut triple. OutQuad has index 4, so 4 /
// 3 picks entry 1 and 4 % 3 = 1 picks the "out" form.
constexpr Family kFamilies[] = {
    {Sine, Sine}, {Power<2>, Power<2>}, {Power<3>, Power<3>},       {Power<4>, Power<4>},      {Power<5>, Power<5>},
    {Expo, Expo}, {Circ, Circ},         {Elastic<30>, Elastic<45>}, {Back<false>, Back<true>}, {Bounce, Bounce},
};

float EvaluateFamily(int index, float t) {
    const Family& family = kFamilies[index / 3];
    switch (index % 3) {
        case 0:
            return family.in(t);
        case 1:
            return 1 - family.in(1 - t);
        default:
            return t < 0.5f ? family.half(2 * t) / 2 : 1 - family.half(2 - 2 * t) / 2;
    }
}

float EvaluateFlash(Ease ease, float t) {
    constexpr Ease kShapes[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    // Rises to 1 at t = 1/3, falls to 0 at 2/3 and rises again.
    const float zigzag = 1 - std::abs(std::fmod(3 * t, 2.0f) - 1);
    return Evaluate(kShapes[static_cast<int>(ease) - static_cast<int>(Ease::Flash)], zigzag);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // This also keeps t above 1 away from Circ, where the root would be of a negative number.
    if (t >= 1 || ease == Ease::Zero) {
        return 1;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    if (ease >= Ease::InSine && ease <= Ease::InOutBounce) {
        return EvaluateFamily(static_cast<int>(ease) - static_cast<int>(Ease::InSine), t);
    }
    return ease >= Ease::Flash && ease <= Ease::InOutFlash ? EvaluateFlash(ease, t) : t * (2 - t);
}

}  // namespace engine
