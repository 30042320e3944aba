#pragma once

#include "engine/math/Matrix4x4.h"

namespace Halvar::SRP {

/// From a projector's projection to its texture: x and y over w from 0 to 1 across the frustum, and in z the depth from
/// 0 at `near` to 1 at `far`, not divided.
inline engine::Matrix4x4 ProjectionToTexture(const engine::Matrix4x4& p, float near, float far) {
    engine::Matrix4x4 m = p;
    m.SetRow(0, {0.5f * p(0, 0), p(0, 1), p(0, 2) + 0.5f * p(3, 2), p(0, 3) + 0.5f * p(3, 3)});
    m.SetRow(1, {p(1, 0), 0.5f * p(1, 1), p(1, 2) + 0.5f * p(3, 2), p(1, 3) + 0.5f * p(3, 3)});
    m.SetRow(2, {p(2, 0), p(2, 1), 1 / (far - near), -near / (far - near)});
    return m;
}

}  // namespace Halvar::SRP
