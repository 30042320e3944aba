/*
 * Registers the classes of UI animation and extends `PerfTuner` with a script method.
 */
#include "ui/anim/RegisterAnimTypes.h"

#include "character/PerfTuner.h"
#include "ui/anim/UIAnimationEvent.h"
#include "ui/anim/UIEffectBrain.h"
#include "ui/anim/UIEffectHelper.h"

void brask::ui::RegisterAnimTypes() {
    engine::Register<UIEffectEditorParams, UIEffectEditorParams::KeyFrameData, UIEffectEditorParams::TrackData,
                     UIEffectHelper, UIEffectBrain, UIAnimationEvent>();
    // Scripts call it on `PerfTuner`, though the function is a static one of `UIAnimationEvent`.
    engine::Extend<PerfTuner>().Method("PlayAnimation", &UIAnimationEvent::PlayAnimation, engine::Scripted);
}
