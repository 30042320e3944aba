#pragma once

namespace engine {

/// Scripts and content know these by number.
// clang-format off
enum class Ease {
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,  ///< There, back and there again.
    Zero,    ///< At the end from the start.
    Custom,  ///< A tween's own curve.
};
// clang-format on

/// Takes `t` from 0 to 1. `Unset`, `Custom` and unknown numbers ease like `OutQuad`.
float Evaluate(Ease ease, float t);

}  // namespace engine
