#include "tools/serve/ProfilerReceiver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace engine;
using brask::serve::ProfilerReceiver;

namespace {

std::string AskForReport(int port) {
    const std::unique_ptr<TcpSocket> peer = TcpSocket::Connect("127.0.0.1", port);
    peer->Write("REPORT\n");
    std::string report;
    std::array<char, 4096> chunk{};
    while (const size_t count = peer->Read(chunk)) {
        report.append(chunk.data(), count);
    }
    return report;
}

/// The report once it holds `part`, or as it stands after a minute, which the receiver's threads need far less of
/// even on a busy machine.
std::string ReportWith(int port, std::string_view part) {
    std::string report;
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < deadline;) {
        report = AskForReport(port);
        if (report.find(part) != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return report;
}

/// A PNG's signature and the start of its header chunk, for a picture of 640 x 360.
std::string PngHead() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x80\0\0\x01\x68", 24);
}

TEST(ProfilerReceiverTest, SumsTheSamplesNamesTheHottestLuaFunctionAndCountsWholePictures) {
    const ProfilerReceiver receiver;
    const std::unique_ptr<TcpSocket> lua = TcpSocket::Connect("127.0.0.1", receiver.Port());
    lua->Write("MORWEN-LUA 1\n");
    lua->Write("S\t3\tI\tUpdate\tLogic/Main.lua\t10\nS\t5\tC\tresume\tRuntime.lua\t3\n");
    lua->Write("S\t2\tN\tUpdate\tLogic/Main.lua\t12\nS\t4\tI\tDraw\tLogic/Ui.lua\t7\nF\t1\nF\t2\n");
    // Time outside Lua does not make a function hot.
    EXPECT_EQ(ReportWith(receiver.Port(), "frames 2"),
              "samples 14\nframes 2\nhot Update Logic/Main.lua 5\npictures 0\n");

    const std::unique_ptr<TcpSocket> pictures = TcpSocket::Connect("127.0.0.1", receiver.Port() + 1);
    const std::string png = PngHead() + "rest";
    pictures->Write("MORWEN-PIC 1\nP\t1\t" + std::to_string(png.size()) + "\n" + png);
    EXPECT_NE(ReportWith(receiver.Port(), "pictures 1").find("pictures 1\npicture 1 28 640 360\n"), std::string::npos);

    // A size beyond the bound, and bytes that are no PNG, end the connection without counting.
    pictures->Write("P\t1\t999999999\n");
    const std::unique_ptr<TcpSocket> other = TcpSocket::Connect("127.0.0.1", receiver.Port() + 1);
    other->Write("MORWEN-PIC 1\nP\t1\t28\n" + std::string(28, 'x'));
    std::array<char, 16> chunk{};
    EXPECT_EQ(pictures->Read(chunk), 0u);
    EXPECT_EQ(other->Read(chunk), 0u);
    EXPECT_NE(AskForReport(receiver.Port()).find("pictures 1\n"), std::string::npos);
}

}  // namespace
