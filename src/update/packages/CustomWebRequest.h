#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "update/packages/RequestError.h"

namespace engine {
class HttpStream;
}

namespace BraskClient {

/// Downloads one file of known size into a temporary path, on a thread of its own. The md5 only decides whether what an
/// earlier request left there may be resumed: the owner checks the result. Destroying it aborts it, and waits.
class CustomWebRequest {
public:
    /// Runs once on the request's thread, unless it was aborted. It must not destroy the request.
    using OnFinish = std::function<void(const CustomWebRequest&)>;

    static inline std::atomic<int> BufferLength = 65536;
    /// Milliseconds to pause after each read.
    static inline std::atomic<int> SleepTime = 0;
    static constexpr int GetResponseTimeOut = 5000;
    static constexpr int ReadTimeOut = 5000;

    /// Throws for an empty md5.
    CustomWebRequest(std::string url, std::string md5, int size, std::string tempFilePath, OnFinish onFinish);
    ~CustomWebRequest();
    CustomWebRequest(const CustomWebRequest&) = delete;
    CustomWebRequest& operator=(const CustomWebRequest&) = delete;

    /// Throws the second time.
    void Send();
    void Abort();
    /// For the owner, once it has taken or refused the file. A failure is logged.
    void DeleteFiles() const;

    const std::string& URL() const { return m_url; }
    const std::string& MD5() const { return m_md5; }
    int Size() const { return m_size; }
    const std::string& FilePath() const { return m_tempFilePath; }
    const std::string& MD5Path() const { return m_prevMd5Path; }
    int64_t CurrentSize() const { return m_currentSize; }
    /// Ask in the callback, or after it.
    const std::optional<RequestError>& Error() const { return m_error; }
    /// After the callback, or after `Abort`.
    bool IsDone() const { return m_isDone; }

private:
    void KeepResumableData();
    std::optional<RequestError> Transfer(const std::stop_token& stop);
    std::optional<RequestError> OpenResponse(engine::HttpStream& stream);
    std::optional<RequestError> ReadBody(engine::HttpStream& stream, const std::stop_token& stop);
    void Finish(std::optional<RequestError> error);

    const std::string m_url;
    const std::string m_md5;
    std::atomic<int64_t> m_currentSize = 0;
    const int m_size;
    const std::string m_tempFilePath;
    const OnFinish m_onFinish;
    const std::string m_prevMd5Path;  ///< Remembers which file the partial data belongs to.
    std::optional<RequestError> m_error;
    std::atomic<bool> m_isDone = false;
    std::atomic<bool> m_disposed = false;  ///< Taken by whichever of the end and `Abort` comes first.
    std::jthread m_thread;                 ///< Last, so that it is joined before the rest goes.
};

}  // namespace BraskClient
