#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/OrderedSet.h"
#include "update/files/ExceptionType.h"
#include "update/files/Md5Data.h"

namespace BraskClient {

/// The books of one download phase. A file waits, runs, and is then either verified and put in place, or waits again.
/// The two handlers may be called on any thread; the rest belongs to the main one.
class UpdateFileMgr : public std::enable_shared_from_this<UpdateFileMgr> {
public:
    /// A file that has been retried more often than this is retried only when the player says so.
    static inline int RetryCount = 10;

    /// `downloadBytes` counts what the phase has received. It must outlast the requests.
    explicit UpdateFileMgr(std::atomic<int64_t>& downloadBytes) : m_downloadBytes(downloadBytes) {}

    void AddUpFile(const std::string& name, const Md5Data::FileVerInfoPtr& fvi);
    /// Counts the file as running. Null when none waits.
    Md5Data::FileVerInfoPtr GetNextFileInfo();
    void Clear();

    /// Each frame: records the verified files, and deals with one failure. Without `mayAsk`, one that needs the player
    /// waits, as its dialog would replace the one that is open.
    void UpdateProcess(bool mayAsk = true);
    bool IsAsking() const { return !bCanShowError; }
    bool IsFinish() const { return mDic.size() == mFinishList.size(); }

    void OnDownloadProcess(const std::string& name, int64_t proc);
    /// `bSuc` says that the temporary file is whole. It replaces the installed one only after it has been verified.
    void OnDownloadFinishCallBack(const std::string& name, const std::string& url, bool bSuc, ExceptionType et);

    int GetCurDownloadingCount() const;
    void SetDownloadCnt(int count);
    int GetTotleCount() const { return static_cast<int>(mDic.size()); }
    int GetWaitCount() const { return static_cast<int>(mWaitQueue.size()); }
    int GetFinishCount() const { return static_cast<int>(mFinishList.size()); }
    int64_t CaculateTotleBytes() const;
    float GetCurProcess() const;
    void UpdateDownloadBytes(const std::string& name, int64_t size);

    void AddFailRes(const std::string& name) { mFailResDic.insert(name); }
    void RemoveFailRes(const std::string& name) { mFailResDic.erase(name); }
    void DebugLogFailRes() const;

    /// What is recorded when the phase is complete.
    std::string m_tgtVersion;
    std::string m_md5List;

private:
    struct ErrorInfo {
        std::string name;
        ExceptionType et;
        std::string url;
    };

    /// Logs an unknown name as an error of `caller`.
    Md5Data::FileVerInfoPtr Find(const std::string& name, std::string_view caller) const;
    std::vector<std::string> TakeVerified();
    void RecordFinished(const std::string& name);
    std::optional<ErrorInfo> TakeFailure(bool mayAsk);
    void RetryOrAsk(const std::string& name);
    void Retry(const std::string& name, Md5Data::FileVerInfo& file);

    std::deque<std::string> mWaitQueue;
    engine::OrderedSet<std::string> mFinishList;
    engine::OrderedSet<std::string> mFailResDic;
    bool bCanShowError = true;

    /// Guards what follows, and each record's `downloadBytes`. The main thread, which alone changes `mDic`, reads that
    /// without it.
    mutable std::mutex m_mutex;
    Md5Data::FileTable mDic;
    int nDownloadingCnt = 0;
    std::deque<ErrorInfo> mErrorQueue;
    std::vector<std::string> mPreFinishQueue;
    std::atomic<int64_t>& m_downloadBytes;
};

}  // namespace BraskClient
