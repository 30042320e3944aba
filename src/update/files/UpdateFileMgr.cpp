/*
 * Takes each file of the phase from the wait queue through its download to its installed path, or
 * back into the queue. Finished downloads are verified and put in place on the thread that reports
 * them, and the outcome goes into one of two queues. The main thread empties these in
 * UpdateProcess, so records, hooks, retries and dialogs stay on that thread. m_mutex covers the
 * hand-over and is released for the slow file work.
 */
#include "update/files/UpdateFileMgr.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/Storage.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "update/UpdateHooks.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/QuickLZ.h"
#include "update/flow/Reports.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;

namespace BraskClient {
namespace {

using enum ExceptionType;
using FileVerInfo = Md5Data::FileVerInfo;

constexpr std::string_view kFinishHandler = "OnDownloadFinishCallBack";

struct FailureReport {
    ExceptionType kind;
    std::string_view logText;
    std::string_view step;
    ReportEvent event;
};

constexpr FailureReport kFailureReports[] = {
    {RequestTimeOut, "HttpDownload RequestTimeOut ", "86", ReportEvent::UpdateFailRequestTimeOut},
    {ReadStreamTimeOut, "ReadStreamTimeOut ", "87", ReportEvent::UpdateFailReadStreamTimeOut},
    {GetResponseException, "HttpDownload GetResponseException ", "88", ReportEvent::UpdateFailGetResponseException},
    {WriteFileException, "WriteFileException ", "89", ReportEvent::UpdateFailWriteFileException},
    {ErrorMd5, "ErrorMd5 ", "90", ReportEvent::UpdateFailErrorMd5},
    {NotFoundFile, "NotFoundFile ", "91", ReportEvent::UpdateFailNotFoundFile},
    {DownloadMemoryError, "DownloadMemoryError==", {}, ReportEvent::UpdateFailDownloadMemoryError},
    {isHttpError, "isHttpError==", {}, ReportEvent::UpdateFailIsHttpError},
    {isNetworkError, "isNetworkError==", {}, ReportEvent::UpdateFailIsNetworkError},
};

// Kinds missing from the table, such as DownloadWebException or NotSuccess, are reported as
// unknown, with their name and url. An empty step, as for isHttpError, records no step.
void ReportFailure(ExceptionType kind, const std::string& url) {
    const auto* report = std::ranges::find(kFailureReports, kind, &FailureReport::kind);
    if (report == std::end(kFailureReports)) {
        const std::string text = Format("NotKnowError {0} {1}", EnumName(kind), url);
        Debugger::LogError(text);
        ReportToSdk(ReportEvent::UpdateFailUnknow, text);
        return;
    }
    Debugger::LogError(Concat(report->logText, url));
    if (!report->step.empty()) {
        RecordStep(report->step);
    }
    ReportToSdk(report->event, url);
}

// The listed md5 is that of the unpacked content, in shortened form. A damaged block makes
// Decompress throw, so Place answers WriteFileException for it, and ErrorMd5 for content that
// unpacks but differs.
bool PlaceCompressed(const FileVerInfo& file) {
    const std::string content = QuickLZ::Decompress(Files::Read(file.fileTmpPath));
    const bool isSound = Md5::Shorten(Md5::Hex(content)) == file.md5;
    if (isSound) {
        Files::Replace(file.filePath, content);
    }
    return isSound;
}

bool PlacePlain(const FileVerInfo& file) {
    const bool isSound = Storage::GetMD5HashFromFileShort(file.fileTmpPath) == file.md5;
    if (isSound) {
        // Flushed before the move: otherwise the installed path could name a file whose bytes are
        // not all stored yet.
        File(file.fileTmpPath, File::Mode::Update).Flush();
        Files::Move(file.fileTmpPath, file.filePath);
    }
    return isSound;
}

/// The installed file is replaced in one step, and only by content that has the listed md5.
ExceptionType Place(const FileVerInfo& file) {
    if (!Files::IsFile(file.fileTmpPath)) {
        return NotFoundFile;
    }
    try {
        const bool isPlaced = file.bCompress ? PlaceCompressed(file) : PlacePlain(file);
        // A plain file that was moved has left this path already; the call clears the temporary
        // file of a compressed one, or of content with a wrong md5.
        Files::Remove(file.fileTmpPath);
        return isPlaced ? None : ErrorMd5;
    } catch (const std::exception& error) {
        Debugger::LogError("decompress failed:{0}", error.what());
        return WriteFileException;
    }
}

}  // namespace

void UpdateFileMgr::AddUpFile(const std::string& name, const Md5Data::FileVerInfoPtr& fvi) {
    const std::lock_guard lock(m_mutex);
    fvi->InitDownloadConf();
    mDic.try_emplace(name, fvi);
    mWaitQueue.push_back(name);
}

Md5Data::FileVerInfoPtr UpdateFileMgr::GetNextFileInfo() {
    if (mWaitQueue.empty()) {
        return nullptr;
    }
    // The name leaves the queue even when it has no record. The result is then null and nothing is
    // counted, so null does not prove that the queue is empty.
    const std::lock_guard lock(m_mutex);
    auto file = Find(mWaitQueue.front(), "GetNextFileInfo");
    mWaitQueue.pop_front();
    nDownloadingCnt += file ? 1 : 0;
    return file;
}

// A report that comes in afterwards finds no record: it ends as NotHaveFile, which is logged but
// not retried.
void UpdateFileMgr::Clear() {
    const std::lock_guard lock(m_mutex);
    mDic.clear();
    mWaitQueue.clear();
}

Md5Data::FileVerInfoPtr UpdateFileMgr::Find(const std::string& name, std::string_view caller) const {
    auto file = mDic.GetOr(name);
    if (!file) {
        Debugger::LogError(Concat(caller, " Can't find downloadfile name = ", name));
    }
    return file;
}

void UpdateFileMgr::OnDownloadProcess(const std::string& name, int64_t proc) {
    const std::lock_guard lock(m_mutex);
    m_downloadBytes += proc;
    if (const auto file = Find(name, "OnDownloadProcess")) {
        file->downloadBytes += proc;
    }
}

void UpdateFileMgr::OnDownloadFinishCallBack(const std::string& name, const std::string& url, bool bSuc,
                                             ExceptionType et) {
    std::unique_lock lock(m_mutex);
    // Not below 0: ending every request sets the count to 0, and a report still on its way must not take it lower.
    nDownloadingCnt = std::max(nDownloadingCnt - 1, 0);
    const auto file = mDic.GetOr(name);
    // Hashing and unpacking take long, and neither other reports nor the main thread should wait
    // for them.
    lock.unlock();

    ExceptionType failure = NotHaveFile;
    if (file) {
        // A failed attempt that names no cause, bSuc false with None, becomes NotSuccess; left as
        // None it would count as verified.
        failure = bSuc ? Place(*file) : et == None ? NotSuccess : et;
    }

    lock.lock();
    if (failure == None) {
        mPreFinishQueue.push_back(name);
    } else {
        mErrorQueue.push_back({name, failure, url});
    }
}

void UpdateFileMgr::UpdateProcess(bool mayAsk) {
    for (const std::string& name : TakeVerified()) {
        RecordFinished(name);
    }
    if (const auto failure = TakeFailure(mayAsk)) {
        ReportFailure(failure->et, failure->url);
        RetryOrAsk(failure->name);
    }
}

std::vector<std::string> UpdateFileMgr::TakeVerified() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(mPreFinishQueue, {});
}

