/*
 * Hands the guide's step record and its two components to the engine's registration.
 */
#include "ui/guide/RegisterGuideTypes.h"

#include "ui/guide/GuideComponent.h"
#include "ui/guide/GuideDrag.h"
#include "ui/guide/GuideInfo.h"

void brask::ui::RegisterGuideTypes() {
    engine::Register<GuideInfo, GuideComponent, GuideDrag>();
}
