/*
 * Leads the client through its start, its returns to the update screen and its shutdown, and
 * publishes the manager's values to the scripts. Awake gathers device facts, fills the shared
 * GameState values and attaches the scene and memory hooks, and Start launches the start-up
 * routine. From then on Update polls a few flags and a countdown, so a request raised elsewhere is
 * carried out on a frame that is ready for it. TurnToUpdate re-enters the sequence by setting
 * those flags again. Teardown in OnDestroy applies only to the registered instance.
 */
#include "boot/GameManager.h"

#include <algorithm>

#include "assets/AssetBundleFileManager.h"
#include "assets/ResourcesManager.h"
#include "assets/instances/PreLoadManager.h"
#include "boot/tables/Sqlite.h"
#include "boot/util/BKUtil.h"
#include "camera/navigation/RNWAPI.h"
#include "character/PerfTuner.h"
#include "core/CoroutineManager.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/startup/GameEvent.h"
#include "core/startup/StartUpProcess.h"
#include "devtools/ui/DiffRecord.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/canvas/events/InputModules.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScriptRoutine.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaBehaviourCreator.h"
#include "lua/LuaScriptMgr.h"
#include "net/NetworkManager.h"
#include "net/PCSDKNetworkManager.h"
#include "platform/AppActivity.h"
#include "platform/Global.h"
#include "platform/NexoraManager.h"
#include "ui/widgets/MatchRecord.h"
#include "update/UpdateManager.h"
#include "update/playing/DWPManager.h"
#include "world/streaming/DynamicLoadObjectMgr.h"
#include "world/streaming/SceneLoadManager.h"

using namespace engine;
using namespace BraskEngine;

