/*
 * Makes the tween classes and the Ease names known to the engine's type registry, then adds the
 * update of the running tweens to the frame loop's Tweens phase, as a step of its own beside the
 * other phases.
 */
#include "engine/tween/RegisterTypes.h"

#include "engine/scene/FrameLoop.h"
#include "engine/tween/TweenAnimation.h"

void brask::tween::RegisterTypes() {
    using namespace engine;
    BRASK_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
               InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
               InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
               OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash, Zero, Custom);
    Register<Sequence, Tweens, TweenSettings, TweenAnimation>();
    FrameLoop::AddStep(Phase::Tweens, &Tweens::Update);
}
