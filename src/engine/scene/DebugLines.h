#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Lines in the world for a developer's eyes, which the renderer draws over the present frame.
class DebugLines {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    static void Add(const Vector3& from, const Vector3& to, const Color& color);
    /// Those added in this frame.
    static std::span<const Line> OfThisFrame();
};

}  // namespace engine
