#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace ZelvaneGT {

class ByteArrayPool;
class DownloadFile;
class DownloadFileBlock;
class HttpDownload;

enum class DOWNLOAD_THREAD_STATE { None, WaitStart, Runing };

std::string_view NameOf(DOWNLOAD_THREAD_STATE state);

/// A system thread that exists only while there is work. It is started and stopped from the main thread.
class WorkerThread {
public:
    DOWNLOAD_THREAD_STATE State() const;
    std::string ToString() const { return m_name; }

    explicit WorkerThread(std::string name) : m_name(std::move(name)) {}

    /// Does nothing while it runs.
    template <class Loop>
    void Start(Loop loop) {
        if (!m_isRunning.exchange(true)) {
            m_thread = std::jthread([this, loop](const std::stop_token& isExit) {
                NameThisThread();
                loop(isExit);
                m_isRunning = false;
            });
        }
    }

    void RequestExit() { m_thread.request_stop(); }

private:
    void NameThisThread() const;

    const std::string m_name;
    std::atomic<bool> m_isRunning = false;
    std::jthread m_thread;
};

/// The worker that finds out the sizes of files and splits them into blocks.
class GetSizeThread {
public:
    explicit GetSizeThread(HttpDownload& owner) : httpDownload(owner) {}

    void Start();
    /// A probe in progress is broken off.
    void Exit() { thread.RequestExit(); }

    DOWNLOAD_THREAD_STATE State() const { return thread.State(); }
    bool IsWorkForTarget(const DownloadFile& target) const { return CurrentFile().get() == &target; }
    std::string ToString() const;

private:
    void Run(const std::stop_token& isExit);
    std::shared_ptr<DownloadFile> CurrentFile() const;
    void Hold(std::shared_ptr<DownloadFile> next);

    mutable std::mutex m_mutex;
    std::shared_ptr<DownloadFile> file;
    HttpDownload& httpDownload;
    WorkerThread thread{"GetSizeThread"};  ///< Last, so that it is joined before the rest goes.
};

/// A worker that fetches blocks, one after the other.
class LoadThread {
public:
    LoadThread(int id, HttpDownload& owner);

    void Start();
    /// Aborts the block in hand for good.
    void Exit(bool isDeleteFile);
    /// Ends too, but a block that is still wanted goes back to the head of the list for another worker.
    void Retire() { thread.RequestExit(); }

    int Id() const { return id; }
    DOWNLOAD_THREAD_STATE State() const { return thread.State(); }
    ByteArrayPool& Buffers() const;
    bool IsWorkForTarget(const DownloadFile& target) const;
    int64_t perSecLoadedSize() const;
    int64_t blockLoadedSize() const;
    std::string blockFileName() const;
    std::string ToString() const;

private:
    void Run(const std::stop_token& isExit);
    std::shared_ptr<DownloadFileBlock> CurrentBlock() const;
    /// Returns the block that was held before.
    std::shared_ptr<DownloadFileBlock> Hold(std::shared_ptr<DownloadFileBlock> next);

    const int id;
    HttpDownload& httpDownload;
    mutable std::mutex m_mutex;
    std::shared_ptr<DownloadFileBlock> block;
    WorkerThread thread;  ///< Last, so that it is joined before the rest goes.
};

}  // namespace ZelvaneGT
