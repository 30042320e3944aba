/*
 * Collects profiler data from two neighbouring ports and sums it up as text. Each port has a
 * thread that accepts connections, and each connection gets a thread of its own that checks the
 * greeting and then reads until the peer leaves or breaks the format. The totals and the list of
 * peers share one mutex, which is taken for one record at a time and not while waiting for a
 * peer's bytes. The destructor has to stop the acceptors before the peers.
 */
#include "tools/serve/ProfilerReceiver.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace brask::serve {

using namespace engine;

namespace {

constexpr size_t kLongestLine = 64 * 1024;
constexpr int kPortTries = 50;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
/// Width and height stand at these offsets of a PNG's first chunk.
constexpr size_t kPngWidthAt = 16;
constexpr size_t kPngHeightAt = 20;

/// Lines from a socket, with the bytes after them kept for `Read`.
class Reader {
public:
    explicit Reader(TcpSocket& socket) : m_socket(socket) {}

    /// Without its "\n". Nothing at the end of the stream, or when a line is too long.
    std::optional<std::string> Line() {
        while (true) {
            // What follows the line stays in the buffer and may be the start of a picture, so one
            // `Reader` must serve a connection throughout.
            if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            // The size is tested before the next fill, so a line can exceed the limit by up to one
            // chunk. An unfinished line at the end of the stream is dropped.
            if (m_buffer.size() > kLongestLine || !Fill()) {
                return std::nullopt;
            }
        }
    }

    /// Exactly `count` bytes, or nothing when the stream ends first.
    std::optional<std::string> Read(size_t count) {
        while (m_buffer.size() < count) {
            if (!Fill()) {
                return std::nullopt;
            }
        }
        std::string bytes = m_buffer.substr(0, count);
        m_buffer.erase(0, count);
        return bytes;
    }

private:
    bool Fill() {
        std::array<char, 16384> chunk{};
        const size_t count = m_socket.Read(chunk);
        m_buffer.append(chunk.data(), count);
        return count > 0;
    }

    TcpSocket& m_socket;
    std::string m_buffer;
};

// The fields point into `line`, which must outlive them. Empty fields are kept, and an empty line
// gives one empty field, so the first one can be read without a check.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// The whole text must be the number: "", "12x", " 12" and a value too large for T all give
// nothing.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Needs four bytes from `at` on. The bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
uint32_t BigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t index = 0; index < 4; ++index) {
        // A plain char may be signed, and a byte from 128 up would then overwrite the higher bits
        // with ones.
        value = (value << 8) | static_cast<uint8_t>(bytes[at + index]);
    }
    return value;
}

/// Two listeners on neighbouring ports.
std::pair<std::unique_ptr<TcpListener>, std::unique_ptr<TcpListener>> ListenOnPair(int port) {
    if (port != 0) {
        auto lua = std::make_unique<TcpListener>(port);
        return {std::move(lua), std::make_unique<TcpListener>(port + 1)};
    }
    // The system picks the first port, and the second must be the next one up. If that is taken,
    // the first is released and another pair is tried; the last attempt passes the error on.
    for (int attempt = 1;; ++attempt) {
        auto lua = std::make_unique<TcpListener>(0);
        const int next = lua->Port() + 1;
        try {
            auto pictures = std::make_unique<TcpListener>(next);
            return {std::move(lua), std::move(pictures)};
        } catch (const SocketError&) {
            if (attempt == kPortTries) {
                throw;
            }
        }
    }
}

}  // namespace

ProfilerReceiver::ProfilerReceiver(int port) {
    // Both listeners must exist before the threads start, since each thread holds a reference to
    // its own.
    std::tie(m_lua, m_pictures) = ListenOnPair(port);
    m_acceptLua = std::thread(&ProfilerReceiver::Accept, this, std::ref(*m_lua), &ProfilerReceiver::ServeLua);
    m_acceptPictures =
        std::thread(&ProfilerReceiver::Accept, this, std::ref(*m_pictures), &ProfilerReceiver::ServePictures);
}

// Once the acceptors are joined, no new peer can appear, and the list taken below is complete.
ProfilerReceiver::~ProfilerReceiver() {
    m_lua->Shutdown();
    m_pictures->Shutdown();
    m_acceptLua.join();
    m_acceptPictures.join();
    std::list<Peer> peers;
    {
        const std::lock_guard lock(m_mutex);
        // Taken out so that the joins run without the lock: a peer's thread may need it to finish
        // counting a record.
        peers.swap(m_peers);
    }
    for (Peer& peer : peers) {
        // Ends a read that is still waiting for bytes, which the join would otherwise wait for
        // too.
        peer.socket->Shutdown();
        peer.thread.join();
    }
}

