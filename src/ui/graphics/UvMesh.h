#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector2.h"

/// A sprite's triangles in texture space, which can be cut along straight lines.
struct UvMesh {
    /// Takes the middle of a triangle.
    using Filter = std::function<bool(engine::Vector2)>;

    static constexpr engine::Vector2 dir1{0, 1};  ///< Of a vertical cut.
    static constexpr engine::Vector2 dir2{1, 0};  ///< Of a horizontal cut.

    static float Cross(engine::Vector2 lhs, engine::Vector2 rhs) { return lhs.x * rhs.y - lhs.y * rhs.x; }

    /// Splits the triangles that the line crosses, and keeps those that pass. New points follow the others.
    void LineCut(engine::Vector2 start, engine::Vector2 direction, const Filter& keep = {});

    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
};
