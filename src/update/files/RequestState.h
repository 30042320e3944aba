#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "update/files/UpdateRequest.h"

namespace engine {
class HttpStream;
struct HttpOptions;
}  // namespace engine

/// A download on a thread of its own, from which it also calls the handlers. Its owner is the main thread.
/// Destroying it ends it without a report.
class RequestState : public UpdateRequest {
public:
    /// The slowest speed that later requests put up with, in bytes a second.
    static inline float netSpeed = 100;
    /// Connect as the ranged downloader does.
    static inline bool UsingDWPMethod = true;
    /// Log every read.
    static inline std::atomic<bool> Debug = true;

    RequestState(std::string path, std::string url, int preSize, int totleSize, std::string data);
    ~RequestState();

    void BeginRequest(ProgressHandler cb, FinishHandler cb_finish);
    bool HasResponse() const { return m_hasResponse; }
    /// It has ended and has no more work, so destroying it does not wait.
    bool IsSpent() const { return IsDispose() && !m_isWorking; }

    /// These two end it as failed.
    void RequestTimeoutCallback(bool timedOut);
    void ResponeTimeoutCallback() { End(BraskClient::ExceptionType::ResponseTimeOut); }
    /// Ends it without a report, and waits for its thread.
    void AbortThread();

    /// Milliseconds to wait for the response.
    int m_nTimeOut = 5000;

private:
    engine::HttpOptions Options() const;
    void Run();
    bool AwaitResponse();
    void FailResponse(std::string_view logText, const std::exception& error);
    void RunThreadDownLoad();
    BraskClient::ExceptionType ReceiveBody();
    /// Stops the transfer. False when it had ended before.
    bool DisposeSelf();
    void End(BraskClient::ExceptionType kind);

    std::unique_ptr<engine::HttpStream> m_request;
    std::atomic<bool> m_hasResponse = false;
    std::atomic<bool> m_isWorking = false;
    /// Orders the end against writing and counting, so that a retry never meets this attempt's bytes.
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::thread m_mThread;
};
