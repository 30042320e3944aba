#pragma once

#include "engine/base/TcpSocket.h"
#include "engine/scene/Behaviour.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace RemoteFile {

/// What a connection asks for.
enum class RemoteType : int32_t { SendLuaFile = 0, PullClientCurLog = -1, PullClientLastLog = -2 };

/// One pushed file, under way or complete.
struct FileRecvInfo {
    BRASK_RECORD(FileRecvInfo)

    FileRecvInfo() = default;
    FileRecvInfo(std::string path, std::string content) : m_path(std::move(path)), m_content(std::move(content)) {}

    bool IsNew() const { return m_path.empty() && !m_content; }
    void Reset() {
        m_path.clear();
        m_content.reset();
    }

    std::string m_path;
    std::optional<std::string> m_content;
};

/// A developer server on TCP: a desktop tool pushes Lua scripts, bundles and loose files into the client's folders,
/// after which Lua's "fileHotUpdateCall" picks them up, or pulls the current or the last run's log. It stays off until
/// start-up sets `CanInit`. It listens on the loopback address unless the setting "devtools.filePushAddress" names
/// another (a desktop tool reaches a phone through a port forward), on "devtools.filePushPort" (59880). Accepting and
/// receiving run on threads of their own; files are written, logs sent and Lua called in `Update`.
class RemoteFileController : public engine::Behaviour {
    BRASK_CLASS(RemoteFileController, engine::Behaviour)

public:
    class RemoteClient;
    /// What the receiving threads hand to the main thread. It outlives the component for threads still ending.
    struct DisposeQueue {
        std::mutex mutex;
        std::deque<std::shared_ptr<RemoteClient>> clients;
    };

    /// One accepted connection, with the thread that receives its request.
    class RemoteClient : public std::enable_shared_from_this<RemoteClient> {
    public:
        RemoteClient(std::unique_ptr<engine::TcpSocket> socket, std::shared_ptr<DisposeQueue> controller);
        ~RemoteClient();

        /// Starts the receiving thread.
        void Start();
        /// Closes the socket and waits for the thread. A second call does nothing.
        void Dispose();

        RemoteType m_remoteType = RemoteType::SendLuaFile;
        std::mutex fileQueueMutex;
        std::deque<FileRecvInfo> fileQueue;
        std::unique_ptr<engine::TcpSocket> m_clientSocket;

    private:
        void ReceiveData();
        /// False when the peer closed first, or the request broke a bound.
        bool ReceiveFiles();
        void Finish();

        std::shared_ptr<DisposeQueue> e_remoteCtrl;
        std::thread m_clientThread;
        std::atomic<bool> m_isDisposed = false;
    };

    static inline bool CanListen = true;
    static inline bool CanInit = false;

    /// Opens the listening socket, once a game manager with a version type exists.
    void Initialize();
    /// The port listened on; 0 before.
    int ListeningPort() const;
    /// Read back from the socket; empty before.
    std::string ListeningAddress() const;

    void DisposeClientQueue();
    void CreateAllFile(RemoteClient& client);
    /// Refuses a path that would leave its folder. Replaces a file of that name whole.
    static void CreateFile(const std::string& path, const std::string& content);
    static bool SendLogFile(RemoteClient& client, bool isLastLog);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void AcceptCallback();

    std::unique_ptr<engine::TcpListener> m_listenSocket;
    std::thread m_acceptThread;
    std::mutex m_dictMutex;
    std::map<std::string, std::shared_ptr<RemoteClient>> dictRemoteClient;
    std::shared_ptr<DisposeQueue> q_disposeClient = std::make_shared<DisposeQueue>();
    bool m_initialized = false;
    bool m_isError = false;
};

}  // namespace RemoteFile
