#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "core/lifetime/PlacedManager.h"
#include "engine/device/Application.h"

class MatchRecord;

namespace engine {
class Camera;
class RawImage;
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace BraskClient {

class LuaBehaviourCreator;
class ScreenShot;
class LuaScriptMgr;

/// Something that starts afresh when the game returns to the update screen.
class IReset {
public:
    virtual ~IReset() = default;
    virtual void Reset() = 0;
};

enum class EPlatform { Device, GameCenter };

/// The root of the scene "Start", on the object "BraskManager" beside `UpdateManager` and `ResourcesManager`. It leads
/// the client from its creation to the first Lua call, owns the Lua host, and passes on the application's life cycle
/// and the platform's messages.
///
///     start routine -> manifest -> "SetLoadCheckUISign" -> check panel -> hot update -> "UpdateFinish"
///                   -> script object -> shaders -> Lua host -> BraskManager.start
///
/// A return to the update screen enters that chain again at the check panel.
class GameManager : public PlacedManager<GameManager> {
    BRASK_CLASS(GameManager, engine::Behaviour)

public:
    GameManager();
    ~GameManager() override;

    // Up to the hot update (GameManagerStartUp.cpp).
    engine::Routine GetPackageVersionType();
    engine::Routine GetPackageYunGame();
    /// The downloaded manifest's URL where there is one, and otherwise the package's.
    std::string GetMainfestPath() const;
    void SetLoadCheckUISign() { m_bLoadCheckUI = true; }
    /// Whether there is enough, or it cannot be told.
    bool CheckMemory() const;
    void LoadVideoUI();
    /// Shows the check panel and, unless that was already there, starts the update.
    void LoadCheckUI();
    void StartUpdateGame();

    void ShowLogo() const;
    void HideLogo();
    void DeleteCheckUI();
    void ShowVideo() const;
    void HideVideo() const;
    void DeleteVideoUI();

    // From the hot update to Lua (GameManagerMainLogic.cpp).
    void UpdateFinish();
    /// Replaces the Lua host, and runs the entry script.
    void UseBraskManager();
    void AddUpdateLuaName(const std::string& name) { m_luaUpdatedList.push_back(name); }
    /// Reads the package's "ProfilerMode.txt", for when the persistent folder has none.
    engine::Routine GetProfilerMode();
    /// `usePath` says that the text came from the persistent folder, and need not be copied there.
    void SaveDebugInfo(const std::string& text, bool usePath);
    void DisableLog();

    // Returns.
    static void AddResetInstance(std::shared_ptr<IReset> reset) { m_list.push_back(std::move(reset)); }
    void TurnToUpdate();
    void RepairGame();
    void ReceiveMemoryWarning();

    // Services (GameManagerServices.cpp).
    void OnSaveImage(std::string_view result) const;
    engine::Handle<engine::Camera> GetPlotCamera();
    /// Makes the holder of the mouth table, which then loads it.
    static void LoadMouthConfig();
    bool IsCanPlayVideo() const { return m_canPlayVideo; }
    bool IsSimulator();
    /// While on, physics is stepped by real time, once in `deltaFrame` + 1 fixed steps; once in 3 at most.
    void SetManualSimulate(bool isOn, int deltaFrame);
    void SetLoginTime(float time);
    void SetReLoginTime(float time) { m_reloginTime = time; }

    /// The scripts set them, and the log gate shows them.
    static inline std::string m_serverGate;
    static inline std::string m_serverVersion;

    engine::Handle<engine::GameObject> ObiSloverObj;
    engine::Handle<MatchRecord> matchRecord;  ///< On the start-up script object.
    engine::Handle<ScreenShot> m_screenShot;  ///< On the start-up script object.
    /// Messages from the platform side, forwarded to the screenshot component when there is one.
    void DoScreenShot(const std::string& text);
    void OpenPhotoShare(const std::string& path);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationPause(bool isPause) override;
    void OnApplicationQuit() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Panel = engine::Handle<engine::GameObject>;
    using PanelCallback = void (GameManager::*)(Panel asset, const BraskEngine::RefSetPtr& refSet);

    static void DescribeFields(engine::ClassBuilder<GameManager>& type);
    static void DescribeServices(engine::ClassBuilder<GameManager>& type);

    void ReadDeviceFacts();
    bool GetExclustionPlayVideoDeviceList() const;
    void SetGameEventKey();
    void FindUI();
    void WatchReachability();
    void CallMethodOneArg(std::string_view funcname, bool value) const;
    void OnSceneLoaded(const std::shared_ptr<engine::Scene>& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(const std::shared_ptr<engine::Scene>& scene);

    engine::Routine StartUp();
    engine::Routine GetPackageSDKTest();
    void LoadManifest();
    /// Logs `mark` with the time when the load ends.
    void LoadTemplate(std::string_view name, std::string mark, PanelCallback onLoaded);
    void ShowVideoUI(Panel asset, const BraskEngine::RefSetPtr& refSet);
    void ShowCheckUI(Panel asset, const BraskEngine::RefSetPtr& refSet);
    void ExecuteCheckUI() const;
    void HideLoadImage() const;
    engine::Routine CleanUpAndUpdate();

    void ShowScriptObject(Panel asset, const BraskEngine::RefSetPtr& refSet);
    void LoadScriptPrefabCallBack();
    void ReadProfilerMode();
    void RunMainLuaLogic();
    void DestroyLuaScripts();

    void OnConfigChanged(std::string_view ignored) const;
    void DrawTicketField();
    void DrawLoginTimes() const;

    static inline std::vector<std::shared_ptr<IReset>> m_list;

    // The start-up.
    bool m_bLoadCheckUI = false;
    bool m_bRunMainLogic = false;
    bool m_isReturnUpdate = false;
    std::string DeafaultVersionType = "st";
    std::shared_ptr<LuaScriptMgr> m_ScriptMgr;  ///< Shared with the scripts that read it.
    std::shared_ptr<LuaBehaviourCreator> m_luaBehaviourCreator;
    std::vector<std::string> m_luaUpdatedList;
    bool IsAudioInit = false;
    bool m_isEnableGCLog = false;

    // Objects.
    Panel mLogoObj;
    Panel mCheckObj;
    Panel mVideoObj;
    Panel mScripObj;
    engine::Handle<engine::Transform> uiManagerTran;
    engine::Handle<engine::RawImage> loadImg;
    int m_hideLoadImg = 0;  ///< The frames until the load image goes off.
    engine::Handle<engine::Camera> m_plotCamera;

    // The device.
    engine::NetworkReachability internetState = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    bool m_canPlayVideo = true;
    float m_lastGCTime = 0;
    static inline int isSimulator = -1;  ///< Until the grader has been asked.

    // Manual physics.
    bool isManualSimulationOn = false;
    float _lastTimeStemp = 0;
    int _detaPhysicSimulationFrame = 0;
    int _curFrame = 0;

    // The developer's overlay.
    bool showTextField = false;
    std::string ticket;
    float m_loginTime = 0;
    float m_luaInvokeTime = 0;
    float m_reloginTime = 0;
    float m_reloginUseTime = 0;

    // Held for the scripts.
    static inline int PhonePlatform = 0;
    static inline float CurBrightnessValue = 0;
    static inline float LocalBrightnessValue = 0;
    static inline float BackgroundTimeLimit = 60;
    EPlatform Platform = EPlatform::Device;
    float StartBackgroundTime = 0;  ///< The real time of the last pause.
    std::string platform = "Android";
    std::string Version;
    std::string DeviceInfo;
    std::string OPInfo;
    std::string UniqueInfo;
    Panel m_userDataObj;
    bool LogCombat = false;
    bool LogBuff = false;
    bool RecordForBot = false;
    bool RecordPackage = false;
    bool CheckUpdate = false;
    bool ShowTestServer = false;
    bool IsEnableGC = false;
    bool LuaFuncProfilerEnabled = false;
};

}  // namespace BraskClient
