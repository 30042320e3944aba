/*
 * Adding and reading share one static list of lines, which the first access of either kind in a
 * new frame empties.
 */
#include "engine/scene/DebugLines.h"

#include <vector>

#include "engine/base/Settings.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

std::vector<DebugLines::Line>& CurrentLines() {
    static std::vector<DebugLines::Line> lines;
    static int frame = 0;
    // The exchange stores the new count while it compares, so later calls in the same frame keep
    // the lines.
    if (std::exchange(frame, Time::FrameCount()) != Time::FrameCount()) {
        lines.clear();
    }
    return lines;
}

}  // namespace

void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color) {
    CurrentLines().push_back({from, to, color});
}

std::span<const DebugLines::Line> DebugLines::OfThisFrame() {
    return CurrentLines();
}

bool DebugLines::AreShown() {
    return Settings::GetBool("devtools.editorDrawing", false);
}

}  // namespace engine
