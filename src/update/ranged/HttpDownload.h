#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/object/Event.h"
#include "update/ranged/ByteArrayPool.h"
#include "update/ranged/HandOverQueue.h"
#include "update/ranged/TaskData.h"

namespace ZelvaneGT {

class DownloadFile;
class DownloadFileBlock;
class GetSizeThread;
class LoadThread;

using FilePtr = std::shared_ptr<DownloadFile>;
using BlockPtr = std::shared_ptr<DownloadFileBlock>;

/// The core of the ranged downloader: its queues, its workers, and the tick that moves files on.
///
/// A file waits for the size worker, which splits it; the tick queues its blocks; load workers fetch them; the tick
/// reports it complete. Workers exist only while their queue has work. All but the workers' own calls belong to the
/// main thread.
class HttpDownload {
public:
    static constexpr int kDefaultTimeout = 15000;
    static constexpr int64_t kDefaultSpeedLimit = 4096000;
    static constexpr int kMostWorkers = 64;

    /// In milliseconds, until the response begins. Each new instance resets this and the next.
    static inline std::atomic<int> HTTP_TIMEOUT = kDefaultTimeout;
    /// For each block separately; 0 or less is no limit.
    static inline std::atomic<int64_t> HTTP_PER_SEC_BYTE_LIMIT = kDefaultSpeedLimit;
    /// The workers, blocks and tasks of high-priority mode. It comes from a server, and counts as 1 to 64.
    static inline int PRIORITY_COUNT = 1;

    /// Made on first use, and again after `Reset`.
    static HttpDownload& Instance();
    /// Accepted only before the instance exists.
    static void SetConcurrencyCount(int count);
    static void SetTimeout(int milliseconds) { HTTP_TIMEOUT = milliseconds; }
    static void SetSpeedLimit(int64_t bytesPerSecond) { HTTP_PER_SEC_BYTE_LIMIT = bytesPerSecond; }
    /// How many blocks a file that starts now gets, and how many tasks start at once.
    static int GetDownCount();
    static void RegiestLoadFailedEvent(const engine::Action<const std::string&>& handler);
    static FilePtr SpawnDownloadFile(const TaskData& taskData, std::string localPath, bool isHigh);

    static void UpdateInstance();
    /// Returns once all workers have ended. Temporary files stay.
    static void Exit();
    static void Reset();

    /// The bytes that have come in the running blocks' current seconds.
    static int64_t GetDownloadSpeed();
    static std::string TempDebugGetCoreInfo();

    HttpDownload();
    ~HttpDownload();

    void SetHighPriorityLoad(bool value);

    int WaitGetSizeFileCount() const { return waitGetSizeFileList.Count(); }
    int WaitSplitBlockFileCount() const { return waitSplitBlockFileList.Count(); }
    /// With those that are marked deleted.
    int WaitLoadBlockFileCount() const;
    int WaitRetryFileCount() const { return waitRetryFileList.Count(); }

    // For the workers.
    FilePtr DequeueWaitGetSizeFile() { return waitGetSizeFileList.Pop(); }
    void EnqueueWaitSplitBlockFile(const FilePtr& file);
    BlockPtr DequeueWaitLoadBlock();
    ByteArrayPool& Buffers() { return byteArrayPool; }

private:
    static constexpr int kBufferSize = 4096;
    static constexpr int kMostIdleBuffers = 100;

    void Update();
    void RestartFailedFiles();
    void StartWorkers();
    void Stop();

    void EnqueueWaitGetSizeFile(const FilePtr& file);
    FilePtr DequeueWaitSplitBlockFile();
    void EnqueueWaitLoadBlock(const DownloadFile& file);
    void EnqueueBlock(const BlockPtr& block, bool atHead);
    void EnqueueRetryBlock(const BlockPtr& block) { EnqueueBlock(block, true); }
    void EnqueueWaitRetryFile(const FilePtr& file);
    void AddRetryFile(const FilePtr& file, const BlockPtr& block);
    void EnqueueCompletedFile(const FilePtr& file) { completedFileList.Push(file); }
    void OnLoadFailed(const std::string& fileName) const { OnLoadFailedEvent(fileName); }

    void RemoveFile(const FilePtr& file);
    void ExitLoadThreads(const DownloadFile& file);
    void RemoveWaitLoadBlocks(const DownloadFile& file);

    static inline int CONCURRENCY_COUNT = 0;
    static inline bool IS_IN_PRIORITY = false;

    engine::Event<const std::string&> OnLoadFailedEvent;
    HandOverQueue<DownloadFile> waitGetSizeFileList;
    HandOverQueue<DownloadFile> waitSplitBlockFileList;
    mutable std::mutex m_blockMutex;  ///< Guards the next two.
    std::deque<BlockPtr> waitLoadBlockList;
    std::unordered_set<int> waitLoadBlockListRecord;
    HandOverQueue<DownloadFile> completedFileList;
    HandOverQueue<DownloadFile> waitRetryFileList;
    std::unique_ptr<GetSizeThread> getSizeThread;  ///< Null once stopped.
    std::vector<std::unique_ptr<LoadThread>> loadThreadList;
    ByteArrayPool byteArrayPool{kBufferSize, 1, kMostIdleBuffers};
    engine::Lifetime m_lifetime;
};

}  // namespace ZelvaneGT
