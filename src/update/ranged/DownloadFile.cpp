/*
 * Carries one file from the request to its final place. `AsyncLoad` marks it as waiting and raises
 * an event; `Prepare` then finds the size and makes the blocks, which report back until the last
 * one merges them. `state` tells whether the work is still wanted, `m_filesMutex` keeps split,
 * restart, merge and deletion apart, and `m_listMutex` covers just the block list. Failures go out
 * as events, and `AsyncRetry` stops the old blocks before it starts anew.
 */
#include "update/ranged/DownloadFile.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/web/HttpStream.h"
#include "update/ranged/DownloadFileBlock.h"
#include "update/ranged/DownloadUtil.h"
#include "update/ranged/HttpDownload.h"
#include "update/ranged/LogProxy.h"

using namespace engine;

namespace ZelvaneGT {

namespace {

constexpr int kMostAttempts = 4;
constexpr size_t kMergeBufferSize = 64 * 1024;

}  // namespace

DownloadFile::DownloadFile(TaskData taskData, std::string localPath, bool isHigh)
    : taskData(std::move(taskData)), localPath(std::move(localPath)), isHighTask(isHigh) {}

void DownloadFile::AsyncLoad() {
    if (ChangeState(DOWNLOAD_STATE::Wait)) {
        // Set before the event, so that the split which follows knows how many blocks to make.
        downCount = HttpDownload::GetDownCount();
        OnStartLoadEvent(shared_from_this());
    }
}

void DownloadFile::AsyncRemove() {
    if (ChangeState(DOWNLOAD_STATE::None)) {
        Abort();
        OnRemoveEvent(shared_from_this());
    }
}

void DownloadFile::AsyncRetry() {
    // It may have been paused since it failed.
    if (!IsWanted()) {
        return;
    }
    AsyncRemove();
    // `retryTimes` counts the failures: the first three start a new attempt, the fourth makes it 4
    // and gives up, so there are four attempts in all. A high file goes on beyond that, and its
    // count keeps rising.
    if (++retryTimes < kMostAttempts || isHighTask) {
        AsyncLoad();
    } else {
        retryTimes = 0;
        OnLoadFailedEvent(taskData.fileName);
    }
}

bool DownloadFile::CheckAllBlockNotWork() const {
    return std::ranges::none_of(
        Blocks(), [](const BlockPtr& block) { return block->threadState() == DOWNLOAD_THREAD_STATE::Runing; });
}

bool DownloadFile::Prepare(const std::stop_token& isExit) {
    // A size once found is kept for later attempts. Finding it may take a web request, so that
    // happens before the lock is taken.
    if (fileSize < 1) {
        GetSize(isExit);
    }
    try {
        const std::lock_guard lock(m_filesMutex);
        if (!IsWanted()) {
            return false;
        }
        SplitFileBlocks();
        return true;
    } catch (const std::exception& error) {
        LogProxy::Error(Format("Cannot split {0}: {1}", taskData.fileName, error.what()));
        OnBlockLoadFailed(nullptr);
        return false;
    }
}

// A size in the task data spares the request. When the request fails, the size stays below 1, and
// the split then makes a single block for a file of unknown size.
void DownloadFile::GetSize(const std::stop_token& isExit) {
    if (taskData.fileSize >= 1) {
        fileSize = taskData.fileSize;
        return;
    }
    try {
        HttpStream request(DownloadUtil::CreateWebRequest(taskData.url));
        const std::stop_callback abort(isExit, [&request] { request.Abort(); });
        fileSize = request.Open().contentLength;
    } catch (const std::exception& error) {
        LogProxy::Warning(Format("DownloadFile GetSize failed:{0}, exception:\n{1}", fileSize.load(), error.what()));
    }
}

void DownloadFile::SplitFileBlocks() {
    // The blocks of the last attempt may still be waiting or running, on the same temporary files.
    Abort();
    SetBlocks({});
    // Back to zero before the blocks are made, since each one adds the bytes that its temporary
    // file already holds.
    loadedSize = 0;
    isEnd = false;
    // Set before the first path is built: `TmpPath` and `BlockCountPath` depend on it and must
    // give the same names until the next split, even if `isHighTask` changes.
    m_hasHighFiles = isHighTask;

    const int count = fileSize < SINGLE_TMP_FILE_MIN_SIZE ? 1 : downCount.load();
    DropBlocksOfOtherCount(count);
    if (fileSize < 1) {
        Files::Remove(TmpPath(0));
    }
    std::vector<BlockPtr> blocks;
    for (int index = 0; index < count; ++index) {
        blocks.push_back(MakeBlock(index, count));
    }
    SetBlocks(std::move(blocks));
}

/// Only the first temporary file begins at the same offset whatever the count.
void DownloadFile::DropBlocksOfOtherCount(int count) const {
    // No count file stands for one block. Going from 4 blocks to 3 in a file of 12,000,000 bytes
    // moves the start of block 1 from 3,000,000 to 4,000,000, so its old bytes would end up in the
    // wrong place.
    const int earlier = Text::TryParse<int>(Files::TryRead(BlockCountPath()).value_or("")).value_or(1);
    if (earlier == count) {
        return;
    }
    for (int index = 1; index < HttpDownload::kMostWorkers; ++index) {
        Files::Remove(TmpPath(index));
    }
    // Written last: if the deletion is cut off, the old count still stands and the next split
    // deletes again.
    Files::Write(BlockCountPath(), ToText(count));
}

DownloadFile::BlockPtr DownloadFile::MakeBlock(int index, int count) {
    // The last block takes the remainder: 2,000,003 bytes in 4 blocks give 500,000 to each of the
    // first three, and the last runs from 1,500,000 to 2,000,002, which is 500,003 bytes. An
    // unknown size gives 0 to 0.
    const int64_t blockSize = std::max<int64_t>(fileSize, 1) / count;
    const int64_t begin = blockSize * index;
    const int64_t end = index + 1 < count ? begin + blockSize - 1 : std::max<int64_t>(fileSize - 1, 0);

    File tmp(TmpPath(index), File::Mode::Update);
    // A temporary file longer than its block, as the first may be after a change of count, is cut
    // to the block's size.
    const int64_t loaded = std::min(tmp.Size(), end - begin + 1);
    tmp.Resize(loaded);
    return std::make_shared<DownloadFileBlock>(shared_from_this(), begin, end, loaded, tmp.Path());
}

void DownloadFile::OnBlockLoadStarted() {
    // A block that starts late must not turn `None` or `End` back into `Loading`.
    DOWNLOAD_STATE waiting = DOWNLOAD_STATE::Wait;
    state.compare_exchange_strong(waiting, DOWNLOAD_STATE::Loading);
}

void DownloadFile::OnRangeIgnored(const BlockPtr& block) {
    const std::lock_guard lock(m_filesMutex);
    // Of several blocks that are answered so, the first wins.
    if (block->IsAborted()) {
        return;
    }
    for (const BlockPtr& other : Blocks()) {
        if (other != block) {
            other->Abort(false);
        }
    }
    SetBlocks({block});
    ClearTmpFiles();
    block->RestartAsWholeFile(fileSize, TmpPath(0));
    loadedSize = 0;
}

void DownloadFile::OnBlockLoadCompleted(const DownloadFileBlock& block) {
    {
        const std::scoped_lock lock(MERGE_FILE_LOCK, m_filesMutex);
        // Of two blocks that finish together, the first to get the lock may already see both
        // complete and merge them; `isEnd` then turns the second away.
        if (isEnd || block.IsAborted() || !std::ranges::all_of(Blocks(), &DownloadFileBlock::IsComplete)) {
            return;
        }
        isEnd = true;
        if (fileSize < 1) {
            fileSize = loadedSize.load();
        }
        if (MergeFile()) {
            state = DOWNLOAD_STATE::End;
            retryTimes = 0;
        }
    }
    if (state == DOWNLOAD_STATE::End) {
        OnLoadThreadCompleteEvent(shared_from_this());
    } else {
        OnBlockLoadFailed(nullptr);
    }
}

void DownloadFile::OnBlockLoadFailed(const BlockPtr& block) {
    OnBlockLoadFailedEvent(shared_from_this(), Blocks().size() > 1 ? block : nullptr);
}

bool DownloadFile::MergeFile() const {
    try {
        const std::vector<BlockPtr> blocks = Blocks();
        const std::string target = blocks.size() > 1 ? JoinBlocks(blocks) : TmpPath(0);
        if (fileSize >= SINGLE_TMP_FILE_MIN_SIZE && !DownloadFileBlock::skipIO && !MD5Check(target)) {
            Debugger::LogError("MergeFile:md5 is error");
            // If the bytes stayed, the next attempt would find its blocks full, fetch nothing and
            // fail the same check again.
            Files::Remove(target);
            ClearTmpFiles();
            LogProxy::Error(Format("Check MD5 failed, {0}", taskData.fileName));
            return false;
        }
        // A file that is not in place is not complete: the attempt fails and is made again.
        if (!SafeMoveFile(target, localPath)) {
            // The temporary files stay, so that the next attempt can merge them without fetching
            // again.
            return false;
        }
        ClearTmpFiles();
        return true;
    } catch (const std::exception& error) {
        LogProxy::Error(Format("Cannot merge {0}: {1}", taskData.fileName, error.what()));
        return false;
    }
}

std::string DownloadFile::JoinBlocks(const std::vector<BlockPtr>& blocks) const {
    File merged(localPath + ".merge", File::Mode::Write);
    std::vector<char> buffer(kMergeBufferSize);
    for (const BlockPtr& block : blocks) {
        File part(block->GetTmpLocalPath(), File::Mode::Read);
        while (const size_t count = DownloadFileBlock::skipIO ? 0 : part.Read(buffer)) {
            merged.Write({buffer.data(), count});
        }
    }
    return merged.Path();
}

bool DownloadFile::MD5Check(const std::string& path) const {
    return taskData.fileMD5.empty() || DownloadUtil::GetMD5HashFromFile(path) == taskData.fileMD5;
}

bool DownloadFile::SafeMoveFile(const std::string& tmp, const std::string& target) {
    try {
        // A file in place is never checked again, so a power cut must not leave it hollow.
        File(tmp, File::Mode::Read).Flush();
        Files::Move(tmp, target);
        return true;
    } catch (const std::exception& error) {
        LogProxy::Error(Format("Move file error: {0}", error.what()));
        LogProxy::Error(Format("tmp: {0}, target: {1}", tmp, target));
        return false;
    }
}

void DownloadFile::ClearTmpFiles() const {
    // A count file is the sign that more than one temporary file may exist; without it, only the
    // first is looked for.
    const int count = Files::Remove(BlockCountPath()) ? HttpDownload::kMostWorkers : 1;
    for (int index = 0; index < count; ++index) {
        Files::Remove(TmpPath(index));
    }
}

void DownloadFile::ExitDownload() const {
    const std::lock_guard lock(m_filesMutex);
    ClearTmpFiles();
}

void DownloadFile::Abort() const {
    for (const BlockPtr& block : Blocks()) {
        block->Abort(false);
    }
}

bool DownloadFile::ChangeState(DOWNLOAD_STATE next) {
    DOWNLOAD_STATE current = state;
    // A failed exchange reloads `current`, so a completion that comes in between is seen, and
    // `End` is not overwritten here.
    while (current != DOWNLOAD_STATE::End && !state.compare_exchange_weak(current, next)) {
    }
    return current != DOWNLOAD_STATE::End;
}

bool DownloadFile::IsWanted() const {
    const DOWNLOAD_STATE current = state;
    return current == DOWNLOAD_STATE::Wait || current == DOWNLOAD_STATE::Loading;
}

std::vector<DownloadFile::BlockPtr> DownloadFile::Blocks() const {
    const std::lock_guard lock(m_listMutex);
    return blockList;
}

void DownloadFile::SetBlocks(std::vector<BlockPtr> blocks) {
    const std::lock_guard lock(m_listMutex);
    blockList = std::move(blocks);
}

std::string DownloadFile::TmpPath(int index) const {
    return DownloadUtil::GetTmpPath(localPath, index, m_hasHighFiles);
}

std::string DownloadFile::BlockCountPath() const {
    return DownloadUtil::GetTmpPrefix(localPath, m_hasHighFiles) + "count";
}

float DownloadFile::progress() const {
    const int64_t size = fileSize;
    return size < 1 ? 0 : static_cast<float>(loadedSize) / static_cast<float>(size);
}

std::string DownloadFile::ToString() const {
    return Format("[DownloadFile: url={0}, localPath={1}, size={2}, loadSize={3}, blockCount={4}, retryTimes={5}]",
                  taskData.url, Files::NameOf(localPath), fileSize.load(), loadedSize.load(), Blocks().size(),
                  retryTimes.load());
}

}  // namespace ZelvaneGT
