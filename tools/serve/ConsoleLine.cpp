/*
 * Sends a line to a client's console over a loopback socket, while a second thread passes on the
 * answer until the time is up or the connection ends.
 */
#include "tools/serve/ConsoleLine.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/TcpSocket.h"

namespace brask::serve {

namespace {

constexpr std::string_view kEndMarker = "--0\n";
constexpr size_t kReadSize = 4096;

}  // namespace

std::string ConsoleLine::Command(std::string_view line) {
    std::string command(line);
    // A line that already ends in a newline gets no second one: "print(1)" becomes
    // "print(1)\n--0\n", and an empty line gives the marker alone.
    if (!command.empty() && !command.ends_with('\n')) {
        command += '\n';
    }
    return command + std::string(kEndMarker);
}

void ConsoleLine::Send(std::string_view line, int port, std::chrono::milliseconds listen,
                       const std::function<void(std::string_view)>& received) {
    const std::unique_ptr<engine::TcpSocket> console = engine::TcpSocket::Connect("127.0.0.1", port);
    console->Write(Command(line));
    std::mutex mutex;
    std::condition_variable closed;
    bool isClosed = false;
    std::thread reader([&] {
        std::array<char, kReadSize> piece{};
        try {
            while (const size_t count = console->Read(piece)) {
                received(std::string_view(piece.data(), count));
            }
        } catch (const engine::SocketError&) {
            // The shutdown below ends the read this way too.
        }
        const std::lock_guard lock(mutex);
        isClosed = true;
        closed.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        closed.wait_for(lock, listen, [&] { return isClosed; });
    }
    // Unblocks a reader still waiting in `Read`, so that the join returns. The join must precede
    // the return, as the reader uses this function's locals.
    console->Shutdown();
    reader.join();
}

}  // namespace brask::serve
