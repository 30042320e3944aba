/*
 * Uploads a log in pieces to two local addresses, through the script call or through a viewer
 * component, and checks what is sent and what is reported. The fixture sets both addresses, the
 * values that go into folder and file names, and a last log big enough for three pieces. A test
 * may then make an address refuse a piece, start a send and run real frames until it is done.
 */
#include "core/Debugger.h"
#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "net/logs/LogSendHelper.h"
#include "platform/NexoraManager.h"
#include "tests/net/HttpFixture.h"

namespace {

using test::Reply;
using test::SeenRequest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using namespace BraskClient;
using namespace engine;

class FakeViewer : public Behaviour, public ILogSendView {
    BRASK_CLASS(FakeViewer, Behaviour)

public:
    void ShowSendProgress(float, std::string_view text) override { Show(Text::Replace(text, " ", "")); }
    void ShowSendTips(std::string_view text) override { Show(std::string(text)); }
    void HideSendStatus() override { Show("hidden"); }

    std::vector<std::string> shown;

private:
    // Drops a repeat of the text shown last, so the list does not depend on how often a status is
    // refreshed.
    void Show(std::string text) {
        if (shown.empty() || shown.back() != text) {
            shown.push_back(std::move(text));
        }
    }
};

void FakeViewer::Describe(ClassBuilder<FakeViewer>&) {}

class LogUploadTest : public test::HttpFixture {
protected:
    LogUploadTest() {
        Settings::Set("logUpload.url", server.Url("/first"));
        Settings::Set("logUpload.url2", server.Url("/second"));
        server.Serve("/first", {});
        server.Serve("/second", {});
        GameState::CurVersionType = "st";
        GameState::GetPackageVersion = [] { return std::string("1.2"); };
        GameState::VersionAdd = "b7";
        NexoraManager::Instance().IP = "10.0.0.9";
        Debugger::Log("this run");
        Files::Write(WriterLog::LastLogPath(), lastLog);
    }

    void FailFirstPiece(std::string path) {
        // lastLog opens with "first", so this refuses the piece that holds its start and accepts
        // the others.
        server.Handle(path, [](const SeenRequest& seen) {
            return seen.Value("log").starts_with("first") ? Reply{"disk full", 500} : Reply{};
        });
    }

    std::vector<std::string> SendFromViewer(const std::string& path) {
        const Handle<FakeViewer> viewer = GameObject::Create()->AddComponent<FakeViewer>();
        viewer->GetGameObject()->AddComponent<LogSendHelper>()->SendLog(path, viewer);
        Debugger::Log("meanwhile");
        // back() needs an entry, so SendLog must have shown something by the time this condition
        // is first tested.
        test::RunRealFramesUntil([&] { return viewer->shown.back() == "hidden"; });
        return viewer->shown;
    }

    const std::string lastLog = "first" + std::string(1'200'000 - 5, '.');
};

TEST_F(LogUploadTest, AScriptHearsOfAnyPieceThatFailed) {
    const auto send = [&] {
        lua.Run("BraskClient.LogSend.SendLog(2, function(...) Note('sent', ...) end, {name = 'mine'})");
        return AwaitCall();
    };
    lua.Run("function getLogCacheName() return 'hero' end");
    EXPECT_EQ(send(), "sent(mine, 发送成功)");
    EXPECT_EQ(server.Requests().size(), 6u);
    EXPECT_EQ(server.Requests()[0].Value("folder"), "st");
    EXPECT_THAT(server.Requests()[0].fields.GetOr("log").fileName,
                MatchesRegex(R"(Android-1\.2b7-hero-[0-9]{4}(-[0-9]{2}){5}-\.txt)"));

    // With the name 'null', the file name carries the IP instead.
    lua.Run("function getLogCacheName() return 'null' end");
    FailFirstPiece("/second");
    EXPECT_EQ(send(), "sent(mine, webRequest2发送失败)");
    EXPECT_THAT(server.Requests().back().fields.GetOr("log").fileName, HasSubstr("-10.0.0.9-"));
    // Now both addresses refuse a piece, and the message names the first.
    FailFirstPiece("/first");
    EXPECT_EQ(send(), "sent(mine, webRequest1发送失败)");
    EXPECT_EQ(log.Count("disk full"), 2);
}

TEST_F(LogUploadTest, TheViewerShowsEachPieceAndTheFirstFailure) {
    FailFirstPiece("/second");
    // The percentages fit pieces of 524288 bytes: one is 43.7 % of 1200000, two are 87.4 %, and
    // the rest completes it. The refusal does not stop the progress; it is shown after the last
    // piece.
    EXPECT_THAT(SendFromViewer(WriterLog::LastLogPath()),
                ElementsAre("0%(日志大小：1MB)", "44%(日志大小：1MB)", "87%(日志大小：1MB)", "100%(日志大小：1MB)",
                            "<color=#E94A4A>URL2ERROR:disk full</color>", "hidden"));
    std::string received;
    for (const SeenRequest& piece : server.Requests("/first")) {
        received += piece.Value("log");
    }
    EXPECT_TRUE(received == lastLog);
}

TEST_F(LogUploadTest, TheCurrentLogHoldsStillDuringASendAndLosesNothing) {
    // Answers 200 only if the file on disk still equals the piece received, so the success text
    // below shows that "meanwhile" was not written to it during the send.
    server.Handle("/second", [](const SeenRequest& seen) {
        return Reply{.status = Files::Read(WriterLog::Outpath()) == seen.Value("log") ? 200 : 500};
    });
    EXPECT_THAT(SendFromViewer(WriterLog::Outpath()),
                testing::Contains("<color=#43C25B>发送成功:</color>(日志大小：0MB)"));
    EXPECT_THAT(server.Requests().at(0).Value("log"), HasSubstr("this run"));
    // The line logged during the send was held back, not dropped.
    EXPECT_THAT(WriterLog::ReadLogToStringBuilder(false), HasSubstr("meanwhile"));
}

}  // namespace
