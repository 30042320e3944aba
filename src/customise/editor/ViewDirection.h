#pragma once

#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The face editor's line-of-sight lock: while it is on, the editor's models turn neck, head and eyes towards the
/// camera. Off at start.
class ViewDirection {
    BRASK_CLASS(ViewDirection)

public:
    static inline bool enableViewDir = false;
};

}  // namespace CharacterCustomize
