/*
 * Moves files through the stages of a download: waiting for their size, waiting to be split,
 * blocks waiting to be loaded, and completed or waiting for a retry. Workers take from the size
 * and block queues, while `Update` on the main thread does the steps between, raises completions
 * and starts workers. There is one downloader at a time, made on demand by `Instance` and dropped
 * by `Reset`. Worker counts must be set before it is made, since its constructor creates the
 * workers from them.
 */
#include "update/ranged/HttpDownload.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/base/Format.h"
#include "update/ranged/DownloadFile.h"
#include "update/ranged/DownloadFileBlock.h"
#include "update/ranged/DownloadManager.h"
#include "update/ranged/DownloadThreads.h"
#include "update/ranged/DownloadUtil.h"
#include "update/ranged/LogProxy.h"

using namespace engine;

namespace ZelvaneGT {

namespace {

/// Made on first use, so that its workers end before the statics that they use.
std::shared_ptr<HttpDownload>& CurrentInstance() {
    static std::shared_ptr<HttpDownload> instance;
    return instance;
}

int WorkerCount(int wanted) {
    return std::clamp(wanted, 1, HttpDownload::kMostWorkers);
}

}  // namespace

HttpDownload& HttpDownload::Instance() {
    if (!CurrentInstance()) {
        CurrentInstance() = std::make_shared<HttpDownload>();
    }
    return *CurrentInstance();
}

void HttpDownload::SetConcurrencyCount(int count) {
    // The workers were created from the count in the constructor, so a later change could not add
    // any.
    if (CurrentInstance()) {
        LogProxy::Warning("Setting the number of concurrences before initialization is supported only.");
        return;
    }
    // A count out of range falls to 1, not to the nearer bound: 100 gives 1.
    if (count != WorkerCount(count)) {
        LogProxy::Warning("The concurrency Settings must range from 1 to 64.");
        count = 1;
    }
    CONCURRENCY_COUNT = count;
}

// Serves two purposes: the manager starts this many tasks, and outside priority mode the workers
// with a lower id than this may run.
int HttpDownload::GetDownCount() {
    return WorkerCount(IS_IN_PRIORITY ? PRIORITY_COUNT : CONCURRENCY_COUNT);
}

// Makes the downloader if there is none, which ends the time in which `SetConcurrencyCount` is
// accepted.
void HttpDownload::RegiestLoadFailedEvent(const Action<const std::string&>& handler) {
    Instance().OnLoadFailedEvent += handler;
}

FilePtr HttpDownload::SpawnDownloadFile(const TaskData& taskData, std::string localPath, bool isHigh) {
    HttpDownload& core = Instance();
    // The handlers point to this downloader, so a file that was spawned before a `Reset` does not
    // feed the next one.
    const auto handler = [&core](auto method) { return Bind(core.m_lifetime, std::bind_front(method, &core)); };
    auto file = std::make_shared<DownloadFile>(taskData, std::move(localPath), isHigh);
    file->OnStartLoadEvent += handler(&HttpDownload::EnqueueWaitGetSizeFile);
    file->OnRemoveEvent += handler(&HttpDownload::RemoveFile);
    file->OnLoadThreadCompleteEvent += handler(&HttpDownload::EnqueueCompletedFile);
    file->OnLoadFailedEvent += handler(&HttpDownload::OnLoadFailed);
    file->OnBlockLoadFailedEvent += handler(&HttpDownload::AddRetryFile);
    return file;
}

void HttpDownload::UpdateInstance() {
    // Held, because a completion handler may reset the downloader.
    if (const auto core = CurrentInstance()) {
        core->Update();
    }
}

// Leaves the stopped downloader in place. It has no workers any more, so files queued in it are
// not fetched; `Reset` makes room for a new one.
void HttpDownload::Exit() {
    if (CurrentInstance()) {
        CurrentInstance()->Stop();
    }
}

void HttpDownload::Reset() {
    Exit();
    CurrentInstance().reset();
}

int64_t HttpDownload::GetDownloadSpeed() {
    int64_t bytes = 0;
    if (CurrentInstance()) {
        for (const auto& worker : CurrentInstance()->loadThreadList) {
            bytes += worker->perSecLoadedSize();
        }
    }
    return bytes;
}

std::string HttpDownload::TempDebugGetCoreInfo() {
    // This makes a downloader if there is none, so even a debug call fixes the worker count.
    const HttpDownload& core = Instance();
    std::string text = "TempDebugGetCoreInfo:";
    for (const auto& worker : core.loadThreadList) {
        text += Format("\n{0}-{1}-{2}-{3}", worker->Id(), NameOf(worker->State()), worker->blockFileName(),
                       worker->blockLoadedSize());
    }
    return text +
           Format(
               "\nWaitGetSizeFileCount:{0}, WaitSplitBlockFileCount:{1}, WaitLoadBlockFileCount:{2}, WaitRetryFileCount:{3}",
               core.WaitGetSizeFileCount(), core.WaitSplitBlockFileCount(), core.WaitLoadBlockFileCount(),
               core.WaitRetryFileCount());
}

HttpDownload::HttpDownload() : getSizeThread(std::make_unique<GetSizeThread>(*this)) {
    // Set anew with each downloader, so values from before it was made do not carry over.
    HTTP_TIMEOUT = kDefaultTimeout;
    HTTP_PER_SEC_BYTE_LIMIT = kDefaultSpeedLimit;
    IS_IN_PRIORITY = false;
    DownloadUtil::UseHighFolder = PRIORITY_COUNT > 1;
    // Enough workers for either mode: with counts of 4 and 8 there are 8, and outside priority
    // mode ids 0 to 3 are started. No system thread exists before `StartWorkers`.
    for (int id = 0; id < WorkerCount(std::max(CONCURRENCY_COUNT, PRIORITY_COUNT)); ++id) {
        loadThreadList.push_back(std::make_unique<LoadThread>(id, *this));
    }
}

HttpDownload::~HttpDownload() {
    Stop();
}

void HttpDownload::SetHighPriorityLoad(bool value) {
    // Stored first, because `GetDownCount` below depends on it. Setting the mode to what it
    // already was is harmless.
    const bool wasOn = std::exchange(IS_IN_PRIORITY, value);
    if (!value) {
        for (const auto& worker : loadThreadList) {
            // With 4 normal and 8 priority workers, ids 4 to 7 end here. They are retired and not
            // aborted, so the blocks in their hands are not given up.
            if (worker->Id() >= GetDownCount()) {
                worker->Retire();
            }
        }
    } else if (!wasOn && PRIORITY_COUNT > 1) {
        for (const auto& worker : loadThreadList) {
            worker->Exit(false);
        }
        if (DownloadManager::Instace) {
            // The blocks in hand were just aborted. Tasks still listed as running would be skipped
            // by `AddTaskDowning` and not played again.
            DownloadManager::Instace->ClearCurrentDowningData();
        }
    }
}

int HttpDownload::WaitLoadBlockFileCount() const {
    const std::lock_guard lock(m_blockMutex);
    return static_cast<int>(waitLoadBlockList.size());
}

// The order lets work pass through several stages in one call: retried files are queued first,
// split files give their blocks next, and the workers start last, when that work is already
// waiting.
void HttpDownload::Update() {
    RestartFailedFiles();
    while (const FilePtr file = DequeueWaitSplitBlockFile()) {
        EnqueueWaitLoadBlock(*file);
    }
    while (const FilePtr file = completedFileList.Pop()) {
        file->OnMainThreadCompleteEvent(file);
    }
    StartWorkers();
}

void HttpDownload::RestartFailedFiles() {
    while (const FilePtr file = waitRetryFileList.Peek()) {
        // Blocks of an aborted file may still be winding down in a worker. The files behind it
        // wait too, which keeps the order of retries.
        if (!file->CheckAllBlockNotWork()) {
            return;
        }
        // Taken out before the retry, since `PushUnique` would ignore the file if it failed again
        // while still listed.
        waitRetryFileList.Pop();
        file->AsyncRetry();
    }
}

void HttpDownload::StartWorkers() {
    // `getSizeThread` is null after `Stop`, which a completion handler may have caused earlier in
    // the same `Update`.
    if (getSizeThread && WaitGetSizeFileCount() > 0) {
        getSizeThread->Start();
    }
    if (WaitLoadBlockFileCount() == 0) {
        return;
    }
    for (const auto& worker : loadThreadList) {
        // In priority mode every worker may run. Those that run already are left alone by `Start`.
        if (IS_IN_PRIORITY || worker->Id() < GetDownCount()) {
            worker->Start();
        }
    }
}

void HttpDownload::Stop() {
    // All are told to stop before the first one is joined below, so they wind down side by side.
    for (const auto& worker : loadThreadList) {
        worker->Exit(false);
    }
    // The workers go first, as they may still fill the queues while they end.
    getSizeThread.reset();
    loadThreadList.clear();

    waitGetSizeFileList.Clear();
    waitSplitBlockFileList.Clear();
    completedFileList.Clear();
    waitRetryFileList.Clear();
    // No lock is needed here, as the workers that shared this list have been joined.
    waitLoadBlockList.clear();
    waitLoadBlockListRecord.clear();
}

void HttpDownload::EnqueueWaitGetSizeFile(const FilePtr& file) {
    waitGetSizeFileList.PushUnique(file);
}

void HttpDownload::EnqueueWaitSplitBlockFile(const FilePtr& file) {
    // Clears the mark of an earlier `RemoveFile`; otherwise a file that is played again would be
    // skipped when it is dequeued.
    file->isDeleteSplitBlock = false;
    waitSplitBlockFileList.Push(file);
}

FilePtr HttpDownload::DequeueWaitSplitBlockFile() {
    while (FilePtr file = waitSplitBlockFileList.Pop()) {
        // A file that was stopped while the size worker had it comes without the mark.
        if (!file->isDeleteSplitBlock && file->IsWanted()) {
            return file;
        }
    }
    return nullptr;
}

void HttpDownload::EnqueueWaitLoadBlock(const DownloadFile& file) {
    for (const BlockPtr& block : file.Blocks()) {
        // Blocks of a retried file go to the head one by one, so blocks 0, 1, 2 end up as 2, 1, 0
        // in front of the others.
        EnqueueBlock(block, file.RetryTimes() > 0);
    }
}

void HttpDownload::EnqueueBlock(const BlockPtr& block, bool atHead) {
    const std::lock_guard lock(m_blockMutex);
    // The record holds the ids of waiting blocks, so a block cannot be listed twice and loaded by
    // two workers. It is kept in step with the list under the same lock.
    if (waitLoadBlockListRecord.insert(block->instanceId()).second) {
        waitLoadBlockList.insert(atHead ? waitLoadBlockList.begin() : waitLoadBlockList.end(), block);
    }
}

BlockPtr HttpDownload::DequeueWaitLoadBlock() {
    const std::lock_guard lock(m_blockMutex);
    while (!waitLoadBlockList.empty()) {
        BlockPtr block = std::move(waitLoadBlockList.front());
        waitLoadBlockList.pop_front();
        waitLoadBlockListRecord.erase(block->instanceId());
        // Blocks of a removed file stay in the list and are dropped here. Until then
        // `WaitLoadBlockFileCount` includes them.
        if (!block->isDelete) {
            return block;
        }
    }
    return nullptr;
}

void HttpDownload::EnqueueWaitRetryFile(const FilePtr& file) {
    // Aborted first, so that its blocks come to rest; `RestartFailedFiles` waits for that.
    file->Abort();
    waitRetryFileList.PushUnique(file);
}

void HttpDownload::AddRetryFile(const FilePtr& file, const BlockPtr& block) {
    // With a block, that block alone is tried again; without one, the whole file starts over.
    if (block) {
        EnqueueRetryBlock(block);
    } else {
        EnqueueWaitRetryFile(file);
    }
}

// Withdraws a file from whichever stage it has reached. It is taken out of the size queue
// directly, while in the split and block lists it is marked and skipped later. Ending the size
// worker does not strand other files, as `StartWorkers` starts it again for them.
void HttpDownload::RemoveFile(const FilePtr& file) {
    ExitLoadThreads(*file);
    waitGetSizeFileList.Remove(*file);
    file->isDeleteSplitBlock = true;
    RemoveWaitLoadBlocks(*file);
    if (getSizeThread && getSizeThread->IsWorkForTarget(*file)) {
        getSizeThread->Exit();
    }
}

void HttpDownload::ExitLoadThreads(const DownloadFile& file) {
    for (const auto& worker : loadThreadList) {
        if (worker->IsWorkForTarget(file)) {
            // Not `Exit`: by now the worker may have gone on to a block of another file.
            worker->Retire();
        }
    }
}

void HttpDownload::RemoveWaitLoadBlocks(const DownloadFile& file) {
    // Fetched before the lock is taken, so that no code of the file runs while `m_blockMutex` is
    // held.
    const std::vector<BlockPtr> blocks = file.Blocks();
    const std::lock_guard lock(m_blockMutex);
    for (const BlockPtr& block : blocks) {
        // A mark rather than an erasure also covers a block that a retiring worker puts back
        // afterwards.
        block->isDelete = true;
        waitLoadBlockListRecord.erase(block->instanceId());
    }
}

}  // namespace ZelvaneGT
