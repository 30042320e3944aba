/*
 * Holds the services that the platform side and the scripts ask of the game manager.
 * DescribeServices binds each one to a name; many of them only pass a message on to a script
 * function, while others act on the camera, physics or screenshots. The rest is state kept between
 * calls: the manual physics clock that SetManualSimulate sets and FixedUpdate consumes, and the
 * login times that SetLoginTime records and OnGUI draws. Most services quietly do nothing when the
 * component they need is absent.
 */
#include <algorithm>

#include "boot/GameManager.h"
#include "boot/util/BKUtil.h"
#include "character/mouth/MouthAnimationSyncHelper.h"
#include "core/GameState.h"
#include "engine/base/Text.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/gui/Gui.h"
#include "engine/physics/Physics.h"
#include "lua/LuaScriptMgr.h"
#include "platform/media/ScreenShot.h"
#include "quality/Grade.h"
#include "ui/screen/AdapterMgr.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr int kFewestSkippedSteps = 2;

/// The events of the live-streaming SDK, which the scripts get under the same names.
constexpr const char* kLiveEvents[] = {"KQLiveLoginIn",   "KQLiveLoginFail", "KQLiveLogout",   "KQLiveOpenHome",
                                       "KQLiveCloseHome", "KQLiveCloseRoom", "KQLiveOpenRoom", "KQLiveMinimize"};

// The index is a template argument because the bound function receives no event name. Each entry
// of kLiveEvents thus gets a function of its own, which looks its name up in the table.
template <size_t index>
void RelayLiveEvent(GameManager&) {
    Debugger::Log(kLiveEvents[index]);
    LuaScriptMgr::FindFunction("ZUVazaViv", kLiveEvents[index]).Call();
}

// Binds the whole table, so adding a name to kLiveEvents is enough to relay a new event, provided
// the script module has a function of that name.
template <size_t... index>
void DescribeLiveEvents(ClassBuilder<GameManager>& type, std::index_sequence<index...>) {
    (type.Extension(kLiveEvents[index], &RelayLiveEvent<index>, ByName), ...);
}

void OnLebianProgress(GameManager&, std::string_view text) {
    // The script receives a number, not the text that arrived.
    LuaScriptMgr::FindFunction("DWPModel", "onGetLebianProgress").Call(Text::Parse<int>(text));
}

void LebianReport(GameManager&, std::string_view text) {
    if (!text.empty()) {
        LuaScriptMgr::FindFunction("NexoraManager", "lebianReport").Call(text);
    }
}

void NoticeOpenUrl(GameManager&, std::string_view url) {
    LuaScriptMgr::FindFunction("NexoraManager", "openUrl").Call(url);
}

void NoticePopTips(GameManager&, std::string_view type) {
    LuaScriptMgr::FindFunction("LoginDataMgr", "onGetNoticeType").Call(type);
}

/// The SDKs also send their answers here, and need a receiver.
void CallBack(GameManager&, std::string_view) {}

void SetTextureStreaming(GameManager&) {
    // 128 * 1024 * 1024 gives 134,217,728 bytes.
    constexpr std::int64_t kBudgetBytes = std::int64_t{128} * 1024 * 1024;
    TextureStreaming::Configure({.enabled = true,
                                 .budgetBytes = kBudgetBytes,
                                 .maxLevelReduction = 2,
                                 .maxFileRequests = 512,
                                 .discardUnusedLevels = true});
}

}  // namespace

void GameManager::OnConfigChanged(std::string_view) const {
    Debugger::Log("GameManager--ConfigChange");
    if (const Handle<AdapterMgr> adapter = uiManagerTran ? uiManagerTran->GetComponent<AdapterMgr>() : nullptr) {
        adapter->ConfigChange();
    }
}

void GameManager::OnSaveImage(std::string_view result) const {
    LuaScriptMgr::FindFunction("PhotoModel", "saveResult").Call(result == "sucess");
}

// Searches the scene only while no camera is remembered. A failed search returns an empty handle
// and is repeated on the next call, so asking too early does no lasting harm.
Handle<Camera> GameManager::GetPlotCamera() {
    const Handle<GameObject> program = m_plotCamera ? nullptr : GameObject::Find("Program");
    if (const Handle<Transform> holder = program ? program->GetTransform()->Find("CameraForPlot") : nullptr) {
        m_plotCamera = holder->GetComponent<Camera>();
    }
    return m_plotCamera;
}

void GameManager::LoadMouthConfig() {
    // Called for its effect alone; the returned instance is not used.
    MouthAnimationSyncHelper::Instance();
}

// isSimulator has three states: -1 for not yet known, 0 for no and 1 for yes. Until a Grade
// instance exists the answer is false but stays at -1, so a later call can still find out.
bool GameManager::IsSimulator() {
    if (isSimulator == -1 && Grade::instance) {
        isSimulator = Grade::instance->IsSimulator() ? 1 : 0;
    }
    return isSimulator > 0;
}

