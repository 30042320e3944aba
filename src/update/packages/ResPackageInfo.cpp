/*
 * Takes a resource package from `Undownload` through `AioDownloading` and `Downloading` to
 * `Downloaded`, saving each change so that a later run continues from there. The archive's request
 * thread checks the digest, has the archive split into bundles and queues the outcome. `Update`
 * collects that on the main thread and calls `Begin` again, which now references the bundles still
 * missing so that the downloader fetches them. As each one completes it leaves `m_downloadSet`;
 * when that is empty, the manager is told and the waiting callbacks run.
 */
#include "update/packages/ResPackageInfo.h"

#include <algorithm>
#include <utility>

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Md5.h"
#include "engine/base/Stopwatch.h"
#include "engine/device/SystemInfo.h"
#include "update/files/AutoSaveDict.h"
#include "update/packages/ResPackageMgr.h"

using namespace engine;
using namespace BraskClient;
using namespace BraskEngine;

namespace {

using State = ResPackageInfo::State;

constexpr int kSplitTimeout = 1'200'000;

std::string StateKey(const std::string& packageName) {
    return Format(ResPackageInfo::PlayerPfresKeyFormat, packageName);
}

State StoredState(const std::string& packageName) {
    const int number = AutoSaveDict::GetInt(StateKey(packageName));
    // A saved number outside the enum, such as -1 or 4, counts as `Undownload`. Otherwise `NameOf`
    // would index past its table.
    return number >= 0 && number <= static_cast<int>(State::Downloaded) ? State{number} : State::Undownload;
}

std::string_view NameOf(State state) {
    constexpr std::string_view kNames[] = {"Undownload", "AioDownloading", "Downloading", "Downloaded"};
    return kNames[static_cast<int>(state)];
}

RequestError BadArchive(const std::string& message, std::string cause = {}) {
    Debugger::LogError(message);
    return {message, RequestError::ErrorType::Md5Error, std::move(cause)};
}

}  // namespace

/// Keeps a callback on the package's list for as long as a `RefSet` holds it.
class ResPackageInfo::PendingCB final : public ReferencedObject {
public:
    PendingCB(ResPackageInfo& package, Action<> callback)
        : m_pkg(package), m_packageOwner(&package), m_cb(std::move(callback)) {}

protected:
    void OnFistReferenced() override { m_pkg.AddCB(m_cb); }

    void OnLastDereferenced() override {
        // The `RefSet` may outlive the package, and then `m_pkg` refers to a destroyed object and
        // must not be touched.
        if (m_packageOwner.IsAlive()) {
            m_pkg.RemoveCB(m_cb);
        }
    }

private:
    ResPackageInfo& m_pkg;
    Owner m_packageOwner;
    Action<> m_cb;
};

// `m_downloadState` depends on `Name()`, which reads `m_config`, so `m_config` has to stay
// declared before it.
ResPackageInfo::ResPackageInfo(ResPackageMgr& mgr, ResPkgConfig::ResPackage config)
    : AllResDir(Define::DownLoadPath()),
      ProcessCount(SystemInfo::ProcessorCount()),
      m_config(std::move(config)),
      m_mgr(mgr),
      m_downloadState(StoredState(Name())) {}

ResPackageInfo::~ResPackageInfo() {
    // Ends the request's thread while the members its callback uses still exist.
    StopArchive();
    m_downloadRefset.ReleaseRef();
}

void ResPackageInfo::DelayInitialize() {
    for (const std::string& name : m_config.ABs) {
        // A bundle without a state is skipped, and a name listed twice is counted and subscribed
        // once.
        if (const auto state = m_mgr.GetState(name); state && m_dict.emplace(name, state).second) {
            m_totalSize += static_cast<float>(state->Info().size);
            state->OnCompleted += Bind(this, &ResPackageInfo::OnABDownloaded);
            if (state->NeedDownload()) {
                m_downloadSet.insert(name);
            }
        }
    }
}

void ResPackageInfo::Begin() {
    Debugger::Log("begin download pkg:{0},{1}", Name(), NameOf(m_downloadState));
    if (IsDownloaded()) {
        // `Begin` sends `Downloading` to the bundles and both earlier states to the archive, so an
        // archive interrupted in a previous run is requested again.
        Debugger::LogError("分包'{0}'已下载", Name());
    } else if (!(IsDownLoading() ? BeginBundles() : BeginArchive())) {
        return;
    }
    m_isPause = false;
}

