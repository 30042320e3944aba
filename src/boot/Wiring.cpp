#include "boot/Wiring.h"

#include "boot/GameManager.h"
#include "boot/util/BKUtil.h"
#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "quality/Grade.h"
#include "render/post/effects/MWStroke.h"
#include "update/UpdateHooks.h"

namespace BraskClient {

void ConnectGameManager() {
    UpdateHooks::RepairGame = [] { GameManager::Instance()->RepairGame(); };
    UpdateHooks::TurnToUpdate = &BKUtil::TurnToUpdate;
    GameState::GetPlotCamera = [] {
        const auto manager = GameManager::Instance();
        return manager ? manager->GetPlotCamera() : engine::Handle<engine::Camera>();
    };
    UpdateHooks::AddUpdateLuaName = [](const std::string& name) { GameManager::Instance()->AddUpdateLuaName(name); };
    PostProcessing::MWStrokeRenderer::suggestedGradeLevel = []() -> std::optional<int> {
        if (!Grade::instance) {
            return std::nullopt;
        }
        return Grade::instance->m_goodGradeLevel;
    };
}

}  // namespace BraskClient
