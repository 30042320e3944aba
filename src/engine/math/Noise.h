#pragma once

#include "engine/math/Vector3.h"

/// Smooth gradient noise with features about one unit wide. The same point always gives the same value.
namespace engine::Noise {

/// In [0, 1], and 0.5 at whole coordinates.
float Perlin(float x, float y);

/// In [-1, 1], and 0 at whole coordinates.
float Signed(const Vector3& point);

}  // namespace engine::Noise
