/*
 * Fetches one byte range over HTTP into its temporary file. `Load` claims the block for a worker,
 * `TryFetch` runs the transfer and turns an exception into an outcome, and `Load` reports that
 * outcome to the file. Within the transfer, `Fetch` opens the file and the request, and `ReadBody`
 * reads a burst, stores it and keeps to the speed limit, over and over. `Abort` may come from
 * another thread: the stop token breaks off the request, and `m_mutex` keeps it apart from
 * opening, writing and closing. Bytes counted here also go into the file's total, so the two must
 * change together.
 */
#include "update/ranged/DownloadFileBlock.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Sleep.h"
#include "engine/base/Stopwatch.h"
#include "engine/web/HttpStream.h"
#include "update/ranged/DownloadFile.h"
#include "update/ranged/DownloadUtil.h"
#include "update/ranged/HttpDownload.h"
#include "update/ranged/LogProxy.h"

using namespace engine;

namespace ZelvaneGT {

namespace {

constexpr double kWindowSeconds = 1;

/// Reads on for as long as that needs no waiting, so that one write takes all of it. Nothing means the end of the body.
/// One of known size that is cut short ends like any other, as the caller counts its bytes.
void ReadBurst(HttpStream& body, std::span<char> buffer, int64_t most, bool isSizeKnown, std::string& burst) {
    burst.clear();
    try {
        do {
            const auto room = buffer.first(std::min(std::ssize(buffer), most - std::ssize(burst)));
            burst.append(room.data(), body.Read(room));
        } while (body.HasArrivedBytes() && std::ssize(burst) < most);
    } catch (const WebError& error) {
        if (!isSizeKnown || error.GetKind() != WebError::Kind::CutShort) {
            throw;
        }
    }
}

}  // namespace

DownloadFileBlock::DownloadFileBlock(const FilePtr& file, int64_t begin, int64_t end, int64_t loaded,
                                     std::string tmpPath)
    : beginOffset(begin), endOffset(end), loadedSize(loaded), belongsFile(file), tmpLocalBlockPath(std::move(tmpPath)) {
    file->AddLoadedSize(loaded);
}

bool DownloadFileBlock::Load(const LoadThread& worker, const std::stop_token& isExit) {
    const FilePtr file = belongsFile.lock();
    const LoadThread* nobody = nullptr;
    // The exchange lets in one worker at a time; a second one leaves without a report.
    if (!file || IsAborted() || !loadThread.compare_exchange_strong(nobody, &worker)) {
        return false;
    }
    const Outcome outcome = IsComplete() ? Outcome::Complete : TryFetch(*file, worker, isExit);
    // Before the report, after which another worker may take the block.
    loadThread = nullptr;

    if (outcome == Outcome::Complete) {
        // A file of unknown size has no byte count to reach, so this flag alone marks its block as
        // complete.
        isComplete = true;
        file->OnBlockLoadCompleted(*this);
    } else if (outcome == Outcome::Failed) {
        file->OnBlockLoadFailed(shared_from_this());
    } else if (outcome == Outcome::Interrupted) {
        // Raised directly, with the block: `OnBlockLoadFailed` would leave out a file's only
        // block, and that stands for a failed attempt.
        file->OnBlockLoadFailedEvent(file, shared_from_this());
    }
    return outcome == Outcome::Complete;
}

DownloadFileBlock::Outcome DownloadFileBlock::TryFetch(DownloadFile& file, const LoadThread& worker,
                                                       const std::stop_token& isExit) {
    file.OnBlockLoadStarted();
    ByteArrayPool::Buffer buffer = worker.Buffers().Get();
    Outcome outcome = Outcome::Complete;
    try {
        Fetch(file, buffer, isExit);
    } catch (const std::exception& error) {
        outcome = ReportError(file, worker, error);
    }
    // Closed before `Load` reports, as that report may start the merge, which reads or moves this
    // file.
    CloseTmpFile();
    worker.Buffers().Recycle(std::move(buffer));
    return outcome;
}

DownloadFileBlock::Outcome DownloadFileBlock::ReportError(const DownloadFile& file, const LoadThread& worker,
                                                          const std::exception& error) const {
    const auto* webError = dynamic_cast<const WebError*>(&error);
    // Both `Abort` and a stop of the worker break off the request. Only in the first case is the
    // block dropped without a word; in the second it goes out with an event.
    if (webError && webError->GetKind() == WebError::Kind::Aborted) {
        return IsAborted() ? Outcome::Dropped : Outcome::Interrupted;
    }
    const bool isLive = !IsAborted() && file.IsWanted();
    LogProxy::Warning(Format("DownURL id:{0}", file.taskData.url));
    // An exception here has no source or stack of its own: the file and the worker stand in for them.
    LogProxy::Warning(
        Format(isLive ? "LoadThread id:【{1} {3}】, block load1 has 【exception】: {0}, path:{2}\n{4}\n↓\n{5}"
                      : "LoadThread id:【{1} {3}】, block load2 has 【exception】: {0}, path:{2}\n{4}\n↓\n{5}",
               error.what(), worker.Id(), Files::NameOf(file.localPath), NameOf(worker.State()), file.ToString(),
               worker.ToString()));
    return isLive ? Outcome::Failed : Outcome::Dropped;
}

void DownloadFileBlock::Fetch(DownloadFile& file, std::span<char> buffer, const std::stop_token& isExit) {
    OpenTmpFile(file);
    // Uses the count that `OpenTmpFile` has just set from the disk: a block that begins at 500,000
    // and has 200 bytes asks from 500,200.
    const int64_t first = beginOffset + loadedSize;
    HttpOptions options = DownloadUtil::CreateWebRequest(file.taskData.url);
    if (endOffset > 0) {
        options.SetRange(first, endOffset);
    }

    HttpStream request(std::move(options));
    const auto interrupt = [&request] { request.Abort(); };
    const std::stop_callback onAbort(isAbort.get_token(), interrupt);
    const std::stop_callback onExit(isExit, interrupt);

    const bool isWholeFile = !request.Open().ContinuesAt(first) || endOffset < 1;
    if (isWholeFile) {
        // If another block has won meanwhile, this one is aborted and left unchanged, and opening
        // the file again then throws.
        file.OnRangeIgnored(shared_from_this());
        OpenTmpFile(file);
    }
    ReadBody(file, request, isWholeFile, buffer, isExit);
}

void DownloadFileBlock::ReadBody(DownloadFile& file, HttpStream& body, bool isWholeFile, std::span<char> buffer,
                                 const std::stop_token& isExit) {
    Stopwatch window;
    perSecLoadedSize = 0;
    std::string burst;
    while (isWholeFile || loadedSize < BlockSize()) {
        // What a server sends beyond the range belongs to the next block.
        const int64_t missing = isWholeFile ? INT64_MAX : BlockSize() - loadedSize;
        // One buffer is allowed even when the limit is used up, so the read never asks for
        // nothing. With a limit of 100,000, 90,000 used and a buffer of 16,384, a burst may bring
        // 16,384 bytes; the allowance is then -6,384, and the rest of the second is slept away.
        ReadBurst(body, buffer, std::min(missing, std::max(Allowance(), std::ssize(buffer))), endOffset > 0, burst);
        if (burst.empty()) {
            break;
        }
        Store(file, burst);
        KeepToSpeedLimit(window, isExit);
    }
    // From 0 to 0 the block size is 1, so a file of unknown size needs at least one byte, and an
    // empty body fails.
    if (loadedSize < BlockSize()) {
        throw Error(Format("HttpStream readSize less or equal to zerro, but loadedSize:{0} < blockSize:{1}",
                           loadedSize.load(), BlockSize()));
    }
}

void DownloadFileBlock::Store(DownloadFile& file, std::string_view bytes) {
    const std::lock_guard lock(m_mutex);
    // Checked under the lock, because `Abort` closes `fileStream` under it. Counting after the
    // write keeps a failed write out of the totals.
    ThrowIfAborted();
    if (!skipIO) {
        fileStream->Write(bytes);
    }
    perSecLoadedSize += std::ssize(bytes);
    loadedSize += std::ssize(bytes);
    file.AddLoadedSize(std::ssize(bytes));
}

int64_t DownloadFileBlock::Allowance() const {
    // A limit of 0 or less means none. The count it is compared with is this block's own.
    const int64_t limit = HttpDownload::HTTP_PER_SEC_BYTE_LIMIT;
    return limit > 0 ? limit - perSecLoadedSize : INT64_MAX;
}

void DownloadFileBlock::KeepToSpeedLimit(Stopwatch& window, const std::stop_token& isExit) {
    const double elapsed = window.Seconds();
    if (elapsed > kWindowSeconds) {
        window.Restart();
        perSecLoadedSize = 0;
    } else if (Allowance() < 0) {
        Sleep(kWindowSeconds - elapsed, isExit);
    }
}

void DownloadFileBlock::OpenTmpFile(DownloadFile& file) {
    const std::lock_guard lock(m_mutex);
    ThrowIfAborted();
    fileStream.emplace(tmpLocalBlockPath, File::Mode::Append);
    // The disk has the last word: a write may have failed half-way.
    const int64_t present = fileStream->Size();
    // The file's total moves by the difference: 5,000 counted but 4,096 on the disk adds -904.
    file.AddLoadedSize(present - loadedSize.exchange(present));
}

void DownloadFileBlock::CloseTmpFile() {
    const std::lock_guard lock(m_mutex);
    fileStream.reset();
}

void DownloadFileBlock::ThrowIfAborted() const {
    if (IsAborted()) {
        throw WebError::Aborted();
    }
}

void DownloadFileBlock::Abort(bool isDeleteFile) {
    // Comes before the lock, so that an open or a write which takes the lock afterwards throws
    // instead of touching the file.
    isAbort.request_stop();
    // Waits for a write in progress.
    const std::lock_guard lock(m_mutex);
    fileStream.reset();
    if (isDeleteFile && Files::IsFile(tmpLocalBlockPath)) {
        Debugger::Log("Block delete:" + tmpLocalBlockPath);
        Files::Remove(tmpLocalBlockPath);
    }
}

void DownloadFileBlock::RestartAsWholeFile(int64_t fileSize, std::string tmpPath) {
    const std::lock_guard lock(m_mutex);
    // The block may have had another index, and its old file was deleted with the rest.
    // `OnRangeIgnored` sets the file's total to zero to match the count below.
    tmpLocalBlockPath = std::move(tmpPath);
    loadedSize = 0;
    beginOffset = 0;
    endOffset = std::max<int64_t>(fileSize - 1, 0);
}

bool DownloadFileBlock::IsComplete() const {
    // Without the test of `endOffset`, the block from 0 to 0 would count as complete after a
    // single byte.
    return isComplete || (endOffset >= 1 && loadedSize >= BlockSize());
}

float DownloadFileBlock::progress() const {
    const int64_t span = endOffset - beginOffset;
    return span < 1 ? 0 : static_cast<float>(loadedSize) / static_cast<float>(span);
}

std::string DownloadFileBlock::url() const {
    const FilePtr file = belongsFile.lock();
    return file ? file->taskData.url : "";
}

DOWNLOAD_THREAD_STATE DownloadFileBlock::threadState() const {
    const LoadThread* worker = loadThread;
    return worker ? worker->State() : DOWNLOAD_THREAD_STATE::None;
}

std::string DownloadFileBlock::GetTmpLocalPath() const {
    // `RestartAsWholeFile` may replace the path on the worker's thread.
    const std::lock_guard lock(m_mutex);
    return tmpLocalBlockPath;
}

std::string DownloadFileBlock::ToString() const {
    const LoadThread* worker = loadThread;
    return Format("[HttpDownloadFileBlock: IsComplete={0}, progress={1}, tmpPath={2}, id:{3}]", IsComplete(),
                  progress(), Files::NameOf(GetTmpLocalPath()), worker ? worker->Id() : -1);
}

}  // namespace ZelvaneGT
