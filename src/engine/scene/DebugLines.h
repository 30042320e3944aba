#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Lines in the world for a developer's eyes. They are recorded always, and drawn over the present frame only while the
/// setting "devtools.editorDrawing" is on, so that a player never sees them.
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
    /// Whether the renderer draws them: while the setting "devtools.editorDrawing" is on.
    static bool AreShown();
};

}  // namespace engine
