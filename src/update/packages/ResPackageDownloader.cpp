/*
 * Downloads bundles while something references them, with a limit on how many run at once. A first
 * reference puts a state in the pending set, `Update` moves it to the downloading set and begins
 * its request, and the request's thread checks and installs the file. The outcome returns through
 * a queue that the state's own `Update` reads on the main thread. Removals are collected and
 * carried out at the start of the next `Update`, so the sets are not changed while they are being
 * walked.
 */
#include "update/packages/ResPackageDownloader.h"

#include "assets/AssetBundleFileManager.h"
#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5ABData.h"
#include "update/packages/ResPackageMgr.h"

using namespace engine;
using namespace BraskClient;

namespace {

// Compares recorded digests and does not look at the file itself. A digest saved by an earlier
// install takes precedence; `Md5ABData` is asked only when there is none.
bool IsPresent(const Md5Data::FileVerInfo& info) {
    const std::string downloaded = AutoSaveDict::GetString(info.saveName);
    return info.md5 == (downloaded.empty() ? Md5ABData::GetMd5ById(info.name) : downloaded);
}

}  // namespace

ResPackageDownloader::ResPackageDownloader(std::shared_ptr<Md5Data> md5Data, Action<> onDownloadError)
    : m_md5Data(std::move(md5Data)), OnDownloadErrorAct(std::move(onDownloadError)) {}

ResPackageDownloader::StatePtr ResPackageDownloader::GetState(const std::string& name) {
    const Md5Data::FileVerInfoPtr info = m_md5Data->mDic.GetOr(name);
    if (!info) {
        Debugger::LogWarning("未在Md5Data中找到:{0}", name);
        return nullptr;
    }
    // Repeated calls return the same object. The map keeps it for the downloader's lifetime, which
    // is what lets the sets hold plain pointers.
    StatePtr& state = m_allStates[name];
    if (!state) {
        state = std::make_shared<ABState>(name, !IsPresent(*info), info, *this);
    }
    return state;
}

void ResPackageDownloader::Add(ABState& state) {
    // A bundle released and referenced again before the next `Update` keeps its running request:
    // the removal is cancelled, and `Begin` leaves an existing request alone.
    m_pendingRemoveStates.erase(&state);
    m_pendingSet.insert(&state);
}

void ResPackageDownloader::Remove(ABState& state) {
    m_pendingRemoveStates.insert(&state);
    m_downloadErrorSet.erase(&state);
}

void ResPackageDownloader::OnDownloadError(ABState& state) {
    m_pendingRemoveStates.insert(&state);
    m_downloadErrorSet.insert(&state);
}

void ResPackageDownloader::Update() {
    // Done before `TriggerDownload`, so the places freed here are filled in the same call. `Stop`
    // destroys the request and so waits for its thread.
    for (ABState* state : m_pendingRemoveStates) {
        m_downloadingSet.erase(state);
        m_pendingSet.erase(state);
        state->Stop();
    }
    m_pendingRemoveStates.clear();

    TriggerDownload();
    for (ABState* state : m_downloadingSet) {
        state->Update();
    }

    // A failed state stays in the downloading set until the next `Update` removes it, so the
    // report comes at least one call after the last failure.
    if (m_downloadingSet.empty() && m_pendingSet.empty() && !m_downloadErrorSet.empty()) {
        // Cleared before the call, so failures recorded by the handler itself are kept for a later
        // report.
        m_downloadErrorSet.clear();
        OnDownloadErrorAct();
        Debugger::LogError("download error");
    }
}

void ResPackageDownloader::TriggerDownload() {
    // With a limit of 3 and 2 running, one pending state begins and the rest wait.
    while (std::ssize(m_downloadingSet) < ResPackageMgr::MaxDownloadCount && !m_pendingSet.empty()) {
        ABState* const state = *m_pendingSet.begin();
        m_pendingSet.erase(state);
        m_downloadingSet.insert(state);
        state->Begin();
    }
}

ResPackageDownloader::ABState::ABState(std::string name, bool needDownload, Md5Data::FileVerInfoPtr info,
                                       ResPackageDownloader& parent)
    : m_name(std::move(name)), m_needDownload(needDownload), m_info(std::move(info)), m_parent(parent) {}

void ResPackageDownloader::ABState::Refresh() {
    // Only turns the need off. A bundle once found present is not looked up again.
    m_needDownload = m_needDownload && !IsPresent(*m_info);
}

float ResPackageDownloader::ABState::Size() const {
    if (!m_needDownload) {
        return static_cast<float>(m_info->size);
    }
    return m_request ? static_cast<float>(m_request->CurrentSize()) : 0;
}

void ResPackageDownloader::ABState::Begin() {
    if (!m_needDownload) {
        // It came while it waited. Without an outcome it would keep its place for ever.
        m_downloadEvent.Push(std::nullopt);
    } else if (!m_request) {
        m_info->InitDownloadConf();
        m_request =
            std::make_unique<CustomWebRequest>(m_info->curUseFileUrl, m_info->md5, m_info->size, m_info->fileTmpPath,
                                               [this](const CustomWebRequest& request) { OnFinish(request); });
        m_request->Send();
    }
}

void ResPackageDownloader::ABState::OnFinish(const CustomWebRequest& request) {
    // On the request's thread. After a failed transfer the temporary files stay, so that the next
    // request can resume them.
    if (request.Error()) {
        m_downloadEvent.Push(request.Error());
        return;
    }
    const std::optional<RequestError> error = Install(request);
    // Also a bad file, which the next request would take for a finished download.
    request.DeleteFiles();
    m_downloadEvent.Push(error);
}

std::optional<RequestError> ResPackageDownloader::ABState::Install(const CustomWebRequest& request) const {
    try {
        // Checked before the move, so that a bad download never replaces a good installed copy.
        if (Md5::Shorten(Md5::HexOfFile(request.FilePath())) != m_info->md5) {
            Debugger::LogError("finalMd5 != state.Info.md5,url:{0}", m_info->saveName);
            return RequestError("md5 error", RequestError::ErrorType::Md5Error);
        }
        // The digest is saved last: if the move throws, `IsPresent` goes on reporting the bundle
        // by its previous record.
        Files::Move(request.FilePath(), m_info->filePath);
        BraskEngine::AssetBundleFileManager::AddHashSet(m_name);
        AutoSaveDict::SetString(m_info->saveName, m_info->md5);
        return std::nullopt;
    } catch (const std::exception& error) {
        return RequestError("copy file failed", RequestError::ErrorType::DownloadFileError, error.what());
    }
}

void ResPackageDownloader::ABState::Update() {
    const std::optional<OutcomeQueue::Outcome> outcome = m_downloadEvent.Pop();
    if (!outcome) {
        return;
    }
    // Joins the request's thread and clears `m_request` before any handler runs, so a later
    // `Begin` can create a new one.
    Stop();
    if (outcome->error) {
        m_parent.OnDownloadError(*this);
        Debugger::LogError(outcome->error->ToString());
    } else {
        // Set before the event, so that its handlers already see the bundle as present.
        m_needDownload = false;
        m_parent.OnDownloaded(*this);
        OnCompleted(*this);
    }
}