void ProfilerReceiver::Accept(TcpListener& listener, void (ProfilerReceiver::*serve)(TcpSocket&)) {
    // Ends when the listener gives no socket, as after its shutdown in the destructor.
    while (std::unique_ptr<TcpSocket> socket = listener.Accept()) {
        const std::lock_guard lock(m_mutex);
        Peer& peer = m_peers.emplace_back();
        peer.socket = std::move(socket);
        // The reference is to the socket itself, not to the pointer in the list, so it holds when
        // peers are added or the list is swapped.
        peer.thread = std::thread([this, serve, &socket = *peer.socket] {
            try {
                (this->*serve)(socket);
            } catch (const SocketError&) {
                // The peer went; what it sent stays counted.
            }
            // The peer stays in the list until the destructor joins it, so the connection is ended
            // here for the other side to notice.
            socket.Shutdown();
        });
    }
}

void ProfilerReceiver::ServeLua(TcpSocket& socket) {
    Reader reader(socket);
    const std::optional<std::string> greeting = reader.Line();
    if (greeting == "REPORT") {
        socket.Write(Report());
        return;
    }
    if (greeting != "MORWEN-LUA 1") {
        return;
    }
    while (const std::optional<std::string> line = reader.Line()) {
        const std::vector<std::string_view> fields = Fields(*line);
        // Taken after the line has arrived, so a silent peer holds up nobody.
        const std::lock_guard lock(m_mutex);
        if (fields.size() == 6 && fields[0] == "S") {
            // A count that is not a number adds nothing, and the peer may go on.
            const int64_t count = Number<int64_t>(fields[1]).value_or(0);
            m_samples += count;
            // Time spent outside Lua, the host's included, comes due at the next Lua that runs, as a C function's.
            if (fields[2] == "I" || fields[2] == "N") {
                m_samplesByFunction[fmt::format("{} {}", fields[3], fields[4])] += count;
            }
        } else if (fields.size() == 2 && fields[0] == "F") {
            ++m_frames;
        } else {
            return;
        }
    }
}

void ProfilerReceiver::ServePictures(TcpSocket& socket) {
    Reader reader(socket);
    if (reader.Line() != "MORWEN-PIC 1") {
        return;
    }
    while (const std::optional<std::string> line = reader.Line()) {
        const std::vector<std::string_view> fields = Fields(*line);
        const std::optional<int32_t> id = fields.size() == 3 ? Number<int32_t>(fields[1]) : std::nullopt;
        const std::optional<uint32_t> size = fields.size() == 3 ? Number<uint32_t>(fields[2]) : std::nullopt;
        // The size is checked before the read, which would otherwise buffer as much as the peer
        // announces.
        if (fields[0] != "P" || !id || !size || *size > kMostPictureBytes) {
            return;
        }
        const std::optional<std::string> png = reader.Read(*size);
        // Width and height end at byte 20 + 4 = 24, so a shorter picture could not be read below.
        if (!png || png->size() < kPngHeightAt + 4 || !png->starts_with(kPngSignature)) {
            return;
        }
        const std::lock_guard lock(m_mutex);
        ++m_pictureCount;
        m_lastPicture = fmt::format("picture {} {} {} {}", *id, png->size(), BigEndian(*png, kPngWidthAt),
                                    BigEndian(*png, kPngHeightAt));
    }
}

std::string ProfilerReceiver::Report() const {
    const std::lock_guard lock(m_mutex);
    std::string report = fmt::format("samples {}\nframes {}\n", m_samples, m_frames);
    // Among equal counts the first in the map's order wins. Without samples from Lua code there is
    // no "hot" line.
    const auto hot = std::ranges::max_element(m_samplesByFunction, {}, [](const auto& entry) { return entry.second; });
    if (hot != m_samplesByFunction.end()) {
        report += fmt::format("hot {} {}\n", hot->first, hot->second);
    }
    report += fmt::format("pictures {}\n", m_pictureCount);
    if (!m_lastPicture.empty()) {
        report += m_lastPicture + "\n";
    }
    return report;
}

}  // namespace brask::serve
