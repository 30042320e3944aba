#include "ui/effects/RegisterEffectTypes.h"

#include "ui/effects/GradientColor.h"
#include "ui/effects/ScreenTapEffect.h"

void brask::ui::RegisterEffectTypes() {
    engine::Register<UiEffect::GradientColor, ScreenTapEffect>();
}
