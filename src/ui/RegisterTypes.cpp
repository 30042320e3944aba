#include "ui/RegisterTypes.h"

#include "ui/controls/RegisterControlTypes.h"
#include "ui/effects/RegisterEffectTypes.h"
#include "ui/input/RegisterInputTypes.h"
#include "ui/text/RegisterTextTypes.h"

void brask::ui::RegisterTypes() {
    RegisterEffectTypes();
    RegisterInputTypes();
    RegisterTextTypes();
    RegisterControlTypes();
}
