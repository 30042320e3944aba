#pragma once

#include "engine/object/Object.h"

namespace engine {

class RectTransform;

/// Runs the layout elements and controllers (LayoutInterfaces.h) of a tree of rectangles.
class LayoutRebuilder {
    BRASK_CLASS(LayoutRebuilder)

public:
    /// Queues the outermost layout that this rectangle takes part in, if there is one.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out this rectangle and the controlled ones below it, inside the call.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
