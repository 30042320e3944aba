#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "update/ranged/TaskData.h"

namespace ZelvaneGT {

class DownloadFileBlock;

enum class DOWNLOAD_STATE { None, Wait, Loading, End };

/// One file to fetch. Each attempt splits it into blocks, which go on from what their temporary files hold; the last
/// block to finish merges them, checks the result and moves it into place. `End` is final.
class DownloadFile : public std::enable_shared_from_this<DownloadFile> {
public:
    using Ptr = std::shared_ptr<DownloadFile>;
    using BlockPtr = std::shared_ptr<DownloadFileBlock>;

    /// A smaller file is one block, and is not checked.
    static constexpr int64_t SINGLE_TMP_FILE_MIN_SIZE = 1048576;

    DownloadFile(TaskData taskData, std::string localPath, bool isHigh);

    // On the main thread.
    void AsyncLoad();
    /// Once this returns, nothing more is written to the temporary files. They stay.
    void AsyncRemove();
    /// Starts again after a failure, or gives up.
    void AsyncRetry();
    bool CheckAllBlockNotWork() const;

    /// On the size worker: sizes and splits. False when there are no blocks to queue.
    bool Prepare(const std::stop_token& isExit);

    // On a load worker.
    void OnBlockLoadStarted();
    /// The server answered this block's request with the whole file, so it becomes the only one.
    void OnRangeIgnored(const BlockPtr& block);
    void OnBlockLoadCompleted(const DownloadFileBlock& block);
    /// Without a block, or for the only one, the whole attempt has failed.
    void OnBlockLoadFailed(const BlockPtr& block);
    void AddLoadedSize(int64_t bytes) { loadedSize += bytes; }

    void Abort() const;
    /// Deletes the temporary files.
    void ExitDownload() const;

    DOWNLOAD_STATE State() const { return state; }
    /// Started, and neither stopped nor complete.
    bool IsWanted() const;
    std::vector<BlockPtr> Blocks() const;
    int RetryTimes() const { return retryTimes; }
    float progress() const;
    std::string ToString() const;
    bool operator==(const DownloadFile& other) const { return taskData.url == other.taskData.url; }

    const TaskData taskData;
    const std::string localPath;
    std::atomic<bool> isHighTask;                  ///< A high file is never given up.
    std::atomic<bool> isDeleteSplitBlock = false;  ///< Stopped while it waited in the split queue.

    engine::Event<const Ptr&> OnStartLoadEvent;
    engine::Event<const Ptr&> OnRemoveEvent;
    engine::Event<const Ptr&, const BlockPtr&> OnBlockLoadFailedEvent;
    engine::Event<const std::string&> OnLoadFailedEvent;
    engine::Event<const Ptr&> OnLoadThreadCompleteEvent;
    engine::Event<const Ptr&> OnMainThreadCompleteEvent;

private:
    /// False when the file is already complete.
    bool ChangeState(DOWNLOAD_STATE next);
    void SetBlocks(std::vector<BlockPtr> blocks);

    void GetSize(const std::stop_token& isExit);
    void SplitFileBlocks();
    void DropBlocksOfOtherCount(int count) const;
    BlockPtr MakeBlock(int index, int count);

    /// False when the file is not in place.
    bool MergeFile() const;
    std::string JoinBlocks(const std::vector<BlockPtr>& blocks) const;
    bool MD5Check(const std::string& path) const;
    static bool SafeMoveFile(const std::string& tmp, const std::string& target);
    void ClearTmpFiles() const;
    std::string TmpPath(int index) const;
    std::string BlockCountPath() const;

    static inline std::mutex MERGE_FILE_LOCK;

    /// Keeps the changes of the temporary files apart: split, merge and deletion. Never taken by the frame's tick.
    mutable std::mutex m_filesMutex;
    bool m_hasHighFiles = false;  ///< `isHighTask` as the last split saw it.
    bool isEnd = false;           ///< No merge happens while set.

    mutable std::mutex m_listMutex;
    std::vector<BlockPtr> blockList;

    std::atomic<int64_t> fileSize = 0;  ///< Below 1 while unknown.
    std::atomic<int64_t> loadedSize = 0;
    std::atomic<DOWNLOAD_STATE> state = DOWNLOAD_STATE::None;
    std::atomic<int> retryTimes = 0;
    std::atomic<int> downCount = -1;
};

}  // namespace ZelvaneGT
