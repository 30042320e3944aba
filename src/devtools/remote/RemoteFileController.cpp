#include "devtools/remote/RemoteFileController.h"

#include "assets/AssetBundleFileManager.h"
#include "core/GameState.h"
#include "core/log/WriterLog.h"
#include "engine/base/ByteOrder.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/TcpSocket.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "lua/LuaScriptMgr.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

namespace RemoteFile {

using namespace engine;

namespace {

constexpr int kDefaultPort = 59880;
constexpr int kBacklog = 10;
/// Content is received, and logs are sent, in pieces of at most this many bytes.
constexpr size_t kPieceSize = 4096;
/// Beyond this a length from the peer breaks the connection. The setting "devtools.filePushMaxBytes" changes it.
constexpr int kDefaultMaxBytes = 256 << 20;
/// A log reply to a peer that takes nothing fails after this long, so that the frame goes on.
constexpr int kWriteTimeoutSeconds = 5;

/// Thrown where the peer broke a bound: the connection ends as if the peer had closed it.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int MaxBytes() {
    return Settings::GetInt("devtools.filePushMaxBytes", kDefaultMaxBytes);
}

/// Nothing when the stream ended first.
std::optional<int32_t> ReadInt(TcpSocket& socket) {
    std::array<char, 4> bytes{};
    if (!socket.ReadExactly(bytes)) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    }
    return static_cast<int32_t>(value);
}

/// Nothing when the stream ended first.
std::optional<int32_t> ReadLength(TcpSocket& socket, std::string_view what) {
    const std::optional<int32_t> length = ReadInt(socket);
    if (length && (*length < 0 || *length > MaxBytes())) {
        throw Refused(
            fmt::format("RemoteFileController: a {} length of {} lies outside 0 to {}", what, *length, MaxBytes()));
    }
    return length;
}

void AppendInt(std::string& frame, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        frame.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
}

void CallLua() {
    BraskClient::LuaScriptMgr* const lua = BraskClient::LuaScriptMgr::Instance();
    if (!lua) {
        return;
    }
    if (const LuaFunction function = lua->GetFunction("fileHotUpdateCall")) {
        function.Call();
    }
}

}  // namespace

RemoteFileController::RemoteClient::RemoteClient(std::unique_ptr<TcpSocket> socket,
                                                 std::shared_ptr<DisposeQueue> controller)
    : m_clientSocket(std::move(socket)), e_remoteCtrl(std::move(controller)) {}

RemoteFileController::RemoteClient::~RemoteClient() {
    Dispose();
}

void RemoteFileController::RemoteClient::Start() {
    m_clientThread = std::thread([this] { ReceiveData(); });
}

void RemoteFileController::RemoteClient::Dispose() {
    if (m_isDisposed.exchange(true)) {
        return;
    }
    m_clientSocket->Shutdown();
    if (m_clientThread.joinable() && m_clientThread.get_id() != std::this_thread::get_id()) {
        m_clientThread.join();
    }
}

void RemoteFileController::RemoteClient::ReceiveData() {
    try {
        ReceiveFiles();
    } catch (const std::exception& error) {
        // The files that came whole are still written.
        Log::Error(error.what());
    }
    Finish();
}

bool RemoteFileController::RemoteClient::ReceiveFiles() {
    TcpSocket& socket = *m_clientSocket;
    const std::optional<int32_t> count = ReadInt(socket);
    if (!count) {
        return false;
    }
    if (*count == static_cast<int32_t>(RemoteType::PullClientCurLog) ||
        *count == static_cast<int32_t>(RemoteType::PullClientLastLog)) {
        m_remoteType = static_cast<RemoteType>(*count);
        return true;
    }
    std::array<char, kPieceSize> piece{};
    for (int32_t completed = 0;;) {
        const std::optional<int32_t> contentLength = ReadLength(socket, "content");
        const std::optional<int32_t> pathLength = contentLength ? ReadLength(socket, "path") : std::nullopt;
        if (!pathLength) {
            return false;
        }
        std::string path(static_cast<size_t>(*pathLength), '\0');
        if (!socket.ReadExactly(path)) {
            return false;
        }
        FileRecvInfo file(Text::Sanitize(path), {});
        file.m_content.emplace().reserve(static_cast<size_t>(*contentLength));
        while (file.m_content->size() < static_cast<size_t>(*contentLength)) {
            const size_t missing = static_cast<size_t>(*contentLength) - file.m_content->size();
            const size_t received = socket.Read(std::span(piece).first(std::min(missing, piece.size())));
            if (received == 0) {
                return false;
            }
            file.m_content->append(piece.data(), received);
        }
        {
            const std::lock_guard lock(fileQueueMutex);
            fileQueue.push_back(std::move(file));
        }
        // A count of 0, or below, still brings one file.
        if (++completed >= *count) {
            return true;
        }
    }
}

