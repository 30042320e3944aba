#include "devtools/remote/RemoteFileController.h"

#include "assets/AssetBundleFileManager.h"
#include "core/GameState.h"
#include "core/log/WriterLog.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/device/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <thread>

using namespace engine;
using RemoteFile::RemoteFileController;

namespace {

std::string Int(int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    }
    return bytes;
}

std::string File(std::string_view path, std::string_view content) {
    return Int(static_cast<int32_t>(content.size())) + Int(static_cast<int32_t>(path.size())) + std::string(path) +
           std::string(content);
}

/// Everything the server sends until it closes.
std::string ReadAll(TcpSocket& socket) {
    std::string all;
    std::array<char, 1000> piece{};
    while (const size_t count = socket.Read(piece)) {
        all.append(piece.data(), count);
    }
    return all;
}

int32_t IntAt(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return static_cast<int32_t>(value);
}

class RemoteFileControllerTest : public test::FreshSceneTest {
protected:
    RemoteFileControllerTest() {
        Application::Configure({.packageFolder = folder / "package", .persistentFolder = folder / "data"});
        Settings::Set("devtools.filePushPort", 0);
        controller = GameObject::Create("Tools")->AddComponent<RemoteFileController>();
        BraskClient::GameState::GameManager = controller;
        BraskClient::GameState::CurVersionType = "dev";
    }

    ~RemoteFileControllerTest() override {
        RemoteFileController::CanInit = false;
        DestroyImmediate(controller->GetGameObject());
    }

    std::unique_ptr<TcpSocket> Connect() {
        RemoteFileController::CanInit = true;
        FrameLoop::RunFrame(1.0 / 60);
        return TcpSocket::Connect("127.0.0.1", controller->ListeningPort());
    }

    static std::string Download(std::string_view name) {
        return BraskEngine::AssetBundleFileManager::GetDownloadPath() + std::string(name);
    }

    static std::string Persistent(std::string_view name) {
        return Files::Join(Application::PersistentDataPath(), name);
    }

    test::TempFolder folder;
    Handle<RemoteFileController> controller;
};

TEST_F(RemoteFileControllerTest, StaysClosedUntilStartUpSwitchesItOnAndThenListensOnLoopback) {
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(controller->ListeningPort(), 0);
    EXPECT_TRUE(Connect());
    EXPECT_NE(controller->ListeningPort(), 0);
    EXPECT_EQ(controller->ListeningAddress(), "127.0.0.1");
}

TEST_F(RemoteFileControllerTest, PushedFilesLandInTheirFoldersAndEscapesAreRefused) {
    Files::MakeFolders(Application::PersistentDataPath());
    Files::Write(Persistent("config.txt"), "old");
    const std::string big(10000, 'x');
    const std::string request = Int(6) + File("Assets/ArtRes/ABTemp/ui/main.ab", "bundle") +
                                File("files/config.txt", "new") + File("../escape.txt", "no") +
                                File("files/..files/outside.txt", "no") + File("Luas/Logic/Foo.lua", big) +
                                File("files/empty.txt", "");
    const test::LogCapture log;
    const std::unique_ptr<TcpSocket> peer = Connect();
    // In small pieces, as a slow network would bring them.
    for (size_t at = 0; at < request.size(); at += 700) {
        peer->Write(std::string_view(request).substr(at, 700));
    }
    test::RunFramesUntil([&] { return Files::Exists(Persistent("empty.txt")); });
    EXPECT_EQ(ReadAll(*peer), "");  // the server closed once every file was written

    EXPECT_EQ(Files::ReadText(Download("ui/main.ab")), "bundle");
    EXPECT_EQ(Files::ReadText(Persistent("config.txt")), "new");
    EXPECT_EQ(Files::ReadText(Download("Luas/Logic/Foo.lua")), big);
    EXPECT_EQ(Files::ReadText(Persistent("empty.txt")), "");
    EXPECT_FALSE(Files::Exists(folder / "data/outside.txt"));
    EXPECT_FALSE(Files::Exists(folder / "outside.txt"));
    EXPECT_EQ(log.Count("could not write"), 2) << log.Text();
}

TEST_F(RemoteFileControllerTest, ADropMidPushKeepsTheFinishedFilesAndABadLengthBreaksTheConnection) {
    const test::LogCapture log;
    {
        const std::unique_ptr<TcpSocket> peer = Connect();
        peer->Write(Int(2) + File("files/whole.txt", "kept") + Int(100) + Int(9) + "files/cut" + "only part");
    }
    test::RunFramesUntil([&] { return Files::Exists(Persistent("whole.txt")); });
    EXPECT_FALSE(Files::Exists(Persistent("cut")));

    const std::unique_ptr<TcpSocket> peer = TcpSocket::Connect("127.0.0.1", controller->ListeningPort());
    peer->Write(Int(2) + File("files/first.txt", "1") + Int(-5) + Int(3));
    test::RunFramesUntil([&] { return Files::Exists(Persistent("first.txt")); });
    EXPECT_EQ(ReadAll(*peer), "");
    EXPECT_TRUE(log.Contains("a content length of -5 lies outside")) << log.Text();
}

TEST_F(RemoteFileControllerTest, APullGetsTheLastLogInOneFrame) {
    WriterLog::Flush();
    Files::MakeFolders(Files::FolderOf(WriterLog::LastLogPath()));
    Files::Write(WriterLog::LastLogPath(), "line one\nline two\n");
    const std::unique_ptr<TcpSocket> peer = Connect();
    peer->Write(Int(-2));
    std::string reply;
    std::thread reader([&] { reply = ReadAll(*peer); });
    test::RunFramesUntil([&] { return !reply.empty() || !reader.joinable(); });
    reader.join();

    ASSERT_GE(reply.size(), 8);
    const int32_t logLength = IntAt(reply, 0);
    const int32_t nameLength = IntAt(reply, 4);
    ASSERT_EQ(reply.size(), 8 + static_cast<size_t>(logLength + nameLength));
    EXPECT_TRUE(std::regex_match(reply.substr(8, static_cast<size_t>(nameLength)),
                                 std::regex(R"(dev-KyLog-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.txt)")));
    EXPECT_EQ(reply.substr(8 + static_cast<size_t>(nameLength)), "line one\nline two\n");
}

}  // namespace
