#include "net/http/HttpFileDownLoader.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/File.h"
#include "engine/web/WebRequest.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr size_t kBytesPerFrame = 128;
/// A resumed file's last bytes are asked for again and compared, so that a file the server has changed since is not
/// completed with its new end.
constexpr int64_t kCheckedBytes = 256;
constexpr int kWholeContent = 200;
constexpr int kPartialContent = 206;

/// Holds what has arrived and is not written yet. It refuses more than the remote file's size.
class Backlog : public DownloadHandler {
public:
    explicit Backlog(int64_t limit) : m_limit(limit) {}

    bool ReceiveData(std::string_view block) override {
        if (std::ssize(m_bytes) + std::ssize(block) > m_limit) {
            return false;
        }
        m_bytes += block;
        return true;
    }

    bool IsEmpty() const { return m_taken == m_bytes.size(); }
    size_t Pending() const { return m_bytes.size() - m_taken; }

    std::string_view Take(size_t most) {
        const std::string_view piece = std::string_view(m_bytes).substr(m_taken, most);
        m_taken += piece.size();
        return piece;
    }

private:
    int64_t m_limit;
    std::string m_bytes;
    size_t m_taken = 0;
};

/// Completes a file that is shorter than the remote one, or starts it over when its end is not the remote file's.
class Remainder {
public:
    Remainder(std::string url, File file, int64_t remoteSize)
        : m_url(std::move(url)), m_file(std::move(file)), m_remoteSize(remoteSize) {}

    ~Remainder() { Abandon(); }

    Routine Fetch() {
        co_await Request();
        if (ContinuesFile()) {
            co_await CompareCheckedBytes();
        }
        if (!ContinuesFile() || !m_endMatches) {
            co_await StartOver();
        }
        m_file.Seek(m_file.Size());
        while (!m_request->IsDone() || !m_backlog->IsEmpty()) {
            m_file.Write(m_backlog->Take(kBytesPerFrame));
            co_await NextFrame();
        }
        CheckRequest();
        if (m_file.Size() != m_remoteSize) {
            throw Error("The file has {} bytes instead of {}.", m_file.Size(), m_remoteSize);
        }
    }

private:
    /// Asks for all that the file lacks, and waits for the response to begin.
    Routine Request() {
        Abandon();
        HttpOptions options = {.url = m_url};
        m_checked = std::min(m_file.Size(), kCheckedBytes);
        options.SetRange(m_file.Size() - m_checked);
        m_backlog = std::make_shared<Backlog>(m_remoteSize);
        m_request = std::make_shared<WebRequest>(std::move(options));
        m_request->SetDownloadHandler(m_backlog);
        m_request->Send();
        while (!m_request->IsDone() && m_request->ResponseCode() == 0) {
            co_await NextFrame();
        }
        if (!BringsWholeFile() && m_request->ResponseCode() != kPartialContent) {
            CheckRequest();
            throw Error("The server answered with status {}.", m_request->ResponseCode());
        }
    }

    Routine CompareCheckedBytes() {
        while (!m_request->IsDone() && std::cmp_less(m_backlog->Pending(), m_checked)) {
            co_await NextFrame();
        }
        // A transfer cut before the compared bytes came says nothing of the file's end: it fails, and the file is
        // kept for the next try to resume.
        if (std::cmp_less(m_backlog->Pending(), m_checked)) {
            CheckRequest();
        }
        const std::string_view sent = m_backlog->Take(m_checked);
        m_endMatches = sent == m_file.ReadAt(m_file.Size() - m_checked, m_checked);
        if (!m_endMatches) {
            Debugger::Log("The file's end is not the server's, so it is fetched again: " + m_url);
        }
    }

    Routine StartOver() {
        m_file.Resize(0);
        if (!BringsWholeFile()) {
            co_await Request();
        }
        if (!BringsWholeFile() && !ContinuesFile()) {
            throw Error("The server sent another range than the one asked for.");
        }
    }

    bool BringsWholeFile() const { return m_request->ResponseCode() == kWholeContent; }

    bool ContinuesFile() const {
        const std::string range = m_request->GetResponseHeader("Content-Range").value_or("");
        return !BringsWholeFile() && range.starts_with(Concat("bytes ", m_file.Size() - m_checked, "-")) &&
               (range.ends_with(Concat("/", m_remoteSize)) || range.ends_with("/*"));
    }

    void CheckRequest() const {
        if (m_request->HasError()) {
            throw Error(m_request->ErrorText());
        }
    }

    void Abandon() {
        if (m_request) {
            m_request->Abort();
        }
    }

    std::string m_url;
    File m_file;
    int64_t m_remoteSize;
    int64_t m_checked = 0;  ///< How many of the file's last bytes the request sends again.
    bool m_endMatches = true;
    std::shared_ptr<Backlog> m_backlog;
    std::shared_ptr<WebRequest> m_request;
};

int64_t RemoteSize(const WebRequest& head) {
    if (head.HasError()) {
        throw Error(head.ErrorText());
    }
    const auto size = Text::TryParse<int64_t>(head.GetResponseHeader("Content-Length").value_or(""));
    if (!size || *size < 0) {
        throw Error("The server did not give the file's length.");
    }
    return *size;
}

Routine Download(std::string url, std::string name) {
    const std::string path = Define::InUserData(name);
    const std::shared_ptr<WebRequest> head = WebRequest::Head(url)->Send();
    co_await head;
    const int64_t remoteSize = RemoteSize(*head);

    File file(path, File::Mode::Update);
    if (file.Size() == remoteSize) {
        Debugger::Log("dont need download " + name);
        co_return;
    }
    if (file.Size() > remoteSize) {
        Debugger::Log(Format("{0} is longer than the server's file, so it is fetched again", name));
        file.Resize(0);
    }
    Remainder remainder(url, std::move(file), remoteSize);
    co_await remainder.Fetch();
}

}  // namespace

Routine HttpFileDownLoader::DownLoadFile(std::string url, std::string downloadFilename, LuaFunction callback) {
    const auto keptAlive = shared_from_this();
    bool succeeded = true;
    try {
        co_await Download(url, downloadFilename);
    } catch (const std::exception& error) {
        Log::Error(Format(" DownloadFile {0} error {1}", url, error.what()));
        succeeded = false;
    }
    (succeeded ? OnTaskCompletedEvent : OnTaskFailEvent)(downloadFilename);
    callback.Call(succeeded);
}

}  // namespace BraskClient
