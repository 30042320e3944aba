#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/TcpSocket.h"

namespace brask::serve {

/// The developers' profiler receiver on the loopback address: it takes the Lua samples that the profiler plug-in
/// streams to its port and the frame pictures that it sends to the next port, and sums them up. A connection to the Lua
/// port whose first line is "REPORT" gets the summary as lines of text ("samples N", "frames N", "hot FUNCTION FILE
/// COUNT", "pictures N", "picture ID BYTES WIDTH HEIGHT"), and is closed. The hot function is the one with the most
/// samples taken while Lua code ran, interpreted or compiled. A peer that breaks the wire is dropped.
class ProfilerReceiver {
public:
    /// The largest picture that it takes.
    static constexpr uint32_t kMostPictureBytes = 64 * 1024 * 1024;

    /// Port 0 picks two free neighbours. Throws `engine::SocketError` when either port is in use.
    explicit ProfilerReceiver(int port = 0);
    ~ProfilerReceiver();
    ProfilerReceiver(const ProfilerReceiver&) = delete;
    ProfilerReceiver& operator=(const ProfilerReceiver&) = delete;

    int Port() const { return m_lua->Port(); }
    std::string Report() const;

private:
    struct Peer {
        std::unique_ptr<engine::TcpSocket> socket;
        std::thread thread;
    };

    void Accept(engine::TcpListener& listener, void (ProfilerReceiver::*serve)(engine::TcpSocket&));
    void ServeLua(engine::TcpSocket& socket);
    void ServePictures(engine::TcpSocket& socket);

    std::unique_ptr<engine::TcpListener> m_lua;
    std::unique_ptr<engine::TcpListener> m_pictures;
    std::thread m_acceptLua;
    std::thread m_acceptPictures;

    mutable std::mutex m_mutex;
    std::list<Peer> m_peers;
    int64_t m_samples = 0;
    int64_t m_frames = 0;
    std::map<std::string, int64_t> m_samplesByFunction;  ///< "FUNCTION FILE", of Lua code only
    int64_t m_pictureCount = 0;
    std::string m_lastPicture;
};

}  // namespace brask::serve
