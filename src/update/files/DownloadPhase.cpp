/*
 * Runs the download step of an update as routines that advance frame by frame. `BeginDownload`
 * clears the temporary folder, has `DownloadQueuedFiles` fetch what is waiting, and then records
 * the version and hands over to `UpdateOver`. While that loop starts requests,
 * `UpdateDownloadProcess` runs beside it and ends the overdue ones. Results go to the session's
 * `UpdateFileMgr`, whose `IsFinish` ends the loop. An open question about the network holds back
 * new starts through `m_bAllowDownload`.
 */
#include "update/files/DownloadPhase.h"

#include <algorithm>
#include <functional>

#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/base/WorkerPool.h"
#include "platform/NexoraManager.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/EngineWebRequestObj.h"
#include "update/files/RequestState.h"
#include "update/files/UpdateFileMgr.h"
#include "update/flow/Reports.h"
#include "update/flow/UserFiles.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr std::string_view DownloadCountConf = "UpdateInfo.txt";
constexpr int kResponseMilliseconds = 15000;

void DeleteTemporaryFiles() {
    Files::RemoveFolder(Define::DataPath() + "Tmp");
}

template <class Request>
void LogRunning(const std::vector<std::shared_ptr<Request>>& requests) {
    for (const auto& request : requests) {
        if (!request->IsDispose()) {
            Debugger::Log("url: {0} hasRepone:{1} isDownload:{2}", request->Url(), request->HasResponse(),
                          request->IsDownloading());
        }
    }
}

}  // namespace

DownloadPhase::DownloadPhase(UpdateManager& manager) : m_manager(manager), m_session(manager.Session()) {}

DownloadPhase::~DownloadPhase() = default;

Routine DownloadPhase::BeginDownload() {
    // The network at the start is the baseline. A download begun on mobile data is not asked
    // about; only a later change to it is.
    m_lastNetStatus = Application::InternetReachability();
    m_bAllowDownload = true;
    DeleteTemporaryFiles();
    m_session.mDownloadBytes = 0;

    // Kept from before the download, since the waiting count changes while files are fetched and
    // `UpdateOver` has to know whether there was work. Without server data nothing is fetched or
    // recorded, yet `UpdateOver` is still called.
    const bool hasFiles = m_session._serverUpdateData && m_session.m_UpFileMgr->GetWaitCount() > 0;
    if (hasFiles) {
        m_manager.Comparison().NoteFetchedVersion();
        co_await DownloadQueuedFiles();
    }
    // Reached only after the queue has finished, so a run that is broken off earlier does not
    // record the version here. With nothing to fetch it is recorded at once.
    if (m_session._serverUpdateData) {
        m_manager.Comparison().RecordComparedVersion();
    }
    DispposeRequestState();
    DeleteTemporaryFiles();
    m_manager.UpdateOver(hasFiles);
}

Routine DownloadPhase::DownloadQueuedFiles() {
    ReportToSdk(ReportEvent::UpdateBeginDownLoad, m_manager.GetTotalDownloadSize());
    NexoraManager::Instance().BeginReportUpdateProcess();
    RecordStep("80");
    // Must be set before the routine below starts, as its loop tests this state and would end at
    // once on another value.
    m_session.mEUpdateState = EUpdateState::EUpdateState_DownLoadUpdateFile;
    m_manager.StartRoutine(UpdateDownloadProcess());

    // A reference of its own keeps the manager alive across the waits.
    const std::shared_ptr<UpdateFileMgr> files = m_session.m_UpFileMgr;
    while (!files->IsFinish()) {
        const bool mayStart = CheckNetEnvironment();
        // The network is checked once per outer turn, and a frame passes after each start. With
        // the limit of 1, the next file waits until the count of running downloads is back at 0.
        while (mayStart && files->GetCurDownloadingCount() < CurrentDownloadCountLimit() && files->GetWaitCount() > 0) {
            // There may be no file to hand out although some are waiting. The loop then simply
            // tries again in the next frame.
            if (const auto file = files->GetNextFileInfo()) {
                StartDownloadFile(*file);
            }
            co_await NextFrame();
        }
        co_await NextFrame();
        files->UpdateProcess(!IsAsking());
    }
    RecordStep("115");
    NexoraManager::Instance().EndReportUpdateProcess();
}