void RemoteFileController::RemoteClient::Finish() {
    const std::lock_guard lock(e_remoteCtrl->mutex);
    e_remoteCtrl->clients.push_back(shared_from_this());
}

void RemoteFileController::Update() {
    if (!CanInit || !CanListen) {
        return;
    }
    if (!m_initialized && !m_isError) {
        Initialize();
    }
    DisposeClientQueue();
}

void RemoteFileController::Initialize() {
    if (!BraskClient::GameState::GameManager || BraskClient::GameState::CurVersionType.empty()) {
        return;
    }
    try {
        m_listenSocket =
            std::make_unique<TcpListener>(Settings::GetInt("devtools.filePushPort", kDefaultPort),
                                          Settings::GetString("devtools.filePushAddress", "127.0.0.1"), kBacklog);
    } catch (const std::exception& error) {
        Log::Warning(std::string("socket异常：") + error.what());
        m_isError = true;
        return;
    }
    m_initialized = true;
    m_acceptThread = std::thread([this] { AcceptCallback(); });
    Log::Info("RemoteFileController wait for a connection...");
}

int RemoteFileController::ListeningPort() const {
    return m_listenSocket ? m_listenSocket->Port() : 0;
}

std::string RemoteFileController::ListeningAddress() const {
    return m_listenSocket ? m_listenSocket->Address() : std::string();
}

void RemoteFileController::AcceptCallback() {
    while (true) {
        std::unique_ptr<TcpSocket> socket;
        try {
            socket = m_listenSocket->Accept();
        } catch (const std::exception& error) {
            Log::Error(error.what());
            return;
        }
        if (!socket) {
            return;
        }
        Log::Info("RemoteFileSend connected!");
        try {
            const std::string peer = socket->PeerName();
            auto client = std::make_shared<RemoteClient>(std::move(socket), q_disposeClient);
            client->m_clientSocket->SetWriteTimeout(kWriteTimeoutSeconds);
            {
                const std::lock_guard lock(m_dictMutex);
                dictRemoteClient[peer] = client;
            }
            client->Start();
        } catch (const std::exception& error) {
            Log::Error(std::string("RemoteFileSend connected! is Error!") + error.what());
        }
    }
}

