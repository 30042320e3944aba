#include "devtools/debug/EditorDrawing.h"

#include "engine/base/Settings.h"

namespace BraskClient {

bool IsEditorDrawing() {
    return engine::Settings::GetBool("devtools.editorDrawing", false);
}

}  // namespace BraskClient
