/*
 * Registers the gradient, the tap effect and the fog painter with the engine.
 */
#include "ui/effects/RegisterEffectTypes.h"

#include "ui/effects/GradientColor.h"
#include "ui/effects/ScreenTapEffect.h"
#include "ui/effects/UIFowPainter.h"

void brask::ui::RegisterEffectTypes() {
    engine::Register<UiEffect::GradientColor, ScreenTapEffect, UIFowPainter>();
}
