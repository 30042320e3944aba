/*
 * Writes a response body to the end of a local file, so that a transfer that broke off can go on
 * where it stopped. The file's length when it is opened becomes the start of the requested range.
 * Once the server has answered, `AcceptsResponse` settles whether the old bytes stay or are cut
 * away, and the sizes, progress and speed are counted from there. `Clean` closes the stream, and
 * from then on data is refused.
 */
#include "update/files/DownloadHandlerFileRange.h"

#include <cmath>
#include <limits>

#include "core/Debugger.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"

using namespace engine;

namespace {

constexpr size_t kBufferSize = 1024 * 1024;
constexpr float kSampleSeconds = 1;

}  // namespace

DownloadHandlerFileRange::DownloadHandlerFileRange(const std::string& path, const std::shared_ptr<WebRequest>& request)
    : DownloadHandler(kBufferSize), engineWebRequest(request) {
    Debugger::Log("[Download] DownloadHandlerFileRange start");
    CurFileSize = LocalFileSize = FileStream.emplace(path, File::Mode::Append).Size();
    // The file is opened first, as its size is the offset to ask for: with 1000 bytes on disk the
    // header is "bytes=1000-", with an empty file "bytes=0-".
    request->SetRequestHeader("Range", Concat("bytes=", LocalFileSize, "-"));
    Debugger::Log("[Download] DownloadHandlerFileRange end LocalFileSize {0}", LocalFileSize);
}

DownloadHandlerFileRange::~DownloadHandlerFileRange() {
    Debugger::Log("[Download] ~DownloadHandlerFileRange()");
    Clean();
}

bool DownloadHandlerFileRange::AcceptsResponse() {
    const auto request = engineWebRequest.lock();
    // Every error status, 400 included, as the server's error page must never be appended to the file.
    if (!request || !FileStream || request->IsHttpError()) {
        return false;
    }
    // Before an answer there is no status to judge, and the bytes go after those already in the file.
    const bool isAnswered = request->ResponseCode() != 0;
    // Judged once. Repeated at a later block, the resize could throw away blocks of this same
    // response.
    if (!m_isAccepted && isAnswered && !request->Response().ContinuesAt(LocalFileSize)) {
        FileStream->Resize(0);
        CurFileSize = LocalFileSize = 0;
    }
    m_isAccepted = m_isAccepted || isAnswered;
    return true;
}

void DownloadHandlerFileRange::ReceiveContentLength(int64_t contentLength) {
    Debugger::Log("[Download] ReceiveContentLength {0}", contentLength);
    // Called for its effect on `LocalFileSize`, which may fall to 0 here and must be settled
    // before the total is worked out.
    AcceptsResponse();
    // The length covers only what is still to come: 1000 bytes on disk and 4000 announced make
    // 5000. The `min` keeps the sum from overflowing.
    TotalFileSize = LocalFileSize + std::min(contentLength, std::numeric_limits<int64_t>::max() - LocalFileSize);
    LastTime = Time::Now();
    // Bytes from an earlier run are left out of the first speed sample.
    LastDataSize = CurFileSize;
    StartDownloadEvent();
}

bool DownloadHandlerFileRange::ReceiveData(std::string_view block) {
    if (block.empty() || !AcceptsResponse()) {
        const auto request = engineWebRequest.lock();
        Debugger::Log("[Download] ReceiveData return false: data: {0} length: {1} responseCode: {2}", !block.empty(),
                      block.size(), request ? request->ResponseCode() : 0);
        return false;
    }
    FileStream->Write(block);
    CurFileSize += std::ssize(block);
    SampleSpeed();
    DownloadedSizeUpdateEvent(CurFileSize, TotalFileSize);
    return true;
}

void DownloadHandlerFileRange::SampleSpeed() {
    const float seconds = Time::Now() - LastTime;
    // A sample spans at least a second, so the division never meets zero.
    if (seconds >= kSampleSeconds) {
        DownloadSpeed = static_cast<float>(CurFileSize - LastDataSize) / seconds;
        LastTime = Time::Now();
        LastDataSize = CurFileSize;
    }
}

void DownloadHandlerFileRange::CompleteContent() {
    Debugger::Log("[Download] CompleteContent()");
    Clean();
}

float DownloadHandlerFileRange::DownloadProgress() const {
    return TotalFileSize > 0 ? static_cast<float>(CurFileSize) / static_cast<float>(TotalFileSize) : 0;
}

float DownloadHandlerFileRange::Speed() const {
    // Cuts to two decimals without rounding up: 1600 bytes a second is 1.5625, shown as 1.56.
    return std::trunc(DownloadSpeed / 1024 * 100) / 100;
}

std::string DownloadHandlerFileRange::GetData() const {
    Debugger::Log("[Download] GetData()");
    return {};
}

void DownloadHandlerFileRange::Dispose() {
    Debugger::Log("[Download] Dispose()");
    Clean();
}

void DownloadHandlerFileRange::ManualDispose() {
    Debugger::Log("[Download] ManualDispose()");
    Clean();
}

void DownloadHandlerFileRange::Clean() {
    Debugger::Log("[Download] Clean()");
    DownloadSpeed = 0;
    FileStream.reset();
}
