/*
 * Runs the download while playing on behalf of the scripts, as a single component that outlives
 * scene changes. Update polls until DWPRuntime has a downloader, binds to it, and from then on
 * looks at the network now and then to pause or continue. Forced tasks arrive through
 * OnAddDownloadTask and leave through OnDownloadDoneCallback; the script callback hears of both
 * ends. Two things are kept apart: m_DownloadEnable holds the wish, and state is what the scripts
 * are shown, so a method that changes one may leave the other.
 */
#include "update/playing/DWPManager.h"

#include <algorithm>
#include <utility>

#include "core/Debugger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "update/playing/DWPRuntime.h"
#include "update/ranged/DownloadFileBlock.h"
#include "update/ranged/DownloadManager.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;
using namespace ZelvaneGT;

namespace BraskEngine {

namespace {

constexpr int kFramesPerNetworkCheck = 60;
constexpr int64_t kKiB = 1024;
constexpr float kMiB = 1024 * 1024;

bool IsLocalNetwork(NetworkReachability reachability) {
    return reachability == NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

Handle<DWPManager> DWPManager::Instance() {
    if (!m_Instance) {
        // Awake sets m_Instance while the component is added, which is why the handle can be
        // returned right after.
        GameObject::Create("[DWP_Mgr]")->AddComponent<DWPManager>();
    }
    return m_Instance;
}

void DWPManager::Awake() {
    if (m_Instance) {
        Destroy(this);
        return;
    }
    m_Instance = this;
    DontDestroyOnLoad(GetGameObject());
    DWPRuntime::RegisterAddDownloadTaskCallback(Bind(this, &DWPManager::OnAddDownloadTask));
}

void DWPManager::OnDestroy() {
    DWPRuntime::UnRegisterAddDownloadTaskCallback(Bind(this, &DWPManager::OnAddDownloadTask));
}

bool DWPManager::IsInit() {
    // The runtime hands out no downloader until its initialisation is done. Binding happens once,
    // on the first call after that, so the handlers are not registered twice.
    if (!downloadManager && DWPRuntime::GetDownloadManager()) {
        BindToDownloader();
    }
    return downloadManager != nullptr;
}

void DWPManager::BindToDownloader() {
    downloadManager = DWPRuntime::GetDownloadManager();
    downloadManager->RegisterLogHandler([](const std::string& text) { Debugger::Log(text); });
    downloadManager->RegisterWarningHandler([](const std::string& text) { Debugger::LogWarning(text); });
    downloadManager->RegisterErrorHandler([](const std::string& text) { Debugger::LogError(text); });
    downloadManager->RegiestTaskCompletedEvent(Bind(this, &DWPManager::OnDownloadDoneCallback));
    downloadManager->RegiestAllCompletedEvent(Bind(this, &DWPManager::OnAllCompleted));

    internetState = Application::InternetReachability();
    // The pause is set before CheckBackground queues tasks, so that away from a local network they
    // join a downloader that is already held back.
    SetDownLoad(IsLocalNetwork(internetState));
    m_4GDownloadEnable = false;
    CheckBackground();
    state = m_DownloadEnable ? DownloadState::Downloading : DownloadState::Pause;
}

void DWPManager::Reset() {
    // Lets CheckBackground start the background download once more after the runtime has dropped
    // its tasks.
    m_startedBackground = false;
    DWPRuntime::Reset();
}

void DWPManager::Update() {
    // IsInit stands first and so runs on each frame, which is what binds the downloader; the
    // network is looked at on one frame in 60.
    if (IsInit() && HaveDownloadTask() && !IsDone() && Time::FrameCount() % kFramesPerNetworkCheck == 0) {
        FollowNetwork();
    }
}

void DWPManager::FollowNetwork() {
    const NetworkReachability now = Application::InternetReachability();
    // Stores the new network and compares it with the old one in one step, so only a change gets
    // past here, and a pause set by a script lasts until then.
    if (std::exchange(internetState, now) == now) {
        return;
    }
    const bool isMobileData = now == NetworkReachability::ReachableViaCarrierDataNetwork;
    // From a local network to mobile data without permission this gives false, and so does having
    // no network at all. SetDownLoad acts on the downloader alone; the calls below bring state
    // along.
    SetDownLoad(IsLocalNetwork(now) || (isMobileData && m_4GDownloadEnable));
    if (m_DownloadEnable) {
        ContinueAllTask();
    } else {
        PauseAllTask();
    }
}

void DWPManager::CheckBackground() {
    // The flag is shared by BindToDownloader and SetBackgroudEnable, so whichever comes first
    // starts the download and the other does nothing.
    if (!std::exchange(m_startedBackground, true)) {
        DWPRuntime::StartBackgroundLoad();
    }
}

void DWPManager::SetBackgroudEnable(bool value) {
    Debugger::Log(Format("[DWPMgr]SetBackgroudEnable {0}", value));
    Instance()->CheckBackground();
    SetDownLoad(IsLocalNetwork(Application::InternetReachability()));
    m_startDownload = true;
}

void DWPManager::SetEnable(bool value, bool setState) {
    SetDownLoad(value);
    // Before the runtime's initialisation there is no downloader whose pause the state could follow.
    if (setState && DownloadManager::Instace) {
        Instance()->state = DownloadManager::Instace->IsPause() ? DownloadState::Pause : DownloadState::Downloading;
    }
}

void DWPManager::SetDownLoad(bool value) {
    m_DownloadEnable = value;
    if (!DownloadManager::Instace) {
        return;
    }
    if (value) {
        DownloadManager::Instace->ContinueAllTask();
    } else {
        DownloadManager::Instace->PauseAllTask();
    }
}

void DWPManager::PauseAllTask() {
    // From Done neither this nor ContinueAllTask does anything, so a finished download does not
    // return to another state through them.
    if (IsInit() && IsDownloading()) {
        downloadManager->PauseAllTask();
        state = DownloadState::Pause;
    }
}

void DWPManager::ContinueAllTask() {
    if (IsInit() && IsPause()) {
        downloadManager->ContinueAllTask();
        state = DownloadState::Downloading;
    }
}

void DWPManager::SetLimit(int kibPerSecond) {
    if (IsInit()) {
        Debugger::Log("SetLimit");
        // The downloader counts in bytes: 512 becomes 524288. kKiB is 64 bits wide, so a limit
        // such as 4000000, which gives 4096000000, does not overflow an int.
        downloadManager->SetSpeedLimit(kibPerSecond * kKiB);
    }
}

void DWPManager::SetDownloadArg(bool skipIO, int bytesPerSecond) {
    DownloadFileBlock::skipIO = skipIO;
    // Zero or less leaves the present limit as it is. The unit is bytes here, not KiB as in
    // SetLimit.
    if (bytesPerSecond > 0) {
        HttpDownload::SetSpeedLimit(bytesPerSecond);
    }
}

void DWPManager::LogDebugInfo() {
    Debugger::LogForce(HttpDownload::TempDebugGetCoreInfo());
}

bool DWPManager::HaveDownloadTask() const {
    return DWPRuntime::HaveDownloadTask();
}

float DWPManager::GetAllTaskProgress() {
    if (!IsInit()) {
        return 0;
    }
    return IsDone() ? 1 : std::clamp(downloadManager->GetAllTaskProcess(), 0.f, 1.f);
}

float DWPManager::GetForceDownloadTaskProgress() {
    if (!IsInit() || forceDownloadTaskDatas.empty()) {
        return 0;
    }
    float sum = 0;
    for (const auto& [fileName, task] : forceDownloadTaskDatas) {
        // A negative progress counts as 0: files at 1, 0.5 and -1 give 1.5 / 3 = 0.5. Finished
        // files have left the map, so the mean covers those still awaited.
        sum += std::max(downloadManager->GetTaskProcess(fileName), 0.f);
    }
    return std::min(sum / static_cast<float>(forceDownloadTaskDatas.size()), 1.f);
}

float DWPManager::GetDownloadSize() const {
    return static_cast<float>(DWPRuntime::GetDownloadSize()) / kMiB;
}

float DWPManager::GetForceDownloadSize() const {
    int64_t bytes = 0;
    for (const auto& [fileName, task] : forceDownloadTaskDatas) {
        bytes += task.fileSize;
    }
    return static_cast<float>(bytes) / kMiB;
}

bool DWPManager::CheckResReadyAndDownload(std::string_view resourceName) const {
    return AssetDepot::CheckResReady(resourceName);
}

void DWPManager::OnAddDownloadTask(const std::vector<TaskData>& tasks, bool showWindow) {
    for (const TaskData& task : tasks) {
        forceDownloadTaskDatas.try_emplace(task.fileName, task);
    }
    if (showWindow) {
        InvokeForceDownloadCallback(false);
    }
}

void DWPManager::OnDownloadDoneCallback(const std::string& fileName) {
    // The event comes for background files too; erase finds none of those, so the scripts hear
    // true just once, when the last forced file is in.
    if (forceDownloadTaskDatas.erase(fileName) && forceDownloadTaskDatas.empty()) {
        Debugger::Log(Concat("OnDownloadDoneCallback pause state:", EnumName(state)));
        InvokeForceDownloadCallback(true);
    }
}

void DWPManager::OnAllCompleted() {
    // Done ends the network checks in Update, so it waits until the queue is empty and the scripts
    // have asked for the download.
    if (m_startDownload && downloadManager->TasksQueue().empty()) {
        state = DownloadState::Done;
    }
}

void DWPManager::InvokeForceDownloadCallback(bool completed) const {
    // A script's error must not reach the load that asked for the files, or the downloader's tick.
    try {
        // With a table set, it goes in as the first argument, the place of self in a Lua method.
        if (forceDownloadLuaTable) {
            forceDownloadCallback.Call(forceDownloadLuaTable, completed);
        } else {
            forceDownloadCallback.Call(completed);
        }
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
}

void DWPManager::Describe(ClassBuilder<DWPManager>& type) {
    type.Field("m_4GDownM", &m_4GDownM, Scripted)
        .Field("m_DownloadEnable", &m_DownloadEnable, Scripted)
        .Field("m_ProgressLuaTable", &DWPManager::m_ProgressLuaTable, Scripted)
        .Field("m_ProgressCallback", &DWPManager::m_ProgressCallback, Scripted)
        .Field("forceDownloadLuaTable", &DWPManager::forceDownloadLuaTable, Scripted)
        .Field("forceDownloadCallback", &DWPManager::forceDownloadCallback, Scripted)
        .Property("Instance", &Instance, Scripted)
        .Property("IsEnabledDWP", &DWPManager::IsEnabledDWP, Scripted)
        .Property("IsInit", &DWPManager::IsInit, Scripted)
        .Property("state", &DWPManager::State, Scripted)
        .Property("IsDownloading", &DWPManager::IsDownloading, Scripted)
        .Property("IsPause", &DWPManager::IsPause, Scripted)
        .Property("IsDone", &DWPManager::IsDone, Scripted)
        .Method("IsDWPSmallPackage", &IsDWPSmallPackage, Scripted)
        .Method("SetState", &DWPManager::SetState, Scripted)
        .Method("SetLimit", &DWPManager::SetLimit, Scripted)
        .Method("SetDownloadArg", &SetDownloadArg, Scripted)
        .Method("CheckBackground", &DWPManager::CheckBackground, Scripted)
        .Method("SetBackgroudEnable", &SetBackgroudEnable, Scripted)
        .Method("LogDebugInfo", &LogDebugInfo, Scripted)
        .Method("SetEnable", &SetEnable, Scripted)
        .Method("Set4GDownEnable", &Set4GDownEnable, Scripted)
        .Method("PauseAllTask", &DWPManager::PauseAllTask, Scripted)
        .Method("ContinueAllTask", &DWPManager::ContinueAllTask, Scripted)
        .Method("HaveDownloadTask", &DWPManager::HaveDownloadTask, Scripted)
        .Method("GetAllTaskProgress", &DWPManager::GetAllTaskProgress, Scripted)
        .Method("GetDownloadSize", &DWPManager::GetDownloadSize, Scripted)
        .Method("GetForceDownloadTaskProgress", &DWPManager::GetForceDownloadTaskProgress, Scripted)
        .Method("GetForceDownloadSize", &DWPManager::GetForceDownloadSize, Scripted)
        .Method("CheckResReadyAndDownload", &DWPManager::CheckResReadyAndDownload, Scripted);
}

}  // namespace BraskEngine
