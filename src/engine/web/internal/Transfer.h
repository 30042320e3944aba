#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/web/HttpStream.h"

namespace engine {

/// The thread behind a `WebRequest`. Each has its own, so that a silent server holds up no other request; a small local
/// file is read at once, without one, and its news waits for the next look like any other.
class Transfer {
public:
    enum class Sink { Memory, File, Blocks };

    /// What has happened since the last look.
    struct News {
        std::optional<HttpResponse> response;
        int64_t totalBytes = 0;
        std::string bytes;  ///< For `Blocks` as they come; for `Memory` all at the end.
        bool isOver = false;
        std::string failure;
    };

    Transfer(HttpOptions options, Sink sink, std::string filePath);
    /// Aborts the transfer, and waits for its thread.
    ~Transfer();

    News TakeNews();

private:
    using Reader = std::function<size_t(std::span<char>)>;

    void Run();
    void FetchLocalFile(const std::string& path);
    void Receive(const HttpResponse& response, const Reader& read);
    void Report(std::string_view block);

    const std::optional<std::string> m_localPath;
    const bool m_wantsBody;
    const Sink m_sink;
    const std::string m_filePath;
    std::optional<HttpStream> m_stream;
    std::string m_body;

    std::mutex m_mutex;
    std::condition_variable m_hasRoom;
    News m_news;
    bool m_aborted = false;
    std::thread m_thread;
};

}  // namespace engine
