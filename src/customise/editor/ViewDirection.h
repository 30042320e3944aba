#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

namespace CharacterCustomize {

/// The face editor's line-of-sight lock: while it is on, the editor's models turn neck, head and eyes towards the
/// camera, and the head and outfits neither blink nor jitter their eyes. Off at start.
class ViewDirection {
    BRASK_CLASS(ViewDirection)

public:
    /// Turns the lock over. The outfits are walked in order up to the first that is gone; if one is, the rest and the
    /// head are left as they are.
    static void ToggleViewDirection(const std::vector<engine::Handle<engine::Animator>>& clothAnimators,
                                    engine::Handle<engine::Animator> headAnimator);

    static inline bool enableViewDir = false;
};

}  // namespace CharacterCustomize
