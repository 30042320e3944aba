#pragma once

#include "engine/object/ClassBuilder.h"

#include <string>

namespace BraskEngine {

/// The system clipboard, for developers' tools. Main thread only.
class EditorBoard {
    BRASK_CLASS(EditorBoard)

public:
    static void SetText(std::string_view text);
    static std::string GetText();
};

}  // namespace BraskEngine
