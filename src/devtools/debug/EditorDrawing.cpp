/*
 * Lets debug drawing follow the engine's switch for showing debug lines.
 */
#include "devtools/debug/EditorDrawing.h"

#include "engine/scene/DebugLines.h"

namespace BraskClient {

bool IsEditorDrawing() {
    return engine::DebugLines::AreShown();
}

}  // namespace BraskClient
