/*
 * Registers the crosshair types with the engine in a single call, the data type nested in the
 * manager included.
 */
#include "ui/crosshair/RegisterCrosshairTypes.h"

#include "ui/crosshair/CrosshairManager.h"
#include "ui/crosshair/CrosshairShapes.h"
#include "ui/crosshair/UICrosshairBase.h"

void brask::ui::RegisterCrosshairTypes() {
    engine::Register<CrosshairBase, CrosshairCircle, CrosshairRectangle, CrosshairManager,
                     CrosshairManager::CrosshairData, UICrosshairBase, UICrosshairRifle, UICrosshairShotgun>();
}
