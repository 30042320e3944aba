/*
 * Swaps a caller's kept tweens for those of a new play, and applies one control to a whole list.
 */
#include "ui/tweens/PanelTweens.h"

using namespace engine;

void KeepOnlyLatest(std::vector<TweenPtr>& kept, std::vector<TweenPtr> latest) {
    for (const TweenPtr& earlier : kept) {
        earlier->Kill();
    }
    kept = std::move(latest);
    for (const TweenPtr& tween : kept) {
        tween->SetAutoKill(false);
    }
}

void ForEachTween(const std::vector<TweenPtr>& tweens, void (*control)(Tween& tween)) {
    // Loops over a copy, so a control that leads to a change of the caller's list cannot
    // invalidate the iteration.
    for (const TweenPtr& tween : std::vector(tweens)) {
        control(*tween);
    }
}
