#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/HttpOptions.h"
#include "engine/web/WebError.h"
#include "engine/web/WebForm.h"

namespace engine {

class Transfer;

/// A request that never blocks the main thread: `co_await request->Send()`, or ask `IsDone` each frame. It fetches
/// HTTP and HTTPS URLs, "file://" URLs and absolute paths. What it shows changes only at the start of a frame.
/// Once sent, it runs to its end even if nobody holds it, or until the client quits. Main thread only.
class WebRequest : public AsyncOperation {
    BRASK_CLASS(WebRequest, AsyncOperation)

public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    explicit WebRequest(HttpOptions options);
    ~WebRequest() override;

    /// Hands all running requests what has come for them. The frame loop calls it.
    static void UpdateAll();
    static int RunningCount();
    /// Ends every running request as `Abort` does, and waits for their threads. It runs as the client quits. A request
    /// sent after it is stopped when the process ends, and tells nobody then, as the game may be gone by that time.
    static void AbortAll();

    // These throw once the request is sent.
    void SetRequestHeader(std::string name, std::string value);
    /// For the whole transfer, in seconds of wall time; 0 means none.
    void SetTimeout(double seconds);
    /// Fails the request, with a time-out, once nothing has come for this long while it waits for the response or for
    /// more of the body, in seconds of wall time; 0 means never. A slow transfer that keeps moving is not cut.
    void SetStallTimeout(double seconds);
    /// The body goes to this file, whatever the status, instead of into memory.
    void SetDownloadFile(std::string path);
    /// The body goes to the handler instead of into memory. The request lets go of it when it is done.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);

    /// Returns this request.
    std::shared_ptr<WebRequest> Send();
    /// Ends a request that is not done, at once, with a network error. Its file is closed when this returns.
    void Abort();

    const std::string& GetUrl() const { return m_options.url; }
    double Timeout() const { return m_options.totalTimeout; }
    double StallTimeout() const { return m_options.readTimeout; }
    const HttpResponse& Response() const { return m_response; }
    int ResponseCode() const { return m_response.status; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    int64_t DownloadedBytes() const { return m_downloadedBytes; }
    /// 1 once it is done, however it ended.
    float DownloadProgress() const { return Progress(); }

    /// The status is 400 or more. This shows as soon as the response begins.
    bool IsHttpError() const { return m_response.IsError(); }
    /// The body did not come whole: no connection, a missing file, a time-out, an abort, a failure to store it.
    bool IsNetworkError() const { return !m_failure.empty(); }
    bool HasError() const { return IsHttpError() || IsNetworkError(); }
    /// Empty without an error.
    std::string ErrorText() const;

    /// The body, once the request is done.
    const std::string& Data() const { return m_data; }
    std::string TakeData() { return std::move(m_data); }
    /// The body as UTF-8, without a byte order mark.
    std::string GetText() const;

protected:
    float PendingProgress() const override;

private:
    static std::vector<std::shared_ptr<WebRequest>>& Running();
    static void StopAtExit();

    void RequireUnsent() const;
    void Update();
    void Deliver(std::string_view bytes);
    void Finish(std::string failure);

    HttpOptions m_options;
    std::string m_downloadFile;
    std::shared_ptr<DownloadHandler> m_handler;
    std::unique_ptr<Transfer> m_transfer;

    HttpResponse m_response;
    int64_t m_downloadedBytes = 0;
    std::string m_data;
    std::string m_failure;
};

}  // namespace engine