void DownloadPhase::StartDownloadFile(const Md5Data::FileVerInfo& fvi) {
    Debugger::Log("Start DownLoad :" + fvi.curUseFileUrl);
    const std::shared_ptr<UpdateFileMgr> files = m_session.m_UpFileMgr;
    // The bound pointer shares ownership, so a late progress report still finds its manager.
    const auto onProgress = std::bind_front(&UpdateFileMgr::OnDownloadProcess, files);

    // Both kinds of request are listed before they begin, so that one that fails at once can
    // already be found in its list. The engine's kind also takes the file's failure count, which
    // sets its time limit and its way of loading, and it reports through `OnEngineRequestEnded`.
    // The other kind has a fixed response limit and reports straight to the manager.
    if (UpdateManager::UseEngineWebDownLoad) {
        const auto request = std::make_shared<EngineWebRequestObj>(fvi.fileTmpPath, fvi.curUseFileUrl, 0, fvi.size,
                                                                   fvi.name, fvi.errCount);
        mEngineWebReqList.push_back(request);
        request->BeginRequest(onProgress, Action<const std::string&, const std::string&, bool, ExceptionType>(
                                              Bind(this, &DownloadPhase::OnEngineRequestEnded)));
    } else {
        const auto request = std::make_shared<RequestState>(fvi.fileTmpPath, fvi.curUseFileUrl, 0, fvi.size, fvi.name);
        request->m_nTimeOut = kResponseMilliseconds;
        mReqStateList.push_back(request);
        request->BeginRequest(onProgress, std::bind_front(&UpdateFileMgr::OnDownloadFinishCallBack, files));
    }
}

void DownloadPhase::OnEngineRequestEnded(const std::string& name, const std::string& url, bool isComplete,
                                         ExceptionType kind) {
    const std::shared_ptr<UpdateFileMgr> files = m_session.m_UpFileMgr;
    // The lambda copies both strings and the manager's pointer, as the references may be gone when
    // the worker runs. A completed request stays in the list until `EndOverdueRequests` finds it
    // disposed.
    if (isComplete) {
        // Hashing a large file would hold up the frame.
        WorkerPool::Shared().Run([=] { files->OnDownloadFinishCallBack(name, url, true, kind); });
    } else {
        // Taken off the list before the report, so that the failed request is gone by the time the
        // manager deals with its file.
        RemoveDataByKeyName(name);
        files->OnDownloadFinishCallBack(name, url, false, kind);
    }
}

Routine DownloadPhase::UpdateDownloadProcess() {
    while (m_session.mEUpdateState == EUpdateState::EUpdateState_DownLoadUpdateFile) {
        EndOverdueRequests();
        co_await NextFrame();
    }
}

void DownloadPhase::EndOverdueRequests() {
    std::erase_if(mEngineWebReqList, std::mem_fn(&EngineWebRequestObj::IsDispose));
    std::erase_if(mReqStateList, std::mem_fn(&RequestState::IsSpent));

    // A copy, as a request that fails leaves the list.
    for (const auto& request : std::vector(mEngineWebReqList)) {
        if (request->IsDownloadTimeout()) {
            // The argument spares a request that has completed in the meantime.
            request->ToFinishSate(true);
        }
    }
    for (const auto& request : mReqStateList) {
        if (!request->IsDispose() && request->IsDownloadTimeout()) {
            Debugger::LogError("DownTimeOut url: {0}", request->Url());
            request->ResponeTimeoutCallback();
        }
    }
}

// The last status decides whether mobile data is news. Going from Wi-Fi to mobile asks once; after
// consent the status is already mobile, and downloads go on. Going offline and coming back on
// mobile data asks twice, first about the lost network and then about the mobile one. While
// offline, each retry leads to the same question again.
bool DownloadPhase::CheckNetEnvironment() {
    if (IsAsking()) {
        return false;
    }
    const NetworkReachability network = Application::InternetReachability();
    const bool isOffline = network == NetworkReachability::NotReachable;
    const bool isNewlyMobile =
        network == NetworkReachability::ReachableViaCarrierDataNetwork && m_lastNetStatus != network;
    if (!isOffline && !isNewlyMobile) {
        m_lastNetStatus = network;
        return true;
    }
    // There is one dialog, and a second question would drop the answer to the first. This one is asked once the
    // player has answered about the failed file.
    if (m_session.m_UpFileMgr->IsAsking()) {
        // `m_lastNetStatus` is left as it was, so a change to mobile data still counts as new in a
        // later frame.
        return false;
    }
    m_lastNetStatus = network;
    if (isOffline) {
        AskForNetwork();
    } else {
        AskAboutMobileData();
    }
    return false;
}

