#include "lua/ManagerLuaHelper.h"

namespace BraskClient {

void ManagerLuaHelper::CloseLogoUI() {
    CloseLogoHandler();
}

void ManagerLuaHelper::Describe(engine::ClassBuilder<ManagerLuaHelper>& type) {
    type.Method("CloseLogoUI", &ManagerLuaHelper::CloseLogoUI, engine::Scripted);
}

}  // namespace BraskClient
