#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/scene/Routine.h"
#include "update/files/ExceptionType.h"
#include "update/files/Md5Data.h"

class EngineWebRequestObj;
class RequestState;

namespace BraskClient {

class UpdateManager;
struct UpdateSession;

/// Fetches the queued files one after another, and watches the network and each file's time limit meanwhile. It ends
/// only when all are in place, or when the player gives up and quits.
class DownloadPhase : public engine::Lifetime {
public:
    static constexpr int MIN_DOWNLOAD_COUNT = 1;
    /// From "UpdateInfo.txt". They do not change the limit.
    static inline bool DOWNLOAD_COUNT_Add = false;
    static inline int DOWNLOAD_COUNT_Add_MAX = 5;

    explicit DownloadPhase(UpdateManager& manager);
    ~DownloadPhase();

    /// Records the new version at its end, and calls `UpdateManager::UpdateOver`.
    engine::Routine BeginDownload();
    void StartDownloadFile(const Md5Data::FileVerInfo& fvi);
    /// Whether downloads may start. When the network has gone or has become a mobile one, it asks the player.
    bool CheckNetEnvironment();

    /// Ends the running requests without a report.
    void DispposeRequestState();
    /// Ends them as failed, so that their files are tried again.
    void CloseAllLoadingState();
    void RemoveDataByKeyName(const std::string& keyName);

    void InitDownloadCountLimit();
    void CaculateCurrentDownloadCountLimit() {}
    int CurrentDownloadCountLimit() const { return MIN_DOWNLOAD_COUNT; }
    /// The slowest speed, in bytes a second, that later `RequestState`s put up with.
    void ChangeNetSpeed(float value);
    void DebugLogFailRes();

private:
    engine::Routine DownloadQueuedFiles();
    engine::Routine UpdateDownloadProcess();
    void EndOverdueRequests();
    void OnEngineRequestEnded(const std::string& name, const std::string& url, bool isComplete, ExceptionType kind);
    bool IsAsking() const { return !m_bAllowDownload; }
    void AskAboutMobileData();
    void AskForNetwork();

    UpdateManager& m_manager;
    UpdateSession& m_session;
    std::vector<std::shared_ptr<RequestState>> mReqStateList;
    std::vector<std::shared_ptr<EngineWebRequestObj>> mEngineWebReqList;
    engine::NetworkReachability m_lastNetStatus = engine::NetworkReachability::NotReachable;
    /// False while a dialog about the network is open.
    bool m_bAllowDownload = true;
};

}  // namespace BraskClient