bool ResPackageInfo::BeginArchive() {
    if (m_aioFileRequest && !m_aioFileRequest->IsDone()) {
        Debugger::LogError("分包'{0}'下载中，不要重复调用", Name());
        return false;
    }
    const Md5Data::FileVerInfoPtr archive = m_mgr.GetMd5Data()->mPkgFile.GetOr(Name() + ".aio");
    if (!archive) {
        Debugger::LogWarning("没找到分包'{0}'", Name());
        // Without an archive the package goes straight to single bundles: in the new state, the
        // nested `Begin` takes the `BeginBundles` branch.
        SetDownloadState(State::Downloading);
        Begin();
        return true;
    }

    // Joins the thread of an earlier request that has ended, before its object is replaced.
    StopArchive();
    archive->InitDownloadConf();
    // Held until the split thread has begun. A request that finishes at once waits for this lock
    // in `SplitArchive` and so does not find `m_splitThread` unset.
    const std::lock_guard lock(m_startMutex);
    m_aioFileRequest =
        std::make_unique<CustomWebRequest>(archive->curUseFileUrl, archive->md5, archive->size, archive->fileTmpPath,
                                           [this](const CustomWebRequest& request) { OnAioFileFinish(request); });
    m_aioFileRequest->Send();
    if (SplitsWhileLoading()) {
        Debugger::Log("Curr SystemInfo.processorCount {0}", ProcessCount);
        m_splitThread = std::make_unique<CombineFiles::SplitThread>(archive->fileTmpPath, AllResDir, archive->size);
        m_splitThread->Begin();
    }
    SetDownloadState(State::AioDownloading);
    return true;
}

bool ResPackageInfo::BeginBundles() {
    RefreshState();
    if (m_downloadSet.empty()) {
        Debugger::Log("m_downloadSet.Count");
        // The archive may have brought everything, in which case no bundle event will come to
        // complete the package.
        CompleteIfNothingIsLeft();
        return false;
    }
    // Only a first reference queues a bundle, so one that failed must be let go of.
    m_downloadRefset.ReleaseRef();
    // This only queues the bundles; their requests begin in the downloader's next `Update`.
    for (const std::string& name : m_downloadSet) {
        m_downloadRefset.AddRefObject(m_dict.at(name));
    }
    return true;
}

void ResPackageInfo::Pause() {
    m_downloadRefset.ReleaseRef();
    StopArchive();
    // The saved state is left as it was, so `Begin` later picks up at the same stage.
    m_isPause = true;
}

/// In this order, because the request's thread may be waiting for the split thread.
void ResPackageInfo::StopArchive() {
    if (m_aioFileRequest) {
        m_aioFileRequest->Abort();
    }
    if (m_splitThread) {
        m_splitThread->Abort();
    }
    // Waits for the request's thread. The split thread's object stays, and `CompressPorgress` can
    // still read it.
    m_aioFileRequest.reset();
}

void ResPackageInfo::OnAioFileFinish(const CustomWebRequest& request) {
    if (request.Error()) {
        Debugger::LogError(request.Error()->ToString());
        // The partial archive is not deleted here, so the next attempt can resume it.
        m_requestErrorQueue.Push(request.Error());
        return;
    }
    Failure failure;
    // An exception is turned into a failure, since `Update` acts only on a queued outcome and
    // would otherwise wait for ever.
    try {
        failure = CheckArchive(request);
        failure = failure ? failure : SplitArchive(request);
    } catch (const std::exception& error) {
        failure = BadArchive("split error", error.what());
    }
    // A bad archive goes as well, or the next request would take it for a finished download. The request is done
    // already only if it was aborted, and then the archive is kept for the next attempt.
    if (!request.IsDone()) {
        request.DeleteFiles();
        m_requestErrorQueue.Push(std::move(failure));
    }
}

ResPackageInfo::Failure ResPackageInfo::CheckArchive(const CustomWebRequest& request) const {
    const Stopwatch watch;
    const std::string md5 = Md5::Shorten(Md5::HexOfFile(request.FilePath()));
    Debugger::Log("GetMD5HashFromFile aio file time:{0}", watch.Seconds());
    return md5 == request.MD5() ? Failure() : BadArchive("Md5 error");
}

