/*
 * Downloads one address to a temporary path and moves the result to its final place.
 * `DownloadProcess` repeats `Transfer` and `Save` until a file is saved or the attempts run out,
 * and then calls one of the two callbacks. `m_isDownloading` steers it: `Begin` must raise it
 * beforehand, and `Stop` lowers it to end the loop.
 */
#include "update/files/FileDownloader.h"

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Stopwatch.h"
#include "engine/web/WebRequest.h"

using namespace engine;

namespace {

constexpr double TimeOut = 5;
constexpr int MaxRetryTimes = 3;

}  // namespace

FileDownloader::FileDownloader(std::string url, std::string tempPath, std::string savePath, float size, Value userData,
                               Callback onCompleted, Callback onError)
    : m_url(std::move(url)),
      m_tempPath(std::move(tempPath)),
      m_savePath(std::move(savePath)),
      m_totalSize(size),
      m_userData(std::move(userData)),
      OnCompleted(std::move(onCompleted)),
      OnError(std::move(onError)) {}

void FileDownloader::Begin() {
    if (m_request) {
        Debugger::LogWarning("下载中...");
    }
    // Only permits the download; the routine does the work.
    m_isDownloading = true;
}

void FileDownloader::Stop() {
    // Lowered before the abort, so that the ended transfer is neither saved nor tried again.
    m_isDownloading = false;
    if (m_request) {
        m_request->Abort();
    }
}

float FileDownloader::CurrentSize() const {
    return m_request ? static_cast<float>(m_request->DownloadedBytes()) : 0;
}

Routine FileDownloader::DownloadProcess() {
    bool isSaved = false;
    for (int attempt = 0; attempt < MaxRetryTimes && m_isDownloading && !isSaved; ++attempt) {
        co_await Transfer();
        const auto request = std::exchange(m_request, nullptr);
        // `Stop` may have come during the transfer, in which case the file is not moved.
        isSaved = m_isDownloading && request && Save(*request);
    }
    // Lowered before the callback, which may thus call `Begin` again. After `Stop` neither
    // callback runs.
    if (std::exchange(m_isDownloading, false)) {
        (isSaved ? OnCompleted : OnError)(Value(m_userData));
    }
}

Routine FileDownloader::Transfer() {
    const auto request = m_request = WebRequest::Get(m_url);
    request->SetDownloadFile(m_tempPath);
    request->Send();

    Stopwatch silence;
    // Only silence is limited, not the whole transfer: a byte every four seconds keeps it going,
    // however long it takes.
    for (int64_t seen = 0; !request->IsDone() && silence.Seconds() < TimeOut;) {
        co_await NextFrame();
        if (std::exchange(seen, request->DownloadedBytes()) != request->DownloadedBytes()) {
            silence.Restart();
        }
    }
    request->Abort();
}

bool FileDownloader::Save(const WebRequest& request) const {
    // An error status is a failed attempt too: its body is the server's page, which must not pass for the file.
    if (request.HasError()) {
        Debugger::LogError("'{2}':ResponseCode:{0};{1}", request.ResponseCode(), request.ErrorText(), m_url);
        return false;
    }
    try {
        // A failed move counts as a failed attempt, and the next one downloads the file again.
        Files::Move(m_tempPath, m_savePath);
        return true;
    } catch (const Error& error) {
        Debugger::LogError(error.what());
        return false;
    }
}
