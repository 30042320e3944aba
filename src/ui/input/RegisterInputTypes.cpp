/*
 * Registers the input components with the engine in one call, which names each type and so needs
 * the header of each.
 */
#include "ui/input/RegisterInputTypes.h"

#include "ui/input/DynamicPixelDragThreshold.h"
#include "ui/input/InputNum.h"
#include "ui/input/LocalMapHandle.h"
#include "ui/input/OnMouseDrag.h"
#include "ui/input/OnlyCollide.h"
#include "ui/input/OnlyDrag.h"
#include "ui/input/SliderSteps.h"

void brask::ui::RegisterInputTypes() {
    engine::Register<DynamicPixelDragThreshold, InputNum, LocalMapHandle, OnMouseDrag, OnlyCollide, OnlyDrag,
                     StepIncrease, StepDecrease>();
}