void GameManager::SetManualSimulate(bool isOn, int deltaFrame) {
    isManualSimulationOn = isOn;
    // The engine's own stepping is switched the opposite way, or the same time would be simulated
    // twice.
    Physics::SetAutoSimulation(!isOn);
    // Restarting the clock keeps the time before the switch out of the first manual step.
    _lastTimeStemp = Time::RealtimeSinceStartup();
    // Values below 2 are raised: 0 becomes 2, while 5 stays 5.
    _detaPhysicSimulationFrame = std::max(deltaFrame, kFewestSkippedSteps);
    _curFrame = 0;
}

// Skips _detaPhysicSimulationFrame calls and simulates on the next one. With 2, the counter goes
// 0, 1, 2 and the third call simulates, so physics runs on every third call.
void GameManager::FixedUpdate() {
    if (!isManualSimulationOn) {
        return;
    }
    if (_curFrame < _detaPhysicSimulationFrame) {
        ++_curFrame;
        return;
    }
    _curFrame = 0;
    const float now = Time::RealtimeSinceStartup();
    // One step covers all the real time since the last one. The stamp moves on even when no time
    // has passed, and a step of zero length is never simulated.
    if (const float elapsed = now - std::exchange(_lastTimeStemp, now); elapsed > 0) {
        Physics::Simulate(elapsed);
    }
}

void GameManager::SetLoginTime(float time) {
    // A relogin begun at 100 and finished at 103.5 gives a use time of 3.5.
    if (m_reloginTime > 0) {
        m_reloginUseTime = time - m_reloginTime;
    }
    // Only the first positive login time is kept; later logins change just the relogin figure
    // above.
    if (!(m_loginTime > 0)) {
        m_luaInvokeTime = Time::RealtimeSinceStartup() - time;
        m_loginTime = time;
    }
}

void GameManager::OnGUI() {
    if (!GameState::IsSDKInit) {
        DrawTicketField();
    }
    // Compared in full, not by prefix, so other internal or release types do not get the button.
    if (GameState::CurVersionType == "internal_4" || GameState::CurVersionType == "release_2") {
        if (Gui::Button({960, 0, 100, 50}, "重连")) {
            BKUtil::CallMethod("ReconnectManager", "startStatic");
        }
        DrawLoginTimes();
    }
}

void GameManager::DrawTicketField() {
    // std::exchange yields the old state: the click that opens the field sends nothing, and the
    // click that closes it sends the ticket. Without a click the flag is not touched.
    if (Gui::Button({1060, 0, 100, 50}, "Ticket") && std::exchange(showTextField, !showTextField)) {
        LuaScriptMgr::FindFunction("NexoraManager", "setQPAKTicket").Call(ticket);
    }
    if (showTextField) {
        // The edited text has to be stored on each pass, as it is the input of the next one.
        ticket = Gui::TextField({1060, 50, 500, 50}, ticket);
    }
}

void GameManager::DrawLoginTimes() const {
    if (m_loginTime > 0) {
        Gui::Label({960, 50, 500, 50}, Concat("登录时间：", m_loginTime));
    }
    if (m_reloginUseTime > 0) {
        Gui::Label({960, 70, 500, 50},
                   Concat("<color=green><b><size=20>重登用时：", m_reloginUseTime, "</size></b></color>"));
    }
}

void GameManager::DoScreenShot(const std::string& text) {
    // m_screenShot is filled in when the script prefab is shown, so a request before that is
    // dropped.
    if (m_screenShot) {
        m_screenShot->DoScreenShot(text);
    }
}

void GameManager::OpenPhotoShare(const std::string& path) {
    // The platform sends a picture the player picked on the device, not one of the game's screenshots.
    if (m_screenShot) {
        m_screenShot->OpenOtherPhoto(path);
    }
}

// The strings are what callers use to reach these functions, so a C++ function may be renamed
// freely but its string may not.
void GameManager::DescribeServices(ClassBuilder<GameManager>& type) {
    using M = GameManager;
    DescribeLiveEvents(type, std::make_index_sequence<std::size(kLiveEvents)>());
    type.Extension("OnLebianProgress", &OnLebianProgress, ByName)
        .Extension("LebianReport", &LebianReport, ByName)
        .Extension("NoticeOpenUrl", &NoticeOpenUrl, ByName)
        .Extension("NoticePopTips", &NoticePopTips, ByName)
        .Extension("CallBack", &CallBack, ByName)
        .Method("OnConfigChanged", &M::OnConfigChanged, ByName)
        .Method("OnSaveImage", &M::OnSaveImage, ByName)
        .Method("DoScreenShot", &M::DoScreenShot, ByName)
        .Method("OpenPhotoShare", &M::OpenPhotoShare, ByName)
        .Field("ScreenShot", &M::m_screenShot, Scripted)
        .Extension("setTextureStreaming", &SetTextureStreaming, Scripted)
        .Method("GetPlotCamera", &M::GetPlotCamera, Scripted)
        .Method("LoadMouthConfig", &M::LoadMouthConfig, Scripted)
        .Method("IsCanPlayVideo", &M::IsCanPlayVideo, Scripted)
        .Method("IsSimulator", &M::IsSimulator, Scripted)
        .Method("SetManualSimulate", &M::SetManualSimulate, Scripted)
        .Method("SetLoginTime", &M::SetLoginTime, Scripted)
        .Method("SetReLoginTime", &M::SetReLoginTime, Scripted);
}

}  // namespace BraskClient
