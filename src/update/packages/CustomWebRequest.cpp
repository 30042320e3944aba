/*
 * Downloads one file over HTTP into a temporary path on a background thread, continuing the bytes
 * an earlier attempt left if a side file with the md5 shows they belong to the same file. `Send`
 * sorts out that partial data on the caller's thread; the new thread then runs `Transfer`, which
 * opens the response and appends the body, and `Finish` passes the result to the callback.
 * Failures travel as optional `RequestError` values, empty meaning success. `Finish` and `Abort`
 * compete for `m_disposed`, which decides whether the callback runs.
 */
#include "update/packages/CustomWebRequest.h"

#include <vector>

#include "core/Debugger.h"
#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "engine/base/Sleep.h"
#include "engine/web/HttpStream.h"

using namespace engine;

namespace BraskClient {

namespace {

using ErrorType = RequestError::ErrorType;

bool IsTimeout(const std::exception& error) {
    const auto* webError = dynamic_cast<const WebError*>(&error);
    return webError && webError->GetKind() == WebError::Kind::Timeout;
}

}  // namespace

CustomWebRequest::CustomWebRequest(std::string url, std::string md5, int size, std::string tempFilePath,
                                   OnFinish onFinish)
    : m_url(std::move(url)),
      m_md5(std::move(md5)),
      m_size(size),
      m_tempFilePath(std::move(tempFilePath)),
      m_onFinish(std::move(onFinish)),
      m_prevMd5Path(m_tempFilePath + "._md5") {
    if (m_md5.empty()) {
        throw engine::Error("A download needs its file's digest (md5)");
    }
}

CustomWebRequest::~CustomWebRequest() {
    Abort();
}

void CustomWebRequest::Send() {
    if (m_thread.joinable()) {
        throw engine::Error("The request has begun");
    }
    // A failure to prepare the partial file is carried to the thread, so it reaches the owner
    // through the callback like a failed transfer.
    std::optional<RequestError> refusal;
    try {
        KeepResumableData();
    } catch (const std::exception& error) {
        refusal = RequestError("Request error", ErrorType::RequestError, error.what());
    }
    m_thread = std::jthread([this, refusal](const std::stop_token& stop) {
        std::optional<RequestError> error = refusal ? refusal : Transfer(stop);
        if (!stop.stop_requested()) {
            Finish(std::move(error));
        }
    });
}

void CustomWebRequest::KeepResumableData() {
    File partial(m_tempFilePath, File::Mode::Update);
    // With a size of 1000, 400 bytes under the same md5 are kept and the transfer continues at
    // 400; 1200 bytes, or another md5, are cut to 0. The new md5 is written after the cut, so old
    // bytes are never labelled with it.
    if (Files::TryRead(m_prevMd5Path) != m_md5 || partial.Size() > m_size) {
        partial.Resize(0);
        Files::Write(m_prevMd5Path, m_md5);
    }
    m_currentSize = partial.Size();
}

std::optional<RequestError> CustomWebRequest::Transfer(const std::stop_token& stop) {
    // Equal sizes mean that no connection is opened. The content is still unchecked here.
    if (m_currentSize == m_size) {
        Debugger::Log("'{0}' has been downloaded", m_tempFilePath);
        return std::nullopt;
    }
    HttpOptions options{
        .url = m_url, .responseTimeout = GetResponseTimeOut / 1000.0, .readTimeout = ReadTimeOut / 1000.0};
    options.SetRange(m_currentSize, m_size);
    HttpStream stream(std::move(options));
    // Declared after the stream, so it is destroyed first and cannot reach a dead stream. It runs
    // on the thread that requests the stop, or at once if that has already happened.
    const std::stop_callback abort(stop, [&stream] { stream.Abort(); });
    const std::optional<RequestError> error = OpenResponse(stream);
    return error ? error : ReadBody(stream, stop);
}

std::optional<RequestError> CustomWebRequest::OpenResponse(HttpStream& stream) {
    try {
        // A server that ignores the range sends the file from its start: appended, it would spoil the partial file
        // for good, as every later attempt would resume that, so the file starts again.
        if (!stream.Open().ContinuesAt(m_currentSize)) {
            File(m_tempFilePath, File::Mode::Update).Resize(0);
            m_currentSize = 0;
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        return IsTimeout(error) ? RequestError("Get response timeout", ErrorType::GetResponseTimeout)
                                : RequestError("GetResponse Error:" + m_url, ErrorType::GetResponseError, error.what());
    }
}

std::optional<RequestError> CustomWebRequest::ReadBody(HttpStream& stream, const std::stop_token& stop) {
    // Read once, because another thread may change the setting between the check and the
    // allocation.
    const int bufferLength = BufferLength;
    if (bufferLength < 1) {
        return RequestError("Begin read error", ErrorType::DownloadFileError, "The read buffer has no room.");
    }
    try {
        File file(m_tempFilePath, File::Mode::Append);
        std::vector<char> buffer(bufferLength);
        while (const size_t count = stream.Read(buffer)) {
            file.Write({buffer.data(), count});
            // Counted after the write, so the progress does not run ahead of what the file was
            // given.
            m_currentSize += static_cast<int64_t>(count);
            if (SleepTime > 0) {
                Sleep(SleepTime / 1000.0, stop);
            }
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        return IsTimeout(error) ? RequestError("Read TimeOut", ErrorType::ReadTimeout)
                                : RequestError("End read error", ErrorType::DownloadFileError, error.what());
    }
}

void CustomWebRequest::Finish(std::optional<RequestError> error) {
    // A true result means that `Abort` came first: the error stays unset and the callback is
    // skipped.
    if (m_disposed.exchange(true)) {
        return;
    }
    m_error = std::move(error);
    // An exception that left the thread's function would end the process, so it stops here.
    try {
        if (m_onFinish) {
            m_onFinish(*this);
        }
    } catch (const std::exception& failure) {
        Debugger::LogError("OnFinish error:{0}", failure.what());
    }
    // Set after the callback, which can therefore take a true `IsDone` as a sign that the request
    // was aborted meanwhile.
    m_isDone = true;
}

// Returns without waiting for the thread; the join happens when `m_thread` is destroyed. Before
// `Send` there is no thread and the stop request has no effect.
void CustomWebRequest::Abort() {
    m_disposed = true;
    m_isDone = true;
    m_thread.request_stop();
}

void CustomWebRequest::DeleteFiles() const {
    try {
        Files::Remove(m_tempFilePath);
        Files::Remove(m_prevMd5Path);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

}  // namespace BraskClient