ResPackageInfo::Failure ResPackageInfo::SplitArchive(const CustomWebRequest& request) {
    const Stopwatch watch;
    {
        // Taken and released at once: it only waits until `BeginArchive` has let go of the mutex,
        // after which `m_splitThread` can be used.
        const std::lock_guard started(m_startMutex);
    }
    // With `CpuCount` at 2, a device with 2 processors splits the finished archive here, and one
    // with 4 waits for the thread that has been splitting it.
    if (!SplitsWhileLoading()) {
        CombineFiles::Split(request.FilePath(), AllResDir);
    } else if (!m_splitThread->Join(kSplitTimeout)) {
        return BadArchive("split thread timeOut");
    } else if (const auto exception = m_splitThread->Exception()) {
        return BadArchive("split thread error", *exception);
    }
    Debugger::Log("split aio file time:{0}", watch.Seconds());
    Debugger::Log("over");
    return std::nullopt;
}

void ResPackageInfo::Update() {
    const std::optional<OutcomeQueue::Outcome> outcome = m_requestErrorQueue.Pop();
    if (!outcome) {
        return;
    }
    StopArchive();
    // The state remains `AioDownloading`, so the next `Begin` tries the archive again.
    if (outcome->error) {
        m_mgr.OnDownloadErrorHandler();
        return;
    }
    SetDownloadState(State::Downloading);
    // `Pause` may come after the outcome was queued. The package still moves on to `Downloading`,
    // but its bundles wait for `Begin`.
    if (!m_isPause) {
        Begin();
    }
}

void ResPackageInfo::RefreshState() {
    const Stopwatch watch;
    // Rebuilt from all the bundles, because splitting an archive installs files without raising
    // their `OnCompleted`.
    m_downloadSet.clear();
    for (const auto& [name, state] : m_dict) {
        state->Refresh();
        if (state->NeedDownload()) {
            m_downloadSet.insert(name);
        }
    }
    Debugger::Log("RefreshState time:{0}", watch.WholeMilliseconds());
}

void ResPackageInfo::OnABDownloaded(ABState& state) {
    m_downloadSet.erase(state.Name());
    CompleteIfNothingIsLeft();
}

void ResPackageInfo::CompleteIfNothingIsLeft() {
    // A package that was never begun is not completed by bundles fetched for another one, and one
    // already complete does not report twice.
    if (!m_downloadSet.empty() || m_downloadState == State::Undownload || IsDownloaded()) {
        return;
    }
    // The last missing bundle may arrive through another package while this archive is still
    // loading, which makes the archive needless.
    StopArchive();
    SetDownloadState(State::Downloaded);
    m_mgr.DownloadCompleted(*this);
    // The list is emptied before the calls, so a callback that adds or removes others does not
    // alter the list being run.
    std::exchange(m_allCB, {})();
}

void ResPackageInfo::PendingLoadOp(RefSet& refSet, Action<> callback) {
    // The set owns the `PendingCB`, so releasing the set takes the callback off the package's
    // list.
    refSet.AddRefObject(std::make_shared<PendingCB>(*this, std::move(callback)));
}

void ResPackageInfo::SetDownloadState(State state) {
    m_downloadState = state;
    AutoSaveDict::SetInt(StateKey(Name()), static_cast<int>(state));
}

float ResPackageInfo::GetCurrentSize() const {
    if (m_downloadState == State::Undownload) {
        return 0;
    }
    if (IsDownloaded()) {
        return m_totalSize;
    }
    // While `AioDownloading` has no request, as after a pause or a restart, the bundles are summed
    // instead. `TotalSize` tests the same condition, so the two figures measure the same thing.
    if (IsAioDownloading() && m_aioFileRequest) {
        return static_cast<float>(m_aioFileRequest->CurrentSize());
    }
    float size = 0;
    for (const auto& [name, state] : m_dict) {
        size += state->Size();
    }
    return size;
}

float ResPackageInfo::TotalSize() const {
    return IsAioDownloading() && m_aioFileRequest ? static_cast<float>(m_aioFileRequest->Size()) : m_totalSize;
}

float ResPackageInfo::CompressPorgress() const {
    if (!SplitsWhileLoading()) {
        return CombineFiles::GetCompressCount();
    }
    return m_splitThread ? m_splitThread->Progress() : 0;
}
