// The profiler plug-in: it samples the game's Lua VM with the VM's own profiler and streams what it finds, and the
// frame pictures that it is handed, to a receiver on the developers' network.
//
// The Lua channel is lines of text: "MORWEN-LUA 1" once connected, then "S <samples> <state> <function> <file> <line>"
// for each sample, where the state is the VM's: "I" interpreted, "N" compiled code, "C" a C function, "G" collecting
// garbage, "J" compiling and "F <frame>" at each frame's end, fields separated by tabs. The picture channel sends
// "MORWEN-PIC 1", then for each picture a line "P <frame id> <byte count>" followed by the PNG's bytes.
//
// The Lua VM's library is not linked: `LuaInit` attaches to the copy that the process has already loaded, so that the
// profiler runs on the VM of the game's own state.

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#define MORWEN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct lua_State;
using ProfileCallback = void (*)(void* data, lua_State* state, int samples, int vmstate);
using ProfileStart = void (*)(lua_State* state, const char* mode, ProfileCallback callback, void* data);
using ProfileStop = void (*)(lua_State* state);
using DumpStack = const char* (*)(lua_State* state, const char* format, int depth, size_t* length);
using DebugFunction = void (*)(const char* text);

/// One sample a millisecond, each naming the function that runs and its current line.
constexpr const char* kProfileMode = "fli1";
constexpr auto kRetryPeriod = std::chrono::milliseconds(200);
constexpr int kConnectStepMilliseconds = 100;
/// Beyond this many waiting lines or pictures, new ones are dropped: the receiver does not keep up.
constexpr size_t kMostQueued = 100000;
constexpr size_t kMostQueuedPictures = 16;

std::atomic<DebugFunction> s_debug{nullptr};

void Say(const std::string& text) {
    if (const DebugFunction debug = s_debug.load()) {
        debug(text.c_str());
    }
}

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

/// A connection that one thread of its own makes, again after each failure, and feeds from a queue.
class Channel {
public:
    ~Channel() { Stop(); }

    void SetServer(std::string address, int port) {
        const std::lock_guard lock(m_mutex);
        m_address = std::move(address);
        m_port = port;
    }

    void Start(std::string greeting) {
        const std::lock_guard lock(m_mutex);
        if (m_thread.joinable()) {
            return;
        }
        m_isStopping = false;
        m_greeting = std::move(greeting);
        m_thread = std::thread([this] { Run(); });
    }

    void Stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_isStopping = true;
            if (m_socket >= 0) {
                shutdown(m_socket, SHUT_RDWR);
            }
        }
        m_wake.notify_all();
        if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
            m_thread.join();
        }
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
    }

    bool IsConnected() const { return m_isConnected; }

    /// Dropped unless connected, or when the queue is full.
    void Send(std::string bytes, size_t mostQueued = kMostQueued) {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_isConnected || m_queue.size() >= mostQueued) {
                return;
            }
            m_queue.push_back(std::move(bytes));
        }
        m_wake.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_isStopping) {
            const std::string address = m_address;
            const int port = m_port;
            lock.unlock();
            const int socket = Connect(address, port, m_isStopping);
            lock.lock();
            if (socket < 0) {
                m_wake.wait_for(lock, kRetryPeriod, [this] { return m_isStopping.load(); });
                continue;
            }
            m_socket = socket;
            m_queue.clear();
            m_queue.push_back(m_greeting);
            m_isConnected = true;
            lock.unlock();
            Say("connected to " + address + ":" + std::to_string(port));
            Pump();
            lock.lock();
            m_isConnected = false;
            close(std::exchange(m_socket, -1));
        }
    }

    /// Writes the queue until the connection fails or the channel stops.
    void Pump() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_isStopping.load() || !m_queue.empty(); });
            if (m_isStopping) {
                return;
            }
            const std::string bytes = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            const bool isSent = WriteAll(bytes);
            lock.lock();
            if (!isSent) {
                Say("the receiver closed the connection");
                return;
            }
        }
    }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (written <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    /// Waits in short steps, so that a receiver that does not answer cannot hold up `Stop`.
    static int Connect(const std::string& address, int port, const std::atomic<bool>& isStopping) {
        sockaddr_in place{};
        place.sin_family = AF_INET;
        place.sin_port = htons(static_cast<uint16_t>(port));
        if (port <= 0 || port > UINT16_MAX || inet_pton(AF_INET, address.c_str(), &place.sin_addr) != 1) {
            return -1;
        }
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0) {
            return -1;
        }
        if (connect(socket, reinterpret_cast<const sockaddr*>(&place), sizeof place) != 0 && errno != EINPROGRESS) {
            close(socket);
            return -1;
        }
        pollfd waiting{.fd = socket, .events = POLLOUT, .revents = 0};
        while (poll(&waiting, 1, kConnectStepMilliseconds) == 0) {
            if (isStopping) {
                close(socket);
                return -1;
            }
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            close(socket);
            return -1;
        }
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) & ~O_NONBLOCK);
        const int noDelay = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        return socket;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    std::string m_address;
    int m_port = 0;
    std::string m_greeting;
    std::deque<std::string> m_queue;
    int m_socket = -1;
    std::atomic<bool> m_isStopping = false;
    std::atomic<bool> m_isConnected = false;
};

