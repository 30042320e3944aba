/*
 * Registers the world UI behaviours with the engine in one call; for another type to join them,
 * include its header and add its name to the list.
 */
#include "ui/world/RegisterWorldTypes.h"

#include "ui/world/CamerFacingBillBoard.h"
#include "ui/world/CreateUIMesh.h"
#include "ui/world/LootFollowTarget.h"
#include "ui/world/PosAutoFollow.h"
#include "ui/world/UIFollowTarget.h"
#include "ui/world/UIHuanRaoGuangCtrllor.h"
#include "ui/world/UIRIKeyFrameDissolve.h"
#include "ui/world/UITopInfoManager.h"

void brask::ui::RegisterWorldTypes() {
    engine::Register<UIFollowTarget, LootFollowTarget, UITopInfoManager, CamerFacingBillBoard, PosAutoFollow,
                     UIHuanRaoGuangCtrllor, UIRIKeyFrameDissolve, CreateUIMesh>();
}