void RemoteFileController::DisposeClientQueue() {
    while (true) {
        std::shared_ptr<RemoteClient> client;
        {
            const std::lock_guard lock(q_disposeClient->mutex);
            if (q_disposeClient->clients.empty()) {
                return;
            }
            client = std::move(q_disposeClient->clients.front());
            q_disposeClient->clients.pop_front();
        }
        try {
            switch (client->m_remoteType) {
                case RemoteType::SendLuaFile:
                    CreateAllFile(*client);
                    break;
                case RemoteType::PullClientCurLog:
                    SendLogFile(*client, false);
                    break;
                case RemoteType::PullClientLastLog:
                    SendLogFile(*client, true);
                    break;
            }
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
        client->Dispose();
        {
            const std::lock_guard lock(m_dictMutex);
            std::erase_if(dictRemoteClient, [&](const auto& entry) { return entry.second == client; });
        }
        try {
            CallLua();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
}

void RemoteFileController::CreateAllFile(RemoteClient& client) {
    while (true) {
        FileRecvInfo file;
        {
            const std::lock_guard lock(client.fileQueueMutex);
            if (client.fileQueue.empty()) {
                return;
            }
            file = std::move(client.fileQueue.front());
            client.fileQueue.pop_front();
        }
        try {
            CreateFile(file.m_path, file.m_content.value_or(""));
        } catch (const std::exception& error) {
            Log::Error(fmt::format("RemoteFileController could not write \"{}\": {}", file.m_path, error.what()));
        }
    }
}

void RemoteFileController::CreateFile(const std::string& path, const std::string& content) {
    const std::string relative = Text::Replace(Text::Replace(path, "Assets/", ""), "ArtRes/ABTemp", "");
    const bool isLoose = relative.starts_with("files/");
    const std::string folder =
        isLoose ? Application::PersistentDataPath() : BraskEngine::AssetBundleFileManager::GetDownloadPath();
    const std::string mapped = isLoose ? Text::Replace(relative, "files/", "/") : relative;
    // The mapping's leading "/" only joins the name to its folder; the joined path must stay inside it.
    const std::string target = Files::JoinOutsideName(folder, Text::TrimStart(Text::Trim(mapped), "/"));
    Files::MakeFolders(Files::FolderOf(target));
    Files::Replace(target, content);
}

bool RemoteFileController::SendLogFile(RemoteClient& client, bool isLastLog) {
    const std::string log = WriterLog::ReadLogToStringBuilder(isLastLog);
    const std::string name =
        BraskClient::GameState::CurVersionType + "-KyLog-" + DateTime::Now().Format("yyyy-MM-dd-HH-mm-ss") + ".txt";
    std::string frame;
    AppendInt(frame, static_cast<int32_t>(log.size()));
    AppendInt(frame, static_cast<int32_t>(name.size()));
    frame += name;
    frame += log;
    for (size_t sent = 0; sent < frame.size(); sent += kPieceSize) {
        client.m_clientSocket->Write(std::string_view(frame).substr(sent, kPieceSize));
    }
    return true;
}

void RemoteFileController::OnDestroy() {
    if (m_listenSocket) {
        m_listenSocket->Shutdown();
    }
    if (m_acceptThread.joinable()) {
        m_acceptThread.join();
    }
    std::map<std::string, std::shared_ptr<RemoteClient>> clients;
    {
        const std::lock_guard lock(m_dictMutex);
        clients.swap(dictRemoteClient);
    }
    for (auto& [peer, client] : clients) {
        client->Dispose();
    }
    // Every receiving thread has ended, so the queue takes no more; what it holds holds the queue in turn.
    {
        const std::lock_guard lock(q_disposeClient->mutex);
        q_disposeClient->clients.clear();
    }
    m_listenSocket.reset();
}

void FileRecvInfo::Describe(ClassBuilder<FileRecvInfo>& type) {
    type.Constructor<std::string, std::string>()
        .Field("m_path", &FileRecvInfo::m_path, Scripted)
        .Field("m_content", &FileRecvInfo::m_content, Scripted)
        .Method("IsNew", &FileRecvInfo::IsNew, Scripted)
        .Method("Reset", &FileRecvInfo::Reset, Scripted);
}

void RemoteFileController::Describe(ClassBuilder<RemoteFileController>& type) {
    BRASK_ENUM(RemoteType, SendLuaFile, PullClientCurLog, PullClientLastLog);
    type.Field("CanListen", &CanListen, Scripted)
        .Field("CanInit", &CanInit, Scripted)
        .Field("m_initialized", &RemoteFileController::m_initialized, Scripted)
        .Field("m_isError", &RemoteFileController::m_isError, Scripted)
        .Property("ListeningPort", &RemoteFileController::ListeningPort, Scripted)
        .Property("ListeningAddress", &RemoteFileController::ListeningAddress, Scripted)
        .Method("Initialize", &RemoteFileController::Initialize, Scripted)
        .Method("DisposeClientQueue", &RemoteFileController::DisposeClientQueue, Scripted)
        .Method("CreateFile", &CreateFile, Scripted);
}

}  // namespace RemoteFile
