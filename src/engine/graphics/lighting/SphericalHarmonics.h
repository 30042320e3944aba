#pragma once

#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"

#include <array>

namespace engine {

/// Linear light by the direction that a surface faces: the factors of 1, y, z, x, xy, yz, 3zz - 1, xz and xx - yy.
/// The first is the average.
struct SphericalHarmonics {
    BRASK_RECORD(SphericalHarmonics)

    std::array<Color, 9> coefficients;

    /// Gives exactly these colours straight up, level and straight down.
    static SphericalHarmonics FromGradient(const Color& sky, const Color& equator, const Color& ground);
};

}  // namespace engine
