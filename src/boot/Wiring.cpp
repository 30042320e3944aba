#include "boot/Wiring.h"

#include "boot/GameManager.h"
#include "boot/util/BKUtil.h"
#include "update/UpdateHooks.h"

namespace BraskClient {

void ConnectGameManager() {
    UpdateHooks::RepairGame = [] { GameManager::Instance()->RepairGame(); };
    UpdateHooks::TurnToUpdate = &BKUtil::TurnToUpdate;
    UpdateHooks::AddUpdateLuaName = [](const std::string& name) { GameManager::Instance()->AddUpdateLuaName(name); };
}

}  // namespace BraskClient
