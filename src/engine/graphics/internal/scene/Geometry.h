#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace engine {

/// Grows `total`, which starts as nothing.
inline void Encapsulate(std::optional<Bounds>& total, const Bounds& part) {
    if (total) {
        total->Encapsulate(part);
    } else {
        total = part;
    }
}

/// Whether it turns clockwise triangles anticlockwise.
inline bool IsMirroring(const Matrix4x4& matrix) {
    const Vector3 normal = Vector3::Cross(matrix.GetColumn(0).XYZ(), matrix.GetColumn(1).XYZ());
    return Vector3::Dot(normal, matrix.GetColumn(2).XYZ()) < 0;
}

/// An integer that sorts as the float does, and gives NaN a place too.
inline uint32_t SortableBits(float value) {
    constexpr uint32_t kSign = 1u << 31;
    const auto bits = std::bit_cast<uint32_t>(value);
    return bits & kSign ? ~bits : bits | kSign;
}

}  // namespace engine