struct LuaVm {
    ProfileStart start = nullptr;
    ProfileStop stop = nullptr;
    DumpStack dumpStack = nullptr;
};

LuaVm s_vm;
lua_State* s_hooked = nullptr;
Channel& LuaChannel() {
    // Never destroyed: its thread may still run while the program ends.
    static Channel& s_channel = *new Channel;
    return s_channel;
}
Channel& PicChannel() {
    static Channel& s_channel = *new Channel;
    return s_channel;
}
std::atomic<long long> s_frame{0};

/// Splits the VM's "file:line" at its last colon.
std::pair<std::string, std::string> FileAndLine(std::string place) {
    const size_t colon = place.rfind(':');
    if (colon == std::string::npos) {
        return {std::move(place), "0"};
    }
    return {place.substr(0, colon), place.substr(colon + 1)};
}

std::string Clean(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

std::string Dump(lua_State* state, const char* format) {
    size_t length = 0;
    const char* text = s_vm.dumpStack(state, format, 1, &length);
    return text ? std::string(text, length) : std::string();
}

void OnSample(void* /*data*/, lua_State* state, int samples, int vmstate) {
    const std::string function = Clean(Dump(state, "f"));
    const auto [file, line] = FileAndLine(Clean(Dump(state, "pl")));
    LuaChannel().Send("S\t" + std::to_string(samples) + "\t" + static_cast<char>(vmstate) + "\t" + function + "\t" +
                      file + "\t" + line + "\n");
}

}  // namespace

MORWEN_EXPORT void SetDebugFunction(DebugFunction function) {
    s_debug = function;
}

MORWEN_EXPORT void SetFrameEnd() {
    const long long frame = ++s_frame;
    if (s_hooked) {
        LuaChannel().Send("F\t" + std::to_string(frame) + "\n");
    }
}

MORWEN_EXPORT int LuaInit(const char* dllPath) {
    // Only a library that the process has loaded already holds the game's VM; a second copy would be another one.
    void* library = dllPath ? dlopen(dllPath, RTLD_NOW | RTLD_NOLOAD) : nullptr;
    if (!library) {
        Say("cannot attach to the Lua VM library " + Text(dllPath) + ": it is not loaded in this process");
        return 0;
    }
    LuaVm vm;
    vm.start = reinterpret_cast<ProfileStart>(dlsym(library, "luaJIT_profile_start"));
    vm.stop = reinterpret_cast<ProfileStop>(dlsym(library, "luaJIT_profile_stop"));
    vm.dumpStack = reinterpret_cast<DumpStack>(dlsym(library, "luaJIT_profile_dumpstack"));
    if (!vm.start || !vm.stop || !vm.dumpStack) {
        Say("the library " + Text(dllPath) + " has no Lua VM profiler");
        dlclose(library);
        return 0;
    }
    s_vm = vm;
    Say("attached to " + Text(dllPath));
    return 1;
}

MORWEN_EXPORT void LuaSetServer(const char* ip, int port) {
    LuaChannel().SetServer(Text(ip), port);
}

/// Hooks once the receiver has taken the connection, so that no sample is lost before it. The state comes as an
/// untyped pointer, as the host declares the entry.
MORWEN_EXPORT void LuaHook(void* hooked) {
    auto* const state = static_cast<lua_State*>(hooked);
    if (s_hooked || !state || !s_vm.start) {
        return;
    }
    LuaChannel().Start("MORWEN-LUA 1\n");
    if (!LuaChannel().IsConnected()) {
        return;
    }
    // The VM samples on the profiling timer's signal and, when stopped, gives the signal back its action from before
    // the start. One already on its way as the timer stops comes after that, and by default it ends the process; so
    // the action it finds then is to ignore it.
    struct sigaction before{};
    if (sigaction(SIGPROF, nullptr, &before) == 0 && before.sa_handler == SIG_DFL) {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPROF, &ignore, nullptr);
    }
    s_vm.start(state, kProfileMode, &OnSample, nullptr);
    s_hooked = state;
    Say("hooked the Lua VM");
}

MORWEN_EXPORT int LuaIsHooked() {
    return s_hooked ? 1 : 0;
}

MORWEN_EXPORT void LuaUnHook() {
    if (s_hooked) {
        s_vm.stop(s_hooked);
        s_hooked = nullptr;
        Say("unhooked the Lua VM");
    }
    LuaChannel().Stop();
}

MORWEN_EXPORT int LuaIsRunning() {
    return s_hooked && LuaChannel().IsConnected() ? 1 : 0;
}

MORWEN_EXPORT void PicInit() {
    Say("picture channel ready");
}

MORWEN_EXPORT void PicSetServer(const char* ip, int port) {
    PicChannel().SetServer(Text(ip), port);
}

MORWEN_EXPORT void PicHook() {
    PicChannel().Start("MORWEN-PIC 1\n");
}

MORWEN_EXPORT void PicUnHook() {
    PicChannel().Stop();
}

MORWEN_EXPORT void PicSendPic(const char* picPath, int frameId) {
    std::ifstream file(Text(picPath), std::ios::binary);
    if (!file) {
        Say("no picture at " + Text(picPath));
        return;
    }
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string message = "P\t" + std::to_string(frameId) + "\t" + std::to_string(bytes.size()) + "\n";
    message += bytes;
    PicChannel().Send(std::move(message), kMostQueuedPictures);
}
