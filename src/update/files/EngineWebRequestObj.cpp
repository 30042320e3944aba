/*
 * Downloads one file through the engine's web request, in one of two ways chosen by the number of
 * earlier failures. `BeginToLoad` has the engine write straight to the file; `BeginToLoad2`
 * pauses, takes the whole body into memory and writes it out in blocks. Both leave their result in
 * `m_isComplete` and `m_eException` and end in `ToFinishSate`, which passes it to the finish
 * handler. The owner may call that method too, to cut a request short, or `AbortThread` to end it
 * silently.
 */
#include "update/files/EngineWebRequestObj.h"

#include <algorithm>

#include "engine/base/File.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"

using namespace engine;
using namespace BraskClient;
using enum ExceptionType;

namespace {

constexpr int kAttemptsStraightToFile = 5;
constexpr int kTimeoutPerFailure = 10;
constexpr double kPauseBeforeLateAttempts = 0.5;

bool NeedDebug() {
    const auto manager = UpdateManager::Instance();
    return manager && manager->NeedDebug;
}

}  // namespace

EngineWebRequestObj::EngineWebRequestObj(std::string path, std::string url, int preSize, int totleSize,
                                         std::string data, int tryCount)
    : UpdateRequest(std::move(path), std::move(url), preSize, totleSize, std::move(data), netSpeed),
      m_tryCount(tryCount) {}

void EngineWebRequestObj::BeginRequest(ProgressHandler cb, FinishHandler cb_finish) {
    // The handlers are stored before the routine starts, as it may need them as soon as it runs.
    OnProcess = std::move(cb);
    OnFinish = std::move(cb_finish);
    currentRoutine = StartDetachedRoutine(m_tryCount < kAttemptsStraightToFile ? BeginToLoad() : BeginToLoad2());
}

int EngineWebRequestObj::Timeout() const {
    // A first attempt gets 0, three failures give 30, and from five on it stays at 50.
    return kTimeoutPerFailure * std::min(m_tryCount, kAttemptsStraightToFile);
}

bool EngineWebRequestObj::HasResponse() const {
    return m_request && m_request->ResponseCode() != 0;
}

std::shared_ptr<WebRequest> EngineWebRequestObj::NewRequest() {
    m_request = WebRequest::Get(m_httpUrl);
    m_request->SetTimeout(Timeout());
    m_request->SetStallTimeout(StallSeconds());
    return m_request;
}

Routine EngineWebRequestObj::BeginToLoad() {
    // Keeps the object alive through the waits, and for the log line after the finish handler has
    // run.
    const auto self = shared_from_this();
    const auto request = NewRequest();
    request->SetDownloadFile(m_filePath);
    request->Send();
    BeginTransfer();
    // Assumed until the transfer succeeds, so that a request cut short from outside reports this
    // reason.
    m_eException = isDownLoadException;

    // `CountBytes` takes increments, so the previous total is subtracted: totals of 300 and then
    // 700 are counted as 300 and 400.
    for (int64_t counted = 0; !request->IsDone() && !request->HasError(); counted = request->DownloadedBytes()) {
        co_await NextFrame();
        CountBytes(request->DownloadedBytes() - counted);
    }
    // An error status fails the attempt even when its body has come whole, as that body is the server's page.
    if (request->HasError()) {
        FailWith(*request);
    } else {
        m_isComplete = true;
        m_eException = None;
    }
    ToFinishSate(false);
    LogEnd("RunLocalDownLoad");
}

Routine EngineWebRequestObj::BeginToLoad2() {
    const auto self = shared_from_this();
    // The request is made after the pause, which therefore does not use up its time limit.
    co_await RealSeconds(kPauseBeforeLateAttempts);
    const auto request = NewRequest();
    co_await request->Send();
    if (request->HasError()) {
        FailWith(*request);
    } else {
        RunLocalDownLoad(request->Data());
    }
    ToFinishSate(false);
    LogEnd("RunLocalDownLoad2");
}

void EngineWebRequestObj::RunLocalDownLoad(std::string_view body) {
    BeginTransfer();
    try {
        File file(m_filePath, File::Mode::Write);
        while (LacksBytes() && !body.empty()) {
            if (NeedDebug()) {
                Debugger::Log("RunLocalDownLoad" + Position());
            }
            const std::string_view block = body.substr(0, kBlockSize);
            body.remove_prefix(block.size());
            CountBytes(std::ssize(block));
            file.Write(block);
        }
    } catch (const Error& error) {
        m_eException = GetResponseException;
        if (NeedDebug()) {
            Debugger::LogError(Concat("webRequest.isDoneBack==", error.what(), " Url = ", m_httpUrl));
        }
        // Leaves before completeness is judged. Bytes are counted ahead of being written, so a
        // failed last write could otherwise pass for a whole file.
        return;
    }
    m_isComplete = !LacksBytes();
    // A body in memory does not grow, so a short one fails at once instead of holding up the frame for a stall.
    if (!m_isComplete) {
        m_eException = ReadStreamTimeOut;
        Debugger::LogError("RunLocalDownLoad ReadStreamTimeOut" + Position());
    }
}

void EngineWebRequestObj::FailWith(const WebRequest& request) {
    m_eException = request.IsNetworkError() ? isNetworkError : isHttpError;
    Debugger::LogError("webRequest.error" + request.ErrorText());
}

void EngineWebRequestObj::LogEnd(std::string_view step) const {
    if (NeedDebug()) {
        Debugger::Log(Concat(step, " comp filePath:", m_filePath, " m_isComplete:", IsComplete()));
    }
}

void EngineWebRequestObj::ToFinishSate(bool checkState) {
    // A second call after the end does nothing, so a late timeout brings no second report.
    if (IsDispose() || (checkState && IsComplete())) {
        return;
    }
    // The handler may drop the last reference.
    const auto self = shared_from_this();
    // The transfer is stopped before the handler hears of it, so that the handler can work on the
    // file. The mark comes last, as `DownloadPhase` looks up a failed request among those not yet
    // disposed.
    DisposeSelf();
    OnFinish(m_keyName, m_httpUrl, m_isComplete, m_eException);
    MarkDispose();
}

void EngineWebRequestObj::AbortThread() {
    // Marked first, so that any later `ToFinishSate` returns without reporting.
    MarkDispose();
    DisposeSelf();
}

void EngineWebRequestObj::DisposeSelf() {
    // The member is emptied before the abort, so a repeated call finds no request left to end.
    if (const auto request = std::exchange(m_request, nullptr)) {
        request->Abort();
    }
    std::exchange(currentRoutine, {}).Stop();
}
