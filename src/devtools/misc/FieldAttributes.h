#pragma once

#include "engine/object/ClassBuilder.h"

#include <string>

namespace BraskEngine {

/// Marks read by the editor's inspectors; the client only carries them.

/// Shows a preview of a 3D texture field, with or without the field itself.
struct Texture3DPreviewAttribute {
    BRASK_RECORD(Texture3DPreviewAttribute)

    bool showField = false;
};

/// A comment shown with the field.
struct CommentAttribute {
    BRASK_RECORD(CommentAttribute)

    std::string Comment;
};

/// A position field that can be dragged in the scene view.
struct DraggablePoint {
    BRASK_RECORD(DraggablePoint)
};

}  // namespace BraskEngine
