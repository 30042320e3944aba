/*
 * Runs one download attempt on a worker thread: it opens the stream, copies the body block by
 * block into the file, and reports how it went. Whatever stops the attempt, be it success, an
 * error, a time-out or destruction, goes through DisposeSelf, whose exchange of the dispose flag
 * lets just the first caller win. A time-out may come from another thread while the worker reads,
 * so m_mutex is free during the blocking read and held while bytes are counted and written.
 */
#include "update/files/RequestState.h"

#include <chrono>
#include <limits>
#include <vector>

#include "core/Debugger.h"
#include "engine/base/File.h"
#include "engine/base/MainThread.h"
#include "engine/web/HttpStream.h"
#include "update/files/DownloadPhase.h"
#include "update/flow/Reports.h"
#include "update/ranged/DownloadUtil.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;
using namespace BraskClient;
using enum ExceptionType;

namespace {

// How long ReceiveBody waits, after a read that brought nothing while bytes are still due, before
// it gives up with ReadStreamTimeOut.
constexpr std::chrono::milliseconds kLongestSilence{5000};
/// The engine does not limit the connections to one server.
constexpr int kConnectionLimit = std::numeric_limits<int>::max();

}  // namespace

RequestState::RequestState(std::string path, std::string url, int preSize, int totleSize, std::string data)
    : UpdateRequest(std::move(path), std::move(url), preSize, totleSize, std::move(data), netSpeed) {}

RequestState::~RequestState() {
    AbortThread();
}

void RequestState::BeginRequest(ProgressHandler cb, FinishHandler cb_finish) {
    OnProcess = std::move(cb);
    OnFinish = std::move(cb_finish);
    try {
        m_request = std::make_unique<HttpStream>(Options());
        // Set before the thread starts: Run clears it as its last act, and setting it later could
        // overwrite that and leave IsSpent false for good.
        m_isWorking = true;
        m_mThread = std::thread(&RequestState::Run, this);
    } catch (const std::exception& error) {
        m_isWorking = false;
        Debugger::LogError(Concat(error.what(), " Url = ", m_httpUrl));
        // No thread runs here, so the finish handler is called on the caller's thread, before
        // BeginRequest returns.
        End(GetResponseException);
    }
}

HttpOptions RequestState::Options() const {
    HttpOptions options;
    if (UsingDWPMethod) {
        ZelvaneGT::HttpDownload::SetTimeout(m_nTimeOut);
        Debugger::Log("UsingDWPMethod:{0},{1},{2}", m_nTimeOut, DownloadPhase::MIN_DOWNLOAD_COUNT, kConnectionLimit);
        options = ZelvaneGT::DownloadUtil::CreateWebRequest(m_httpUrl);
    } else {
        options.url = m_httpUrl;
        options.keepAlive = false;
        options.responseTimeout = m_nTimeOut / 1000.0;
    }
    // The factory lets a read wait ten hours: a server that falls silent within the body fails the attempt sooner.
    options.readTimeout = StallSeconds();
    return options;
}

void RequestState::Run() {
    if (AwaitResponse()) {
        RunThreadDownLoad();
    }
    m_isWorking = false;
}

// Each failure ends the request in here, so Run has nothing left to report when this is false.
bool RequestState::AwaitResponse() {
    try {
        m_request->Open();
        m_hasResponse = true;
    } catch (const WebError& error) {
        if (error.GetKind() == WebError::Kind::Timeout) {
            RequestTimeoutCallback(true);
        } else if (error.GetKind() == WebError::Kind::Http) {
            const HttpResponse& response = m_request->Response();
            FailResponse(Concat("HttpDownload has Response:", response.status, " ", response.statusText), error);
        } else {
            FailResponse(Concat("HttpDownload not has Response:", error.what()), error);
        }
    } catch (const std::exception& error) {
        FailResponse(Concat("HttpDownload ", error.what(), " ExceptionType: Error"), error);
    }
    return m_hasResponse;
}

void RequestState::FailResponse(std::string_view logText, const std::exception& error) {
    // Aborting the stream can make Open throw too; an attempt that has already ended must not log
    // or record that as a failure.
    if (IsDispose()) {
        return;
    }
    Debugger::LogError(logText);
    End(GetResponseException);
    MainThread::Post([message = std::string(error.what())] { RecordError(message); });
}

void RequestState::RunThreadDownLoad() {
    BeginTransfer();
    ExceptionType kind = None;
    try {
        kind = ReceiveBody();
        if (Debug) {
            Debugger::Log(Concat("RunThreadDownLoad comp filePath:", m_filePath, " m_isComplete:", kind == None));
        }
    } catch (const WebError& error) {
        kind = DownloadWebException;
        Debugger::LogError(Concat("RunThreadDownLoad WebException ", error.what(), " ExceptionType: WebError"));
    } catch (const std::exception& error) {
        kind = DownloadException;
        Debugger::LogError(Concat("RunThreadDownLoad ", error.what(), " ExceptionType: Error"));
    }
    End(kind);
}

ExceptionType RequestState::ReceiveBody() {
    std::unique_lock lock(m_mutex);
    // The request may have ended since the response came, and opening the file now could disturb
    // that of a retry.
    if (IsDispose()) {
        return NotSuccess;
    }
    File file(m_filePath, File::Mode::Write);
    std::vector<char> buffer(kBlockSize);
    // An expected size of 0 skips the loop, and the attempt succeeds with nothing read.
    while (LacksBytes()) {
        if (Debug) {
            Debugger::Log("RunThreadDownLoad" + Position());
        }
        // Read may block for long, and DisposeSelf needs the mutex to abort it.
        lock.unlock();
        const size_t count = m_request->Read(buffer);
        lock.lock();

        if (count == 0 && !m_ended.wait_for(lock, kLongestSilence, [this] { return IsDispose(); })) {
            Debugger::LogError("RunThreadDownLoad ReadStreamTimeOut" + Position());
            return ReadStreamTimeOut;
        }
        if (IsDispose()) {
            Debugger::LogError("RunThreadDownLoad m_bDisppose" + Position());
            return NotSuccess;
        }
        // The count is above 0 here. The progress handler runs under the lock, so it must not end
        // this request: DisposeSelf would lock the same mutex again.
        CountBytes(static_cast<int64_t>(count));
        file.Write({buffer.data(), count});
    }
    return None;
}

void RequestState::RequestTimeoutCallback(bool timedOut) {
    if (timedOut) {
        End(RequestTimeOut);
    }
}

void RequestState::AbortThread() {
    // Abort first, or the join would last until the download ends by itself. A thread cannot join
    // itself, so a handler running on the worker must not call this or destroy the request.
    DisposeSelf();
    if (m_mThread.joinable()) {
        m_mThread.join();
    }
}

bool RequestState::DisposeSelf() {
    const std::lock_guard lock(m_mutex);
    if (m_request) {
        m_request->Abort();
    }
    m_ended.notify_all();
    return !m_bDisppose.exchange(true);
}

void RequestState::End(ExceptionType kind) {
    // The mutex is free again when the handler runs. If the main thread times out just as the
    // worker finishes, one of the two gets true and reports, and the other stays silent.
    if (DisposeSelf()) {
        m_isComplete = kind == None;
        OnFinish(m_keyName, m_httpUrl, m_isComplete, kind);
    }
}