namespace BraskClient {
namespace {

// In seconds of real time. ReceiveMemoryWarning compares with a strict greater-than, so a second
// warning exactly 10 seconds after the last handled one is still only logged.
constexpr float GCDeltaTime = 10;
// Counted in frames, not seconds, so the interval follows the frame rate: about one second at 60
// frames per second, two at 30.
constexpr int kReachabilityFrames = 60;

// Compared as whole strings, ignoring case, with the model that SystemInfo reports. An entry must
// therefore hold the full reported text, maker's prefix included.
constexpr std::string_view exclusionPlayVideoDevices[] = {
    "GOME GOME 2017M95A", "HUAWEI BLN-AL40", "Sony F8332",   "samsung SM-N9200", "GIONEE GIONEE S11S",
    "smartisan OD103",    "HUAWEI BTV-DL09", "HTC U11 EYEs", "Xiaomi MIX",       "nubia NX595J"};

// Called from Awake and again whenever the reachability changes. A standard exception from the
// look-up ends in the log, so having no address stops neither the start-up nor the frame.
void RefreshAddress() {
    try {
        NexoraManager::Instance().SetIP();
    } catch (const std::exception& error) {
        Debugger::Log(Concat("getIPError:", error.what()));
    }
}

void UnInitRecast() {
    RecastNavWrapper::RNWAPI::Finished();
}

// Does nothing when the scene has no "EventSystem" object or that object lacks the module, since
// both handles are tested before use.
void DisableStandardInput() {
    const Handle<GameObject> eventSystem = GameObject::Find("EventSystem");
    if (const Handle<StandardInputModule> module =
            eventSystem ? eventSystem->GetComponent<StandardInputModule>() : nullptr) {
        module->SetEnabled(false);
    }
}

/// Shows a value that lower folders share as a field of the instance.
template <auto& variable>
void DescribeShared(ClassBuilder<GameManager>& type, const char* name) {
    using T = std::remove_reference_t<decltype(variable)>;
    // The variable is a template argument, so the lambdas capture nothing and the unary plus can
    // turn them into plain function pointers. Both ignore the instance they are given: a value
    // written through one manager is the value read through another.
    type.ExtensionProperty(
        name, +[](GameManager&) { return variable; }, +[](GameManager&, T value) { variable = value; }, Scripted);
}

void LogTextureStreaming() {
    const TextureStreaming::Settings& streaming = TextureStreaming::GetSettings();
    // The budget is kept in bytes and divided for display, so 536870912 bytes are logged as 512MB.
    Debugger::Log(
        "textureStreaming active:{0} memoryBudget:{1}MB maxLevelReduction:{2} maxFileIORequests:{3} discardUnusedMips:{4}",
        streaming.enabled, streaming.budgetBytes / (1024 * 1024), streaming.maxLevelReduction,
        streaming.maxFileRequests, streaming.discardUnusedLevels);
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() {
    // Scripts of the host's own state may share the host, and would keep that state open.
    if (m_ScriptMgr) {
        m_ScriptMgr->Destroy();
    }
}

void GameManager::Awake() {
    // The flag is shared, and OnApplicationQuit and OnDestroy set it to true. It has to be cleared
    // here, or a manager created after an earlier one was destroyed would start with it still set.
    GameState::IsDestroy = false;
    RefreshAddress();
    // Read after RefreshAddress, so the log shows the new address. If the refresh threw, this
    // prints whatever NexoraManager held at that point.
    Debugger::Log("IP地址：{0}", NexoraManager::Instance().IP);
    ReadDeviceFacts();
    DontDestroyOnLoad(GetGameObject());
    // The engine has no draw-call batcher to turn off, and no quality level of its own to log.
    QualitySettings::shadows = ShadowQuality::HardOnly;
    LogTextureStreaming();
    mLogoObj = GameObject::Find("AwakeManager");
    ShowLogo();
    Debugger::Log("persistentDataPath:{0} encoding:utf-8", Define::UserDataPath());

    // GameState is pointed at this object only when the registration succeeds, so a refused
    // duplicate does not displace the manager that other code reaches through it.
    if (RegisterInstance(true)) {
        GameState::GameManager = this;
        GameState::IsSimulator = Bind(this, &GameManager::IsSimulator);
    }
    CoroutineManager::Init(this);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    // These hooks are attached before the start-up routine is launched from Start, so the scenes
    // it loads already pass through OnSceneLoaded and OnSceneUnloaded.
    SceneManager::sceneLoaded += Bind(this, &GameManager::OnSceneLoaded);
    SceneManager::sceneUnloaded += Bind(this, &GameManager::OnSceneUnloaded);
    Application::LowMemory += Bind(this, &GameManager::ReceiveMemoryWarning);
    StartUpProcess::Instance().Init();
    DiffRecord::Create();
    DisableStandardInput();
    Log::SetEnabled(false);
    SetGameEventKey();
    // The assignments run from right to left, so the brightness is read once and the two script
    // fields and the value in Global all start from that one reading.
    LocalBrightnessValue = Global::LocalBrightnessValue = CurBrightnessValue = Global::GetBrightnessLua();
    FindUI();
}

void GameManager::ReadDeviceFacts() {
    PhonePlatform = static_cast<int>(Application::Platform());
    // This is the engine's version, not the application's, although the scripts see it under the
    // plain name "Version".
    Version = Application::EngineVersion();
    GameState::CurPackageName = Application::Identifier();
    // True means that video may be played: the function answers whether the device is absent from
    // the exclusion list, not whether it is on it.
    m_canPlayVideo = GetExclustionPlayVideoDeviceList();
    Debugger::Log("deviceModel:" + SystemInfo::DeviceModel());
}

// Gives true when no entry equals the device model. A model that differs from an entry only in
// letter case is excluded, while one that merely begins with an entry, say with " 2" added at the
// end, matches nothing and keeps video on.
bool GameManager::GetExclustionPlayVideoDeviceList() const {
    const std::string model = SystemInfo::DeviceModel();
    return std::ranges::none_of(exclusionPlayVideoDevices,
                                [&](auto each) { return Text::EqualsIgnoreCase(each, model); });
}

void GameManager::SetGameEventKey() {
    DeviceInfo = SystemInfo::DeviceModel();
    OPInfo = SystemInfo::OperatingSystem();
    GameEvent::Instance().SetKey("phone_type", DeviceInfo);
    // Every address is set under the same key, in the order the system lists them. With no IPv4
    // address the loop does not run and the key is not set here.
    for (const std::string& address : SystemInfo::Ipv4Addresses()) {
        GameEvent::Instance().SetKey("client_ip", address);
    }
}

// The paths are relative to this object's transform, so renaming or moving these children in the
// scene breaks the look-ups. A missing camera or image is skipped, and its handle keeps its former
// value.
void GameManager::FindUI() {
    uiManagerTran = GetTransform()->Find("UIManager");
    if (const Handle<Transform> camera = GetTransform()->Find("UIManager/UICamera")) {
        GameState::UICamera = camera->GetComponent<Camera>();
    }
    if (const Handle<Transform> image = GetTransform()->Find("UIManager/ViewNode/LoadImg")) {
        loadImg = image->GetComponent<RawImage>();
    }
}

void GameManager::OnEnable() {
    Debugger::Log("GameManager is Enable");
}

void GameManager::OnDisable() {
    Debugger::Log("GameManager is Disable");
    Sqlite::CloseDB();
}

void GameManager::Start() {
    StartRoutine(StartUp());
}

void GameManager::Update() {
    // A countdown in frames: from 2, the first Update leaves 1 and the second reaches 0 and hides
    // the image. At 0 the first test fails, so the counter never goes below zero and the image is
    // hidden once per countdown.
    if (m_hideLoadImg > 0 && --m_hideLoadImg == 0) {
        HideLoadImage();
    }
    // The flag stays set until NexoraManager is initialised, so a request that comes too early
    // waits instead of being lost.
    if (m_bLoadCheckUI && NexoraManager::IsInited) {
        // Only a return through TurnToUpdate sets this flag, so the first start skips the Lua
        // call. The exchange clears it as it is read, which gives one call per return.
        if (std::exchange(m_isReturnUpdate, false)) {
            BKUtil::CallMethod("BraskManager", "returnToUpdate");
        }
        // Cleared before the panels are loaded, so a request raised during those calls survives
        // and is handled on the next frame.
        m_bLoadCheckUI = false;
        CheckMemory();
        LoadVideoUI();
        LoadCheckUI();
    }
    // Reading and clearing in one step keeps later frames from asking for the shaders again while
    // they load. RunMainLuaLogic is handed over as the callback of that load.
    if (std::exchange(m_bRunMainLogic, false)) {
        ResourcesManager::Instance()->LoadShaderRes(Bind(this, &GameManager::RunMainLuaLogic));
    }
    if (Time::FrameCount() % kReachabilityFrames == 0) {
        WatchReachability();
    }
}

void GameManager::WatchReachability() {
    const NetworkReachability reachability = Application::InternetReachability();
    // The exchange stores the new state and returns the old one, so the address is refreshed only
    // on a change. The field starts as local area network, so a device on mobile data already
    // counts as changed at the first check.
    if (std::exchange(internetState, reachability) != reachability) {
        RefreshAddress();
    }
}

void GameManager::CallMethodOneArg(std::string_view funcname, bool value) const {
    LuaScriptMgr::FindFunction("BraskManager", funcname).Call(value);
}

void GameManager::OnApplicationPause(bool isPause) {
    Debugger::Log(isPause ? "游戏暂停 一切停止 Pause" : "游戏开始  万物生机 Pause");
    // Stored on a pause only, and before Lua is told, so the script handler already sees the new
    // time. On resume it still holds the start of the pause, from which the time spent in the
    // background can be worked out.
    if (isPause) {
        StartBackgroundTime = Time::RealtimeSinceStartup();
    }
    CallMethodOneArg("ApplicationPauseNotify", isPause);
}

void GameManager::OnApplicationQuit() {
    Guarded("ApplicationQuitNotify",
            [] { LuaScriptMgr::FindFunction("BraskManager", "ApplicationQuitNotify").Call(); });
    if (Net::NetworkManager* network = Net::NetworkManager::Instance()) {
        network->Exit();
    }
    if (Net::PCSDKNetworkManager* channel = Net::PCSDKNetworkManager::Instance()) {
        Debugger::Log("PCSDKNetworkManager Network Exit");
        channel->Exit();
    }
    AppActivity::ForceQuitAndroid();
    BKUtil::ForceQuitIOS();
    // For the scripts the process has ended here. They do not see the engine take the scenes apart.
    GameState::IsDestroy = true;
}

void GameManager::OnDestroy() {
    // A refused duplicate owns nothing here, and must not take the Lua host and the hooks of the registered one.
    if (!IsRegistered()) {
        return;
    }
    // Raised before anything is taken apart, so code that runs during the steps below can already
    // see that the manager is going away.
    GameState::IsDestroy = true;
    UnInitRecast();
    if (m_luaBehaviourCreator) {
        m_luaBehaviourCreator->Dispose();
    }
    // Cleared right after the creator is disposed and before the Lua host is destroyed, so
    // LuaBehaviour is not left holding a disposed creator.
    LuaBehaviour::LuaBehaviourCreator = nullptr;
    if (LuaScriptMgr* host = LuaScriptMgr::Instance()) {
        host->Destroy();
    }
    if (UpdateManager* update = UpdateManager::Instance()) {
        update->DispposeRequestState();
    }
    DynamicLoadObjectMgr::Instance().ClearAllData();
}

void GameManager::ReceiveMemoryWarning() {
    const float now = Time::RealtimeSinceStartup();
    // Limits the Lua clean-up to one run in just over 10 seconds. The last time starts at 0, so a
    // warning at 12 s is handled, one at 20 s is only logged (8 s later), and one at 23 s is
    // handled again. The time is stored even when there is no Lua host yet.
    if (now - m_lastGCTime > GCDeltaTime) {
        if (m_ScriptMgr) {
            m_ScriptMgr->CallLuaFunction("BraskManager", "dealMemoryAlert");
            m_ScriptMgr->LuaGC();
        }
        m_lastGCTime = now;
    }
    Debugger::LogWarning("---------ReceiveMemoryWarning--------------");
}

void GameManager::OnSceneLoaded(const std::shared_ptr<Scene>&, LoadSceneMode mode) {
    // Only a load that replaces the current scenes drops the preloaded data. An additive load
    // keeps it, but still goes through the PerfTuner steps below.
    if (mode == LoadSceneMode::Single) {
        PreLoadManager::Instance()->ClearData();
    }
    PerfTuner::ClearSceneMRCache();
    if (const Handle<PerfTuner> tuner = PerfTuner::Instance()) {
        tuner->Init();
    }
}

void GameManager::OnSceneUnloaded(const std::shared_ptr<Scene>& scene) {
    if (const Handle<SceneLoadManager> streamer = SceneLoadManager::Instance()) {
        streamer->ClearAllScene(scene->Name());
    }
    ResourcesManager::SceneUnload(*scene);
}

void GameManager::TurnToUpdate() {
    // Walks a copy of the list, so a Reset that registers another instance cannot invalidate the
    // loop. The newcomer is not reset in this pass, and the copied shared pointers keep each entry
    // alive until the loop ends.
    for (const std::shared_ptr<IReset>& each : std::vector(m_list)) {
        each->Reset();
    }
    PerfTuner::Reset();
    Sqlite::CloseDB();
    // Together these flags steer the next Updates: the check panel is loaded again, a start of the
    // Lua logic that is still waiting is dropped, and Lua gets "returnToUpdate" before the panel
    // appears.
    m_bLoadCheckUI = true;
    m_bRunMainLogic = false;
    m_isReturnUpdate = true;
}

void GameManager::RepairGame() {
    GameState::CanReadUserData = false;
    if (DWPManager* downloads = DWPManager::Instance()) {
        downloads->Reset();
    }
    AssetBundleFileManager::Reset();
}

void GameManager::DescribeFields(ClassBuilder<GameManager>& type) {
    using M = GameManager;
    BRASK_ENUM(EPlatform, Device, GameCenter);
    DescribeShared<GameState::token>(type, "token");
    DescribeShared<GameState::CurPackageName>(type, "CurPackageName");
    DescribeShared<GameState::CurResVertionType>(type, "CurResVertionType");
    // The scripts know this value as "m_canReadUserData", unlike its name in GameState. The
    // strings in this function are what scripts look up, so a rename in C++ must leave them alone.
    DescribeShared<GameState::CanReadUserData>(type, "m_canReadUserData");
    DescribeShared<GameState::UICamera>(type, "UICamera");
    // Only the game manager creates and destroys the host, so a script may write back no more than what it read.
    type.ExtensionProperty(
        "m_ScriptMgr", +[](GameManager& self) { return self.m_ScriptMgr; },
        +[](GameManager& self, std::shared_ptr<LuaScriptMgr> host) {
            if (host != self.m_ScriptMgr) {
                throw Error(
                    "GameManager.m_ScriptMgr cannot be set by a script: the game manager owns the Lua host, and UseBraskManager starts a new one.");
            }
        },
        Scripted);
    // The entries given as GameState members or bare names are static, so all instances share one
    // value; those written with M:: belong to each instance.
    type.Field("IsDestroy", &GameState::IsDestroy, Scripted)
        .Field("IsEditor", &GameState::IsEditor, Scripted)
        .Field("IsSDKInit", &GameState::IsSDKInit, Scripted)
        .Field("CurVersionType", &GameState::CurVersionType, Scripted)
        .Field("PhonePlatform", &PhonePlatform, Scripted)
        .Field("CurBrightnessValue", &CurBrightnessValue, Scripted)
        .Field("LocalBrightnessValue", &LocalBrightnessValue, Scripted)
        .Field("BackgroundTimeLimit", &BackgroundTimeLimit, Scripted)
        .Field("m_serverGate", &m_serverGate, Scripted)
        .Field("m_serverVersion", &m_serverVersion, Scripted)
        .Field("Platform", &M::Platform, Saved | Scripted)
        .Field("LogCombat", &M::LogCombat, Saved | Scripted)
        .Field("LogBuff", &M::LogBuff, Saved | Scripted)
        .Field("RecordForBot", &M::RecordForBot, Saved | Scripted)
        .Field("RecordPackage", &M::RecordPackage, Saved | Scripted)
        .Field("CheckUpdate", &M::CheckUpdate, Saved | Scripted)
        .Field("ShowTestServer", &M::ShowTestServer, Saved | Scripted)
        .Field("IsEnableGC", &M::IsEnableGC, Saved | Scripted)
        .Field("LuaFuncProfilerEnabled", &M::LuaFuncProfilerEnabled, Saved | Scripted)
        .Field("IsAudioInit", &M::IsAudioInit, Saved | Scripted)
        .Field("m_userDataObj", &M::m_userDataObj, Saved | Scripted)
        .Field("StartBackgroundTime", &M::StartBackgroundTime, Scripted)
        .Field("platform", &M::platform, Scripted)
        .Field("Version", &M::Version, Scripted)
        .Field("DeviceInfo", &M::DeviceInfo, Scripted)
        .Field("OPInfo", &M::OPInfo, Scripted)
        .Field("UniqueInfo", &M::UniqueInfo, Scripted)
        .Field("DeafaultVersionType", &M::DeafaultVersionType, Scripted)
        .Field("mLogoObj", &M::mLogoObj, Scripted)
        .Field("mCheckObj", &M::mCheckObj, Scripted)
        .Field("mVideoObj", &M::mVideoObj, Scripted)
        .Field("mScripObj", &M::mScripObj, Scripted)
        .Field("matchRecord", &M::matchRecord, Scripted)
        .Field("ObiSloverObj", &M::ObiSloverObj, Scripted)
        .Field("m_loginTime", &M::m_loginTime, Scripted)
        .Field("m_luaInvokeTime", &M::m_luaInvokeTime, Scripted)
        .Field("m_isEnableGCLog", &M::m_isEnableGCLog, Saved)
        .Field("m_hideLoadImg", &M::m_hideLoadImg, Saved);
}

void GameManager::Describe(ClassBuilder<GameManager>& type) {
    using M = GameManager;
    DescribeFields(type);
    DescribeServices(type);
    // GetPackageVersionType returns an engine routine, so it is wrapped in a ScriptRoutine for the
    // scripts instead of being bound directly like its neighbours. The last two methods are marked
    // ByName rather than Scripted, so their strings must stay in step with whoever sends those
    // messages.
    type.Property("Instance", &Instance, Scripted)
        .Method("UseBraskManager", &M::UseBraskManager, Scripted)
        .Method("StartUpdateGame", &M::StartUpdateGame, Scripted)
        .Method("LoadCheckUI", &M::LoadCheckUI, Scripted)
        .Method("LoadVideoUI", &M::LoadVideoUI, Scripted)
        .Method("SetLoadCheckUISign", &M::SetLoadCheckUISign, Scripted)
        .Method("GetMainfestPath", &M::GetMainfestPath, Scripted)
        .Method("AddUpdateLuaName", &M::AddUpdateLuaName, Scripted)
        .Method("HideLogo", &M::HideLogo, Scripted)
        .Method("ShowLogo", &M::ShowLogo, Scripted)
        .Method("DeleteCheckUI", &M::DeleteCheckUI, Scripted)
        .Method("DeleteVideoUI", &M::DeleteVideoUI, Scripted)
        .Method("ShowVideo", &M::ShowVideo, Scripted)
        .Method("HideVideo", &M::HideVideo, Scripted)
        .Method("TurnToUpdate", &M::TurnToUpdate, Scripted)
        .Extension(
            "GetPackageVersionType", +[](M& self) { return ScriptRoutine::Of(self.GetPackageVersionType()); }, Scripted)
        .Method("UpdateFinish", &M::UpdateFinish, ByName)
        .Method("ReceiveMemoryWarning", &M::ReceiveMemoryWarning, ByName);
}

}  // namespace BraskClient
