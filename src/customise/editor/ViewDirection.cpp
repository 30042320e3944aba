/*
 * Flips one shared flag and applies the matching PlayAnimation function to the outfits in order,
 * then to the head.
 */
#include "customise/editor/ViewDirection.h"

#include "customise/editor/PlayAnimation.h"
#include "engine/animation/Animator.h"

namespace CharacterCustomize {

using namespace engine;

void ViewDirection::ToggleViewDirection(const std::vector<Handle<Animator>>& clothAnimators,
                                        Handle<Animator> headAnimator) {
    enableViewDir = !enableViewDir;
    // Chosen after the flip: from the starting value false, the first call picks DisableEyeJiter
    // and the second EnableEyeJiter.
    void (*const apply)(Handle<Animator>) =
        enableViewDir ? &PlayAnimation::DisableEyeJiter : &PlayAnimation::EnableEyeJiter;
    for (const Handle<Animator>& cloth : clothAnimators) {
        if (!cloth) {
            return;
        }
        apply(cloth);
    }
    apply(headAnimator);
}

void ViewDirection::Describe(ClassBuilder<ViewDirection>& type) {
    type.Field("enableViewDir", &enableViewDir, Scripted)
        .Method("ToggleViewDirection", &ViewDirection::ToggleViewDirection, Scripted);
}

}  // namespace CharacterCustomize