void UpdateFileMgr::RecordFinished(const std::string& name) {
    const auto file = Find(name, kFinishHandler);
    if (!file) {
        return;
    }
    // The md5 is recorded after Place has put the file at its path, so the record does not run
    // ahead of the file.
    AutoSaveDict::SetString(file->saveName, file->md5);
    if (!mFinishList.insert(name).second) {
        return;
    }
    Debugger::Log(name + " Download Over");
    if (file->bScript) {
        UpdateHooks::AddUpdateLuaName(name);
    }
    RemoveFailRes(name);
}

std::optional<UpdateFileMgr::ErrorInfo> UpdateFileMgr::TakeFailure(bool mayAsk) {
    const std::lock_guard lock(m_mutex);
    if (mErrorQueue.empty() || !bCanShowError) {
        return std::nullopt;
    }
    const auto file = mDic.GetOr(mErrorQueue.front().name);
    // With RetryCount 10, a failure whose file has an errCount of 11 stays at the front until
    // mayAsk is true, and those behind it wait too. One without a record passes, to be reported
    // and then dropped.
    if (!mayAsk && file && file->errCount > RetryCount) {
        return std::nullopt;
    }
    ErrorInfo failure = std::move(mErrorQueue.front());
    mErrorQueue.pop_front();
    return failure;
}

