#pragma once

#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/device/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"
#include "update/ranged/TaskData.h"

namespace ZelvaneGT {
class DownloadManager;
}

namespace BraskEngine {

/// How the scripts steer download while playing: it starts the background download, holds it back on mobile data, and
/// tells them when forced downloads, those that a load waits for, begin and end.
class DWPManager : public engine::Behaviour {
    BRASK_CLASS(DWPManager, engine::Behaviour)

public:
    enum class DownloadState { Downloading, Pause, Done };

    /// Held for the scripts.
    static inline float m_4GDownM = 5;
    /// What `SetDownLoad` was given last.
    static inline bool m_DownloadEnable = false;

    /// Makes one when none lives.
    static engine::Handle<DWPManager> Instance();
    static bool IsDWPSmallPackage() { return true; }
    bool IsEnabledDWP() const { return true; }
    /// Binds to the runtime's downloader as soon as there is one, which starts the background download.
    bool IsInit();
    /// For a repair.
    void Reset();

    DownloadState State() const { return state; }
    void SetState(int value) { state = static_cast<DownloadState>(value); }
    bool IsDownloading() const { return state == DownloadState::Downloading; }
    bool IsPause() const { return state == DownloadState::Pause; }
    bool IsDone() const { return state == DownloadState::Done; }

    void CheckBackground();
    /// Starts the background download whatever the value.
    static void SetBackgroudEnable(bool value);
    static void SetEnable(bool value, bool setState);
    /// Counts from the next change of network.
    static void Set4GDownEnable(bool value) { m_4GDownloadEnable = value; }
    /// Leaves the state alone.
    static void SetDownLoad(bool value);
    void PauseAllTask();
    void ContinueAllTask();

    void SetLimit(int kibPerSecond);
    static void SetDownloadArg(bool skipIO, int bytesPerSecond);
    static void LogDebugInfo();

    bool HaveDownloadTask() const;
    float GetAllTaskProgress();
    float GetForceDownloadTaskProgress();
    /// These two are in MiB.
    float GetDownloadSize() const;
    float GetForceDownloadSize() const;
    bool CheckResReadyAndDownload(std::string_view resourceName) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindToDownloader();
    void FollowNetwork();
    void OnAddDownloadTask(const std::vector<ZelvaneGT::TaskData>& tasks, bool showWindow);
    void OnDownloadDoneCallback(const std::string& fileName);
    void OnAllCompleted();
    void InvokeForceDownloadCallback(bool completed) const;

    static inline engine::Handle<DWPManager> m_Instance;
    static inline bool m_4GDownloadEnable = false;
    /// The scripts have asked for the background download, without which it is never `Done`.
    static inline bool m_startDownload = false;

    bool m_startedBackground = false;
    DownloadState state = DownloadState::Downloading;
    engine::LuaTable m_ProgressLuaTable;  ///< This and the next are only held for the scripts.
    engine::LuaFunction m_ProgressCallback;
    engine::LuaTable forceDownloadLuaTable;
    engine::LuaFunction forceDownloadCallback;
    ZelvaneGT::DownloadManager* downloadManager = nullptr;
    engine::NetworkReachability internetState = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    engine::OrderedMap<std::string, ZelvaneGT::TaskData> forceDownloadTaskDatas;
};

}  // namespace BraskEngine
