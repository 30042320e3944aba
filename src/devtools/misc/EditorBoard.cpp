/*
 * Hands text straight to and from the engine's clipboard and keeps no copy, so reading may return
 * text that another program put there.
 */
#include "devtools/misc/EditorBoard.h"

#include "engine/device/Clipboard.h"

namespace BraskEngine {

using namespace engine;

void EditorBoard::SetText(std::string_view text) {
    Clipboard::SetText(text);
}

std::string EditorBoard::GetText() {
    return Clipboard::GetText();
}

void EditorBoard::Describe(ClassBuilder<EditorBoard>& type) {
    type.Method("SetText", &SetText, Scripted).Method("GetText", &GetText, Scripted);
}

}  // namespace BraskEngine
