#include "boot/Wiring.h"

#include "boot/GameManager.h"
#include "boot/util/BKUtil.h"
#include "camera/input/PlayerController.h"
#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "quality/Grade.h"
#include "render/post/effects/MWStroke.h"
#include "ui/crosshair/CrosshairPlayer.h"
#include "update/UpdateHooks.h"

namespace BraskClient {
namespace {

using BraskEngine::PlayerController;

/// The crosshair's view of the player controller that is running at the moment.
class CrosshairPlayer final : public ICrosshairPlayer {
public:
    ICrosshairPlayer* For(engine::Handle<PlayerController> controller) {
        m_controller = controller;
        return controller ? this : nullptr;
    }

    engine::Handle<Character> GetAimTarget() const override { return m_controller->AimTarget; }
    bool GetInvalidAim() const override { return m_controller->InvalidAim; }
    bool GetIsCrosshairOriginSize() const override { return m_controller->IsCrosshairOriginSize; }
    void SetIsCrosshairOriginSize(bool isOrigin) override { m_controller->IsCrosshairOriginSize = isOrigin; }

private:
    engine::Handle<PlayerController> m_controller;
};

}  // namespace

void ConnectPlayer() {
    ICrosshairPlayer::Find = [] {
        static CrosshairPlayer player;
        return player.For(PlayerController::Instance());
    };
}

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
