/*
 * Drives the native profiler plug-in from end to end through its C++ wrapper, with local TCP
 * listeners playing the receiver. The test loads the plug-in, routes the engine's native calls to
 * it, attaches it to the Lua VM library in use, hooks a Lua state and reads the samples that
 * arrive. A second connection carries pictures. Order matters throughout: the library must be
 * resolvable before Init, the servers set before hooking, and both hooks are removed before the
 * Lua state closes.
 */
#include "devtools/profiler/NativePlugin.h"

#include "engine/base/Files.h"
#include "engine/base/TcpSocket.h"
#include "engine/device/Host.h"
#include "engine/script/LuaState.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <future>

using namespace engine;
using namespace MorwenKit::Profiler;

namespace {

/// The path by which the loader lists the Lua VM's library.
std::string LoadedLuaVm() {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t /*size*/, void* data) {
            // The loader may list an entry without a name, such as the main program.
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (std::filesystem::path(name).filename().string().starts_with("libluajit")) {
                *static_cast<std::string*>(data) = name;
                // A result other than 0 ends the walk, so the first match is kept.
                return 1;
            }
            return 0;
        },
        &found);
    return found;
}

/// Lines from a peer, with what follows them.
class Peer {
public:
    // Takes ownership of the connection, which closes with the peer.
    explicit Peer(std::unique_ptr<TcpSocket> socket) : m_socket(std::move(socket)) {}

    // Returns the next line without its line break, reading until one has arrived. Whatever came
    // in after it stays buffered for the next call.
    std::string Line() {
        while (m_buffer.find('\n') == std::string::npos) {
            Fill();
        }
        const size_t end = m_buffer.find('\n');
        std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        return line;
    }

    // Serves from the same buffer as Line, because the read that completed a header line may
    // already have brought in part of the data behind it.
    std::string Bytes(size_t count) {
        while (m_buffer.size() < count) {
            Fill();
        }
        std::string bytes = m_buffer.substr(0, count);
        m_buffer.erase(0, count);
        return bytes;
    }

private:
    void Fill() {
        std::array<char, 4096> chunk{};
        const size_t count = m_socket->Read(chunk);
        // A read of 0 bytes means that the other side has closed. Without the exception the
        // callers would loop for ever.
        if (count == 0) {
            throw Error("The plug-in closed the connection.");
        }
        m_buffer.append(chunk.data(), count);
    }

    std::unique_ptr<TcpSocket> m_socket;
    std::string m_buffer;
};

// The stand-in plug-in attaches only to the VM library that the process runs, samples the hooked state, and sends
// what it samples and the pictures it is given to a receiver.
TEST(MorwenNativePluginTest, SamplesTheHookedLuaVmAndSendsSamplesAndPicturesToTheReceiver) {
    const test::FreshScene fresh;
    test::LogCapture log;
    // Static, so the lambda below can use it without a capture, and never closed, so the entries
    // it hands out stay valid.
    static void* const s_library = dlopen(test::ProgramPath("libMorwenNativePlugin.so").c_str(), RTLD_NOW);
    ASSERT_NE(s_library, nullptr) << dlerror();
    Host::DefineNativeLibraries([](std::string_view library, std::string_view entry) {
        // Null for any other library means that only the plug-in's entries are supplied here.
        return library == NativePlugin::kLibrary ? dlsym(s_library, std::string(entry).c_str()) : nullptr;
    });
    NativePlugin::Init();

    const test::TempFolder folder;
    const std::string luaVm = LoadedLuaVm();
    ASSERT_FALSE(luaVm.empty());
    // A copy is another VM than the game's.
    Files::Copy(luaVm, folder / "libluajit-5.1.so.2");
    // The copy has the file name of a Lua VM but is not the file loaded in this process, so
    // attaching has to fail.
    EXPECT_FALSE(NativePlugin::Lua::Init(folder / "libluajit-5.1.so.2"));
    EXPECT_TRUE(log.Contains("MorwenNativePlugin: cannot attach"));
    ASSERT_TRUE(NativePlugin::Lua::Init(luaVm));

    TcpListener samples;
    TcpListener pictures;
    NativePlugin::Lua::SetServer("127.0.0.1", samples.Port());
    NativePlugin::Pic::SetServer("127.0.0.1", pictures.Port());
    const std::shared_ptr<LuaState> state = LuaState::CreateReady();
    // Accepts on another thread, so that waiting for the plug-in's connection does not block the
    // hook attempts below.
    auto luaPeer = std::async(std::launch::async, [&] { return Peer(samples.Accept()); });
    // One call may not be enough, so hooking is retried up to 500 times with pauses of 2 ms, about
    // a second in total.
    for (int attempt = 0; attempt < 500 && !NativePlugin::Lua::IsHooked(); ++attempt) {
        NativePlugin::Lua::Hook(state->NativeHandle());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(NativePlugin::Lua::IsHooked());
    EXPECT_TRUE(NativePlugin::Lua::IsRunning());
    state->DoString(R"(
        local function TestHotLoop()
            local sum, started = 0, os.clock()
            while os.clock() - started < 0.3 do
                for i = 1, 100 do sum = sum + i % 7 end
            end
            return sum
        end
        jit.off()
        TestHotLoop()
        jit.on()
    )",
                    "hot.lua");
    Peer lua = luaPeer.get();
    EXPECT_EQ(lua.Line(), "MORWEN-LUA 1");
    bool isHotLoopSeen = false;
    // Samples from other code may come first, so up to 1000 lines are searched before giving up.
    for (int line = 0; line < 1000 && !isHotLoopSeen; ++line) {
        const std::string sample = lua.Line();
        isHotLoopSeen = sample.starts_with("S\t") && sample.find("\tI\tTestHotLoop\thot.lua\t") != std::string::npos;
    }
    EXPECT_TRUE(isHotLoopSeen);

    NativePlugin::Pic::Hook();
    Peer picture(pictures.Accept());
    EXPECT_EQ(picture.Line(), "MORWEN-PIC 1");
    // Only the 8 byte signature is real PNG. The rest is plain text, as the test only checks that
    // the bytes arrive unchanged.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture";
    // The path reaches the plug-in as UTF-8.
    const std::string path = folder.Write("帧/60.png", png);
    NativePlugin::Pic::SendPic(path, 1);
    // The header repeats the number passed to SendPic and gives the size in bytes, which tells the
    // receiver how much to read next.
    EXPECT_EQ(picture.Line(), "P\t1\t" + std::to_string(png.size()));
    EXPECT_EQ(picture.Bytes(png.size()), png);

    NativePlugin::Lua::UnHook();
    NativePlugin::Pic::UnHook();
    EXPECT_FALSE(NativePlugin::Lua::IsHooked());
    EXPECT_FALSE(NativePlugin::Lua::IsRunning());
    state->Close();
}

}  // namespace
