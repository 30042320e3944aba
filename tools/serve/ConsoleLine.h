#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace brask::serve {

/// Sends one Lua line to the developers' console of a running client, which listens on the loopback address, and
/// hands on what the console sends back: the error of a line that fails, and the lines that the game logs meanwhile,
/// its `print` among them. The console frames nothing, so the answer is what arrives within the time given.
class ConsoleLine {
public:
    /// The port that a client's console opens unless its settings say otherwise.
    static constexpr int kDefaultPort = 59876;

    /// The line as the console takes it, ended by the marker "--0\n" on a line of its own, which Lua reads as a
    /// comment, so that a line that ends in a comment of its own still ends.
    static std::string Command(std::string_view line);

    /// Connects, sends the line and calls `received` with each piece of the answer, from another thread, until
    /// `listen` has passed or the client closes the connection. Throws `engine::SocketError` when nothing listens.
    static void Send(std::string_view line, int port, std::chrono::milliseconds listen,
                     const std::function<void(std::string_view)>& received);
};

}  // namespace brask::serve
