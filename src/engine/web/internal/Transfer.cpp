#include "engine/web/internal/Transfer.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "engine/web/Url.h"

namespace engine {
namespace {

constexpr size_t kMostBytesWaiting = 4 << 20;
/// A server may announce any length.
constexpr int64_t kMostBytesReserved = 64 << 20;
/// A local file up to this size is read where it is asked for: starting and ending a thread for it costs more than
/// the read, and a file this small cannot hold up the caller.
constexpr int64_t kMostBytesReadAtOnce = 64 << 10;

bool IsSmallFile(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMostBytesReadAtOnce;
}

}  // namespace

Transfer::Transfer(HttpOptions options, Sink sink, std::string filePath)
    : m_localPath(Url::ToLocalPath(options.url)),
      m_wantsBody(options.method != "HEAD"),
      m_sink(sink),
      m_filePath(std::move(filePath)) {
    if (!m_localPath) {
        m_stream.emplace(std::move(options));
    }
    if (m_localPath && IsSmallFile(*m_localPath)) {
        Run();
        return;
    }
    m_thread = std::thread(&Transfer::Run, this);
}

Transfer::~Transfer() {
    {
        const std::lock_guard lock(m_mutex);
        m_aborted = true;
    }
    m_hasRoom.notify_one();
    if (m_stream) {
        m_stream->Abort();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

Transfer::News Transfer::TakeNews() {
    const std::lock_guard lock(m_mutex);
    m_hasRoom.notify_one();
    return std::exchange(m_news, {.totalBytes = m_news.totalBytes});
}

void Transfer::Run() {
    std::string failure;
    try {
        if (m_localPath) {
            FetchLocalFile(*m_localPath);
        } else {
            Receive(m_stream->OpenAnyStatus(), [this](std::span<char> buffer) { return m_stream->Read(buffer); });
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const std::lock_guard lock(m_mutex);
    if (m_sink == Sink::Memory) {
        m_news.bytes = std::move(m_body);
    }
    m_news.failure = std::move(failure);
    m_news.isOver = true;
}

void Transfer::FetchLocalFile(const std::string& path) {
    // Opening a pipe or a device could block for ever.
    if (!Files::IsFile(path)) {
        throw Error("There is no file {}", path);
    }
    File file(path, File::Mode::Read);
    const int64_t size = file.Size();
    Receive({200, "OK", {{"Content-Length", std::to_string(size)}}, size},
            [&](std::span<char> buffer) { return m_wantsBody ? file.Read(buffer) : 0; });
}

void Transfer::Receive(const HttpResponse& response, const Reader& read) {
    {
        const std::lock_guard lock(m_mutex);
        m_news.response = response;
    }
    std::optional<File> file;
    if (m_sink == Sink::File) {
        file.emplace(m_filePath, File::Mode::Write);
    } else if (m_sink == Sink::Memory && m_wantsBody) {
        m_body.reserve(std::clamp<int64_t>(response.contentLength, 0, kMostBytesReserved));
    }
    char buffer[128 * 1024];
    while (const size_t count = read(buffer)) {
        const std::string_view block(buffer, count);
        if (file) {
            file->Write(block);
        } else if (m_sink == Sink::Memory) {
            m_body += block;
        }
        Report(block);
    }
}

void Transfer::Report(std::string_view block) {
    std::unique_lock lock(m_mutex);
    m_hasRoom.wait(lock, [this] { return m_aborted || m_news.bytes.size() < kMostBytesWaiting; });
    if (m_aborted) {
        throw WebError::Aborted();
    }
    m_news.totalBytes += std::ssize(block);
    if (m_sink == Sink::Blocks) {
        m_news.bytes += block;
    }
}

}  // namespace engine