void DownloadPhase::AskAboutMobileData() {
    // Lowered before the dialog shows, so that the following frames do not open it again. Consent
    // alone raises it; the other answer quits.
    m_bAllowDownload = false;
    UpdateDialogs::Show(UpdateDialogs::kMobileData, Bind(this, [this] { m_bAllowDownload = true; }),
                        UpdateDialogs::QuitWith(ReportEvent::UpdateNetReachableViaCarrierDataNetworkAndQuit));
}

void DownloadPhase::AskForNetwork() {
    m_bAllowDownload = false;
    const Action<> retry = Bind(this, [this] {
        Debugger::Log("---NetworkReachability.NotReachable----");
        // The old requests are reported as failed before new ones may start.
        CloseAllLoadingState();
        m_bAllowDownload = true;
    });
    UpdateDialogs::Show(UpdateDialogs::kDownloadFailed, retry,
                        UpdateDialogs::QuitWith(ReportEvent::UpdateNetNotReachableAndQuit));
}

// Each list is emptied before its requests are ended, because a failing engine request calls back
// into `RemoveDataByKeyName`, which would otherwise erase from the list being walked.
void DownloadPhase::CloseAllLoadingState() {
    Debugger::Log("CloseAllLoadingState");
    for (const auto& request : std::exchange(mReqStateList, {})) {
        request->RequestTimeoutCallback(true);
    }
    for (const auto& request : std::exchange(mEngineWebReqList, {})) {
        request->ToFinishSate(true);
    }
    // Comes after the reports, so that the count is 0 whatever they did to it, and the start loop
    // is not held up by requests that no longer run.
    m_session.m_UpFileMgr->SetDownloadCnt(0);
}

void DownloadPhase::DispposeRequestState() {
    Debugger::Log("DispposeRequestState");
    for (const auto& request : std::exchange(mReqStateList, {})) {
        request->AbortThread();
    }
    for (const auto& request : std::exchange(mEngineWebReqList, {})) {
        request->AbortThread();
    }
}

void DownloadPhase::RemoveDataByKeyName(const std::string& keyName) {
    // Requests already disposed are passed over, as they may bear the same name from an earlier
    // attempt. The one that is failing now is still found, since `ToFinishSate` marks it only
    // after its callback.
    const auto found = std::ranges::find_if(mEngineWebReqList, [&](const auto& request) {
        return !request->IsDispose() && request->GetUserData() == keyName;
    });
    if (found != mEngineWebReqList.end()) {
        Debugger::LogError("RemoveDataByKeyName " + keyName);
        mEngineWebReqList.erase(found);
    }
}

void DownloadPhase::InitDownloadCountLimit() {
    constexpr int kDefaultAddMax = 3;
    Files::MakeFolders(Define::UserDataPath());
    const auto text = GetUserPathFileContent(DownloadCountConf);
    // With no file the values are true and 3. The text "1|8" gives true and 8, while "0|x" gives
    // false and keeps the present maximum. Text that does not split into two parts changes
    // neither.
    if (!text) {
        DOWNLOAD_COUNT_Add = true;
        DOWNLOAD_COUNT_Add_MAX = kDefaultAddMax;
    } else if (const auto parts = Text::Split(*text, '|'); parts.size() == 2) {
        DOWNLOAD_COUNT_Add = Text::TryParse<int>(parts[0]) == 1;
        DOWNLOAD_COUNT_Add_MAX = Text::TryParse<int>(parts[1]).value_or(DOWNLOAD_COUNT_Add_MAX);
    }
}

void DownloadPhase::ChangeNetSpeed(float value) {
    // `EngineWebRequestObj` has a `netSpeed` of its own, which stays as it is.
    RequestState::netSpeed = value;
}

void DownloadPhase::DebugLogFailRes() {
    RequestState::Debug = true;
    // Engine requests look this up whenever they might log, so those already running become more
    // talkative too.
    m_manager.NeedDebug = true;
    m_session.m_UpFileMgr->DebugLogFailRes();
    Debugger::Log("------------当前正在处理的资源信息---------------");
    LogRunning(mReqStateList);
    LogRunning(mEngineWebReqList);
    Debugger::Log("------------结束正在处理的资源信息---------------");
}

}  // namespace BraskClient
