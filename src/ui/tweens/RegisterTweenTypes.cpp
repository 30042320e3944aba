/*
 * Registers the UI tween classes with the engine in one call. A new class has to be added to the
 * list with its header; some listed types, such as FadeInOut, come from headers with other names.
 */
#include "ui/tweens/RegisterTweenTypes.h"

#include "ui/tweens/ButtonEffect.h"
#include "ui/tweens/FrameTweens.h"
#include "ui/tweens/HPTweener.h"
#include "ui/tweens/PanelGeneralTween.h"
#include "ui/tweens/PanelSequenceTween.h"
#include "ui/tweens/PanelTweenProxy.h"
#include "ui/tweens/TweenFont.h"
#include "ui/tweens/TweenPathController.h"
#include "ui/tweens/TweenPopQueue.h"
#include "ui/tweens/TweenUtils.h"

void brask::ui::RegisterTweenTypes() {
    engine::Register<TweenUtils, HPTweener, TweenPopQueue, TweenFont, TweenPathController, ButtonEffect,
                     PanelSequenceTween, PanelGeneralTween, PanelRightTween, PanelTweenProxy, TweenAniCurves,
                     TweenAniFade, TweenAniScale, FadeInOut>();
}