void UpdateFileMgr::RetryOrAsk(const std::string& name) {
    const auto file = Find(name, kFinishHandler);
    if (!file) {
        return;
    }
    // With RetryCount 10, an errCount of 0 to 10 leads to a retry at once, and 11 to the dialog.
    if (file->errCount <= RetryCount) {
        Retry(name, *file);
        return;
    }
    // Retry alone sets this back, so all failures are held until the player chooses to retry. The
    // lambda copies the name, because the caller's string is gone by then.
    bCanShowError = false;
    UpdateDialogs::RetryOrQuit(UpdateDialogs::kDownloadFailed, Bind(this, [this, name, file] { Retry(name, *file); }));
}

void UpdateFileMgr::Retry(const std::string& name, FileVerInfo& file) {
    const std::lock_guard lock(m_mutex);
    bCanShowError = true;
    ++file.errCount;
    // The failed attempt's bytes leave the total, as the file is counted anew: 1000 in all, with
    // 300 from this file, becomes 700.
    m_downloadBytes -= file.downloadBytes;
    file.InitDownloadConf();
    mWaitQueue.push_back(name);
    AddFailRes(name);
}

int UpdateFileMgr::GetCurDownloadingCount() const {
    const std::lock_guard lock(m_mutex);
    return nDownloadingCnt;
}

void UpdateFileMgr::SetDownloadCnt(int count) {
    const std::lock_guard lock(m_mutex);
    nDownloadingCnt = count;
}

// Takes no lock: GetCurProcess calls it while holding m_mutex, which one thread cannot lock twice.
int64_t UpdateFileMgr::CaculateTotleBytes() const {
    int64_t total = 0;
    for (const auto& [name, file] : mDic) {
        total += file->size;
    }
    return total;
}

float UpdateFileMgr::GetCurProcess() const {
    const std::lock_guard lock(m_mutex);
    double received = 0;
    for (const auto& [name, file] : mDic) {
        received += static_cast<double>(file->downloadBytes);
    }
    // Worked out in double, as whole numbers would give 0 for any part: 300 of 1000 gives 0.3.
    // With a total of 0 the result is 0, not a division by zero.
    const auto total = static_cast<double>(CaculateTotleBytes());
    return total > 0 ? static_cast<float>(received / total) : 0;
}

void UpdateFileMgr::UpdateDownloadBytes(const std::string& name, int64_t size) {
    const std::lock_guard lock(m_mutex);
    if (const auto file = Find(name, "UpdateDownloadBytes")) {
        file->downloadBytes = size;
    }
}

void UpdateFileMgr::DebugLogFailRes() const {
    Debugger::Log("------------开始打印当前更新失败的资源信息---------------");
    for (const std::string& name : mFailResDic) {
        if (const auto file = mDic.GetOr(name)) {
            Debugger::Log("UpdateFail: " + file->curUseFileUrl);
        }
    }
    Debugger::Log("------------结束打印当前更新失败的资源信息---------------");
    Debugger::Log("------------开始打印未完成下载的资源信息---------------");
    for (const auto& [name, file] : mDic) {
        // This also lists files that have not failed but are still waiting or running.
        if (!mFinishList.contains(name)) {
            Debugger::Log(Concat("NotFinish UpdateFail: ", file->curUseFileUrl, " errorCount", file->errCount));
        }
    }
    Debugger::Log("------------结束打印未完成下载的资源信息---------------");
}

}  // namespace BraskClient
