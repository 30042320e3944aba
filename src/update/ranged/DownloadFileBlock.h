#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/base/File.h"
#include "update/ranged/DownloadThreads.h"

namespace engine {
class HttpStream;
class Stopwatch;
}  // namespace engine

namespace ZelvaneGT {

/// One byte range of a file, fetched into a temporary file of its own. The block from 0 to 0 stands for a whole file of
/// unknown size. An aborted block never runs again: the next attempt makes new ones on the same temporary files.
class DownloadFileBlock : public std::enable_shared_from_this<DownloadFileBlock> {
public:
    /// For measuring the network alone: nothing that is received is written or checked.
    static inline std::atomic<bool> skipIO = false;

    /// Both offsets count.
    DownloadFileBlock(const std::shared_ptr<DownloadFile>& file, int64_t begin, int64_t end, int64_t loaded,
                      std::string tmpPath);

    /// Fetches what is missing and tells the file how that went. True when the block is complete.
    bool Load(const LoadThread& worker, const std::stop_token& isExit);
    /// From any thread. Once it returns, the temporary file no longer changes.
    void Abort(bool isDeleteFile);
    /// For the file, on this block's worker.
    void RestartAsWholeFile(int64_t fileSize, std::string tmpPath);

    bool IsAborted() const { return isAbort.stop_requested(); }
    bool IsComplete() const;
    float progress() const;
    std::string url() const;
    DOWNLOAD_THREAD_STATE threadState() const;
    int64_t PerSecLoadedSize() const { return perSecLoadedSize; }
    int64_t LoadedSize() const { return loadedSize; }
    int instanceId() const { return _instanceID; }
    std::string GetTmpLocalPath() const;
    std::string ToString() const;

    std::atomic<bool> isDelete = false;  ///< Removed while it waited in the block list.

private:
    enum class Outcome { Complete, Failed, Interrupted, Dropped };

    Outcome TryFetch(DownloadFile& file, const LoadThread& worker, const std::stop_token& isExit);
    Outcome ReportError(const DownloadFile& file, const LoadThread& worker, const std::exception& error) const;
    void Fetch(DownloadFile& file, std::span<char> buffer, const std::stop_token& isExit);
    void OpenTmpFile(DownloadFile& file);
    void CloseTmpFile();
    void ReadBody(DownloadFile& file, engine::HttpStream& body, bool isWholeFile, std::span<char> buffer,
                  const std::stop_token& isExit);
    void Store(DownloadFile& file, std::string_view bytes);
    /// The bytes that the speed limit leaves for the current second.
    int64_t Allowance() const;
    void KeepToSpeedLimit(engine::Stopwatch& window, const std::stop_token& isExit);
    void ThrowIfAborted() const;
    int64_t BlockSize() const { return endOffset - beginOffset + 1; }

    static inline std::atomic<int> globalInstanceId = 0;

    std::atomic<int64_t> beginOffset;
    std::atomic<int64_t> endOffset;
    std::atomic<bool> isComplete = false;
    std::atomic<int64_t> perSecLoadedSize = 0;
    std::atomic<int64_t> loadedSize;
    std::stop_source isAbort;
    const std::weak_ptr<DownloadFile> belongsFile;
    std::atomic<const LoadThread*> loadThread = nullptr;
    const int _instanceID = ++globalInstanceId;

    mutable std::mutex m_mutex;  ///< Guards the next two.
    std::string tmpLocalBlockPath;
    std::optional<engine::File> fileStream;
};

}  // namespace ZelvaneGT
