#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "tests/engine/graphics/support/Stage.h"

namespace test {

/// What the overdraw shaders add to a pixel for each surface drawn over it.
inline constexpr float kOverdrawStep = 0.125f;

/// The stage's 64 × 64 picture, row by row from the bottom.
inline std::vector<engine::Color> StagePicture() {
    std::vector<engine::Color> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            pixels.push_back(Stage::Pixel(x, y));
        }
    }
    return pixels;
}

/// The grey of a pixel that this many surfaces cover, in the overdraw view.
inline engine::Color OverdrawGrey(int layers) {
    const float grey = kOverdrawStep * static_cast<float>(layers);
    return {grey, grey, grey};
}

}  // namespace test
