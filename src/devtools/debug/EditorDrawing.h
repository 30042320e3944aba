#pragma once

namespace BraskClient {

/// Whether the drawing that a scene editor's views would show runs: while the setting "devtools.editorDrawing" is on.
/// Its lines go to the engine's debug lines.
bool IsEditorDrawing();

}  // namespace BraskClient
