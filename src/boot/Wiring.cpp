/*
 * Fills in the hooks that lower modules declare, so that media, update, rendering and crosshair
 * code can use the game manager and its helpers without including them. ConnectGameManager and
 * ConnectPlayer only store functions; nothing is loaded or looked up until a hook is called. Most
 * hooks fetch the current instance on each call, and several give a neutral answer when there is
 * none. Two small classes adapt the player controller and asset references to the interfaces the
 * hooks expect.
 */
#include "boot/Wiring.h"

#include "assets/ResourcesManager.h"
#include "audio/AudioManager.h"
#include "boot/GameManager.h"
#include "boot/util/BKUtil.h"
#include "camera/controller/CloseUpLodHooks.h"
#include "camera/input/PlayerController.h"
#include "core/GameState.h"
#include "cutscene/TimelineUtil.h"
#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "platform/PlatformHooks.h"
#include "platform/media/MediaHooks.h"
#include "quality/Grade.h"
#include "render/ShaderManager.h"
#include "render/lighting/reflection/MirrorManager.h"
#include "render/post/drivers/TimelineControl.h"
#include "render/post/effects/MWStroke.h"
#include "ui/crosshair/CrosshairPlayer.h"
#include "update/UpdateHooks.h"
#include "update/playing/LebianDataManager.h"
#include "world/streaming/lod/MWLODGroup.h"
#include "world/streaming/lod/PerfTunerLod.h"

namespace BraskClient {
namespace {

using BraskEngine::PlayerController;

/// The crosshair's view of the player controller that is running at the moment.
class CrosshairPlayer final : public ICrosshairPlayer {
public:
    // Points the adapter at the given controller and returns null when there is none. The
    // accessors below use m_controller unchecked, so they may be called only through a pointer
    // that this method has returned.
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

/// Keeps an asset loaded for the media components.
class HeldAsset final : public MediaHooks::IAssetHold {
public:
    // Made together with the hold and passed to the loader, so the loaded asset is counted in this
    // set. The user of the hold calls Release when done; letting go of the pointer does not call
    // it.
    BraskEngine::RefSetPtr refs = BraskEngine::RefSet::New();
    void Release() override { refs->ReleaseRef(); }
};

void ConnectMedia() {
    MediaHooks::IsCanPlayVideo = [] {
        const auto manager = GameManager::Instance();
        // Answers false while there is no game manager.
        return manager && manager->IsCanPlayVideo();
    };
    MediaHooks::IsLebianSmallPackage = &LebianDataManager::IsLebianSmallPackage;
    MediaHooks::SingleFileDownload = [](const std::string& path) {
        LebianDataManager::SingleFileDownload(path);
        // Read after the download call, so the caller gets the error state that the call left
        // behind.
        return LebianDataManager::mDownloadError;
    };
    MediaHooks::CheckLebianRootResExist = [](const std::string& path) {
        return LebianDataManager::CheckLebianRootResExist(path);
    };
    MediaHooks::FindShader = [](const std::string& name) { return ShaderManager::Find(name); };
    MediaHooks::PlaySound = [](const std::string& eventName) { GameAudio::AudioManager::PlaySound(eventName); };
    PlatformHooks::SetMusicEnabled = &GameAudio::AudioManager::SetMusicEnabled;
    // Returns the hold at once, while the asset itself arrives through the callback. The caller
    // gets a hold even when nothing could be loaded.
    MediaHooks::LoadAsset = [](const std::string& name, engine::Action<engine::Handle<engine::Object>> loaded) {
        auto held = std::make_shared<HeldAsset>();
        const auto manager = BraskEngine::ResourcesManager::Instance();
        if (!manager) {
            // Here the callback runs before the hold is returned, so it must not count on the
            // caller having the hold already.
            loaded({});
            return std::shared_ptr<MediaHooks::IAssetHold>(held);
        }
        manager->StartLoadResource(name, held->refs, [loaded](const BraskEngine::AssetLoaderPtr& loader, const auto&) {
            // A missing loader is reported as an empty handle, so the callback is still called.
            loaded(loader ? loader->Asset() : engine::Handle<engine::Object>());
        });
        return std::shared_ptr<MediaHooks::IAssetHold>(held);
    };
}

}  // namespace

void ConnectPlayer() {
    ICrosshairPlayer::Find = [] {
        // One adapter serves all callers and lives until the program ends. Each Find points it at
        // the current controller, which also changes what earlier returned pointers see.
        static CrosshairPlayer player;
        return player.For(PlayerController::Instance());
    };
    BraskEngine::CloseUpLodHooks::SetPlayerToLODS = &PerfTunerLod::SetPlayerToLODS;
    BraskEngine::CloseUpLodHooks::ResetPlaeryLodGroup = &PerfTunerLod::ResetPlaeryLodGroup;
}

void ConnectGameManager() {
    ConnectMedia();
    // The manager is fetched when the hook runs, not when it is set, so the hook follows a manager
    // created later.
    UpdateHooks::RepairGame = [] { GameManager::Instance()->RepairGame(); };
    UpdateHooks::TurnToUpdate = &BKUtil::TurnToUpdate;
    GameState::IsLocalPlayer = &BKUtil::IsSelfSlow;
    GameState::GetPlotCamera = [] {
        const auto manager = GameManager::Instance();
        return manager ? manager->GetPlotCamera() : engine::Handle<engine::Camera>();
    };
    UpdateHooks::AddUpdateLuaName = [](const std::string& name) { GameManager::Instance()->AddUpdateLuaName(name); };
    // Returns the material of the first LOD2 renderer only. A missing group and a missing renderer
    // throw separate errors that name the object, so a wrongly set up mirror object can be found
    // from the message.
    MirrorManager::GetLOD2Material = [](engine::GameObject& object) -> engine::Handle<engine::Material> {
        const auto group = object.GetComponent<Morwen::LOD::MWLODGroup>();
        if (!group) {
            throw engine::Error("MirrorManager: \"" + object.Name() + "\" has no MWLODGroup.");
        }
        if (group->LOD2Renderers.empty() || !group->LOD2Renderers.front()) {
            throw engine::Error("MirrorManager: the MWLODGroup of \"" + object.Name() + "\" has no LOD2 renderer.");
        }
        return group->LOD2Renderers.front()->GetMaterial();
    };
    PostProcessing::MWStrokeRenderer::suggestedGradeLevel = []() -> std::optional<int> {
        if (!Grade::instance) {
            // An empty result lets the caller tell "no grade known yet" from a real level.
            return std::nullopt;
        }
        return Grade::instance->m_goodGradeLevel;
    };
    TimelineControl::SetDirectorTimeScale = [](engine::Handle<engine::PlayableDirector> director, float scale) {
        // The hook has no third parameter, so false is fixed here for all its callers.
        TimelineUtil::setTimeScale(director, scale, false);
    };
}

}  // namespace BraskClient
