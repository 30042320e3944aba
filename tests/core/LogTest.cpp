/*
 * Log lines are followed from Debugger, through the masking of secrets, into WriterLog and the
 * files that LogFiles keeps, and the written text is read back. WriterLog writes into the folder
 * of the TestApplication, so the tests that read the log create one before the first line. A new
 * run turns TRLog.txt into LastLog.txt and a dated copy, which LogList.txt lists. Debugger::UseLog
 * decides whether plain lines go to the file or to the logger set by SetLogger.
 */
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "core/Debugger.h"
#include "core/log/LogFiles.h"
#include "core/log/Secrets.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;
using BraskClient::LoggedBody;
using BraskClient::MaskSecrets;

TEST(Debugger, WritesTheLevelAndTheUnpaddedTime) {
    const test::FreshScene fresh;
    const TestApplication application;
    const LogCapture console;
    Debugger::LogError("x", true);
    Debugger::LogWarning("{0} of {1}", 1, "two");

    const std::vector<std::string> lines = WriterLog::ReadLog();
    ASSERT_EQ(lines.size(), 2u);
    // The pattern takes a level, a tab, three numbers each followed by a colon or a point, and one
    // to three digits: 9:5:7.42 fits, while 09:05:07.042 does not, as no number but 0 itself may
    // start with a zero.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(Error\t((0|[1-9]\d?)[:.]){3}(0|[1-9]\d{0,2}): x)")))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Warn\t") && lines[1].ends_with(": 1 of two")) << lines[1];
    // The console's text is the file's line without its level, so both have to carry the same
    // reading of the time.
    EXPECT_EQ("Error\t" + console.Text(), lines[0] + "\n");
}

TEST(Secrets, AreMaskedAtAnyDepth) {
    const test::FreshScene fresh;
    // The first value holds an escaped quote and an escaped backslash, so it ends at the quote
    // after those and not at the first one met. The second row has JSON inside a JSON string,
    // where the quotes themselves are escaped. A number becomes bare asterisks and an object is
    // replaced whole, while design is kept although it contains sign. A value cut off midway is
    // masked to the end of the text.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"token" : "a\"b\\","n":"ticket"})", R"({"token" : "***","n":"ticket"})"},
        {R"({"result":"{\"qpak_ticket\":\"a\\\"b\",\"ip\":\"1\"}"})",
         R"({"result":"{\"qpak_ticket\":\"***\",\"ip\":\"1\"}"})"},
        {R"({"sign":12,"design":1,"session":{"accessKey":"k"}})", R"({"sign":***,"design":1,"session":***})"},
        {R"({"Password":"cut sh)", R"({"Password":"***)"},
        {R"(:"token":)", R"(:"token":)"},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text), masked);
    }
}

TEST(Secrets, AreMaskedAsWholeNamesInJsonQueriesAndForms) {
    const test::FreshScene fresh;
    // Names match in any case but as a whole: Key is masked, monkey and keyboard are not. A value
    // in a query ends at & or #, in a form also at a space, and in a URL inside JSON at the
    // closing quote, so the text around it stays readable. The comparison key == nil is no
    // assignment, and key= at the end has nothing to mask.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"pwd":"p1","AUTH":"a1","Key":7,"author":"kept","monkey":"kept"})",
         R"({"pwd":"***","AUTH":"***","Key":***,"author":"kept","monkey":"kept"})"},
        {R"({"passwd":"1","api_key":"2","PrivateKey":"3","credential":"4","cookie":"5","Authorization":"6"})",
         R"({"passwd":"***","api_key":"***","PrivateKey":"***","credential":"***","cookie":"***","Authorization":"***"})"},
        {"GET http://h/a?x=1&pwd=p1&Key=k&keyboard=us#top", "GET http://h/a?x=1&pwd=***&Key=***&keyboard=us#top"},
        {"form auth=a1&passwd=p%20w&n=2 sent", "form auth=***&passwd=***&n=2 sent"},
        {R"({"url":"https://h/?apikey=abc"&token=t"})", R"({"url":"https://h/?apikey=***"&token=***"})"},
        {"if key == nil or a <= b, key=", "if key == nil or a <= b, key="},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text), masked) << text;
    }
}

TEST(Secrets, AreMaskedInLuaHeadersTextAndEncodedJson) {
    const test::FreshScene fresh;
    // A table or an array is masked up to its own closing bracket, and the ]} inside a string must
    // not be taken for that. A header on its own line is masked to the line's end, so Bearer goes
    // with the token; in running text it stops at the comma, and a password at the space. Escaped
    // and percent-encoded names are recognised in their decoded form but written back as they
    // came.
    const std::pair<std::string_view, std::string_view> cases[] = {
        // Lua's table text, and what a table or an array under a secret name holds.
        {R"(login{pwd="hunter2", user="bob"})", R"(login{pwd="***", user="bob"})"},
        {"{auth = 'hunter2', n = 1}", "{auth = '***', n = 1}"},
        {R"(auth = {user = "u", pass = "p"}, n = 1)", "auth = ***, n = 1"},
        {R"({"token":["a","b"],"n":1})", R"({"token":***,"n":1})"},
        {R"({"auth":{"user":"u","p":"x]}"},"n":1})", R"({"auth":***,"n":1})"},
        {R"({"ticket":{"cut)", R"({"ticket":***)"},
        // Header lines, and "name: value" in text.
        {"Authorization: Bearer hunter2", "Authorization: ***"},
        {"GET /a\r\nCookie: sid=hunter2; theme=dark\r\nHost: h", "GET /a\r\nCookie: ***\r\nHost: h"},
        {"X-Api-Key: hunter2\nSet-Cookie:sid=hunter2", "X-Api-Key: ***\nSet-Cookie:***"},
        {"sent password: hunter2 to the server", "sent password: *** to the server"},
        {"headers Authorization: Bearer hunter2, Accept: */*", "headers Authorization: ***, Accept: */*"},
        {"answer {token: 'hunter2', n: 1}", "answer {token: '***', n: 1}"},
        // Names in single quotes, escaped names, and JSON in a query.
        {"{'pwd': 'hunter2', 'n': 'kept'}", "{'pwd': '***', 'n': 'kept'}"},
        {R"({"\u0074oken":"hunter2","n":1})", R"({"\u0074oken":"***","n":1})"},
        {R"({\"p\u0077d\":\"hunter2\",\"n\":1})", R"({\"p\u0077d\":\"***\",\"n\":1})"},
        {"q=%7B%22token%22%3A%22hunter2%22%2C%22n%22%3A1%7D&x=1", "q=%7B%22token%22%3A%22***%22%2C%22n%22%3A1%7D&x=1"},
        {"q=%7b%22pwd%22%3a+%22hunter2%22%7d", "q=%7b%22pwd%22%3a+%22***%22%7d"},
        // What is no secret stays as it is.
        {"can't find md5ab.conf key = a/b.ab", "can't find md5ab.conf key = a/b.ab"},
        {"at 12:30 http://h:80/x author: kept, monkey: kept", "at 12:30 http://h:80/x author: kept, monkey: kept"},
        {"Hash: abc; Keyboard: us; see the key:value pair", "Hash: abc; Keyboard: us; see the key:value pair"},
        {"3 == 3, 50% done, 100%", "3 == 3, 50% done, 100%"},
        {"%7B%22name%22%3A%22kept%22%7D", "%7B%22name%22%3A%22kept%22%7D"},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(MaskSecrets(text), masked) << text;
    }
}

TEST(Secrets, ALongBodyIsCutOnACharacterWithItsLength) {
    const test::FreshScene fresh;
    // The character takes three bytes, 1024 to 1026, so a cut after 1024 would leave a broken one
    // and the text has to end at 1023. The length in brackets is that of the whole body: 1023 + 3
    // + 5000 = 6026.
    const std::string body = std::string(1023, 'a') + "\xe4\xb8\xad" + std::string(5000, 'b');
    EXPECT_EQ(LoggedBody(body), std::string(1023, 'a') + "... (6026 bytes)");
    EXPECT_EQ(LoggedBody("short"), "short");
}

TEST(Debugger, NoLineCarriesASecretToTheFileOrTheLogger) {
    const test::FreshScene fresh;
    struct Sink : ILogger {
        void Log(std::string_view message, std::string_view, LogType) override { text += message; }
        std::string text;
    };
    const TestApplication application;
    const auto sink = std::make_shared<Sink>();
    Debugger::SetLogger(sink);
    int lines = 0;
    for (const char* key : {"pwd", "Auth", "KEY", "passwd", "apikey", "privateKey", "credential", "cookie",
                            "Authorization", "password", "access_token"}) {
        // Five calls for each of the eleven keys give 55 lines: JSON, a query, a form, a Lua table
        // and a header. Each holds the secret once, so the asterisks counted below must equal the
        // lines.
        Debugger::Log(Format(R"(answer {{"{0}":"hunter2","n":1}})", key));
        Debugger::LogError(Format("POST https://h/login?a=1&{0}=hunter2&b=2 failed", key));
        Debugger::LogException(Format("form {0}=hunter2&b=2 ", key), Error("refused"));
        Debugger::LogWarning(Format("sent {{{0} = 'hunter2', b = 3}}", key));
        Debugger::Log(Format("{0}: hunter2", key));
        lines += 5;
    }
    // With UseLog off, a plain line goes to the logger instead of the file. The sink must end up
    // with this line alone, which shows that nothing reached it while UseLog was on.
    Debugger::UseLog = false;
    Debugger::Log("cookie=hunter2");
    Debugger::UseLog = true;
    Debugger::SetLogger(nullptr);

    const std::string file = Text::Join(WriterLog::ReadLog(), "\n");
    EXPECT_FALSE(Text::Contains(file, "hunter2")) << file;
    EXPECT_EQ(CountOccurrences(file, "***"), lines) << file;
    // The query and the form have b=2 after the secret, two of every five lines, so 22 in all.
    // Fewer would mean that the masking ran on past the &.
    EXPECT_EQ(CountOccurrences(file, "b=2"), 2 * lines / 5);
    EXPECT_EQ(sink->text, "cookie=***");
}

TEST(Debugger, WithTheLogOffOnlyErrorsAndForcedLinesReachTheFile) {
    const test::FreshScene fresh;
    struct Sink : ILogger {
        // Keeping the last character is enough to tell the messages and their order apart; back()
        // needs a message that is not empty.
        void Log(std::string_view message, std::string_view, LogType) override { text += message.back(); }
        std::string text;
    };
    const auto sink = std::make_shared<Sink>();
    const GameLog log;
    Debugger::SetLogger(sink);
    Debugger::UseLog = false;

    Debugger::Log("a");
    Debugger::LogWarning("b");
    // With a text before it, the exception goes to the logger, as the two plain lines do. Given
    // alone, as further below, it goes to the file like an error.
    Debugger::LogException("why ", Error("c"));
    Debugger::LogError("kept");
    Debugger::LogForce("kept");
    Debugger::LogException(Error("kept"));

    EXPECT_EQ(sink->text, "abc");
    EXPECT_EQ(log.Count("\n"), 3);
    EXPECT_EQ(log.Count("kept"), 3);
}

TEST(WriterLog, TakesLinesOnlyWithAFolderOrAListener) {
    const test::FreshScene fresh;
    EXPECT_FALSE(WriterLog::TakesLines());
    {
        // The listener counts for as long as this object lives, so the end of the block takes it
        // away again.
        const WriterLog::OnLog listener([](std::string_view) {});
        EXPECT_TRUE(WriterLog::TakesLines());
    }
    EXPECT_FALSE(WriterLog::TakesLines());
    const TestApplication application;
    EXPECT_TRUE(WriterLog::TakesLines());
}

// By then the main thread's own objects are destroyed; a line that still used them would be caught by the sanitizers.
TEST(Debugger, WritesFromTheDestructorOfAStatic) {
    const test::FreshScene fresh;
    struct LogsAtExit {
        ~LogsAtExit() {
            Debugger::Log("a line while the statics are destroyed");
            Debugger::LogWarning("and another");
        }
    };
    // This is constructed when the line is reached and destroyed after main has returned, so the
    // destructor logs when the tests are already over. No EXPECT can check that; a failure shows
    // in how the process ends.
    static const LogsAtExit logsAtExit;
    Debugger::Log("a line that leaves its string for the next");
}

TEST(WriterLog, LosesNoLineOfEightThreadsAndKeepsEachOnesOrder) {
    const test::FreshScene fresh;
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    const TestApplication application;
    {
        // A jthread joins in its destructor, so the end of this block waits for all eight, and the
        // log is read after the last line was handed in.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([thread] {
                for (int line = 0; line < kLines; ++line) {
                    WriterLog::AddLog(Concat(thread, "\t", line));
                }
            });
        }
    }
    std::vector<int> next(kThreads);
    for (const std::string& line : WriterLog::ReadLog()) {
        const std::vector<std::string> fields = Text::Split(line, '\t');
        ASSERT_EQ(std::stoi(fields.at(2)), next.at(std::stoi(fields.at(1)))++);
    }
    // Lines missing from the end of a thread go unnoticed in the loop, so the totals are compared
    // as well.
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

TEST(WriterLog, HoldsTheFileStillWhileItIsSent) {
    const test::FreshScene fresh;
    const TestApplication application;
    WriterLog::AddLog("before");
    {
        const WriterLog::Sending sending;
        for (int line = 0; line < 200; ++line) {
            WriterLog::AddLog("during");
        }
        // The earlier line is on disk by now although the test called no Flush, and none of the
        // 200 is. They are held back until the block ends and then follow it: 1 + 200 = 201.
        EXPECT_EQ(application.persistent.Read("TRLog.txt"), "Log\tbefore\n");
    }
    EXPECT_EQ(WriterLog::ReadLog().size(), 201u);
}

TEST(WriterLog, AFailedReadLeavesTheLogToBeOpenedAfresh) {
    const test::FreshScene fresh;
    const TestApplication application;
    WriterLog::AddLog("first");
    // The first run has no last log. The log is then turned into the last one by the next line.
    EXPECT_THROW(WriterLog::ReadLogToStringBuilder(true), Error);
    WriterLog::AddLog("second");
    // The files are read straight from the folder below, not through WriterLog, so pending lines
    // have to be written out first.
    WriterLog::Flush();
    EXPECT_EQ(application.persistent.Read("LastLog.txt"), "Log\tfirst\n");
    EXPECT_EQ(application.persistent.Read("TRLog.txt"), "Log\tsecond\n");
    EXPECT_EQ(Text::SplitLines(application.persistent.Read("LogList.txt")).size(), 1u);

    // A log deleted under the writer is started again, not written on where no one can read it.
    ASSERT_TRUE(Files::Remove(application.persistent / "TRLog.txt"));
    EXPECT_THROW(WriterLog::ReadLog(), Error);
    WriterLog::AddLog("third");
    EXPECT_EQ(WriterLog::ReadLog(), std::vector<std::string>{"Log\tthird"});
    // With TRLog.txt gone there was nothing to turn into the last log, so the older one stays.
    EXPECT_EQ(application.persistent.Read("LastLog.txt"), "Log\tfirst\n");
}

TEST(LogFiles, RotationDropsOnlyTheOldestOfTenDatedCopies) {
    const test::FreshScene fresh;
    const TempFolder folder;
    std::string list;
    for (int copy = 0; copy < 10; ++copy) {
        list += folder.Write(Concat("CacheLog_", copy, ".txt"), "old") + "\n";
    }
    folder.Write("LogList.txt", list);
    // Each LogFiles acts as one run. The first finds no TRLog.txt, so it has nothing to keep; the
    // second adds a copy to the ten already listed, and the eleventh pushes out CacheLog_0.txt.
    LogFiles(folder.Path()).Append("first run\n");
    EXPECT_FALSE(folder.Has("LastLog.txt"));
    LogFiles(folder.Path()).Append("second run\n");

    const std::vector<std::string> paths = Text::SplitLines(folder.Read("LogList.txt"));
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_TRUE(std::regex_search(paths.back(), std::regex(R"(//CacheLog(_\d\d){6}\.txt$)"))) << paths.back();
    EXPECT_EQ(Files::Read(paths.back()), "first run\n");
    EXPECT_EQ(folder.Read("LastLog.txt"), "first run\n");
    EXPECT_EQ(folder.Read("TRLog.txt"), "second run\n");
    EXPECT_FALSE(folder.Has("CacheLog_0.txt"));
    EXPECT_TRUE(folder.Has("CacheLog_1.txt"));
}

TEST(LogFiles, TwelveRestartsInDifferentSecondsKeepTheTenLatestEarlierRuns) {
    const test::FreshScene fresh;
    const TempFolder folder;
    // Run r starts at 23:59:(47 + r).
    for (int run = 1; run <= 12; ++run) {
        // The clock is handed in, so the runs get different seconds without waiting. Run 12 starts
        // at 23:59:59, so no name passes into the next day.
        const auto clock = [run] { return DateTime(2026, 12, 31, 23, 59, 47).AddSeconds(run); };
        LogFiles(folder.Path(), clock).Append(Concat("run ", run, "\n"));
    }

    // Eleven copies are made, at the starts of runs 2 to 12, and the oldest, from second 49 with
    // run 1 in it, is dropped. The first one left is from second 50, the start of run 3, and holds
    // run 2.
    const std::vector<std::string> expected = {
        "26_12_31_23_59_50", "26_12_31_23_59_51", "26_12_31_23_59_52", "26_12_31_23_59_53", "26_12_31_23_59_54",
        "26_12_31_23_59_55", "26_12_31_23_59_56", "26_12_31_23_59_57", "26_12_31_23_59_58", "26_12_31_23_59_59"};
    const std::vector<std::string> paths = Text::SplitLines(folder.Read("LogList.txt"));
    ASSERT_EQ(paths.size(), expected.size());
    for (size_t copy = 0; copy < paths.size(); ++copy) {
        // The copy made at the start of run r + 1 holds run r.
        EXPECT_EQ(paths[copy], folder.Path() + "//CacheLog_" + expected[copy] + ".txt");
        EXPECT_EQ(Files::Read(paths[copy]), Concat("run ", copy + 2, "\n"));
    }
    EXPECT_FALSE(folder.Has("CacheLog_26_12_31_23_59_49.txt"));
    EXPECT_EQ(folder.Read("LastLog.txt"), "run 11\n");
    EXPECT_EQ(folder.Read("TRLog.txt"), "run 12\n");
}

TEST(LogFiles, DeletesNothingButItsOwnDatedCopies) {
    const test::FreshScene fresh;
    const TempFolder folder;
    // A listed path is deleted if both its folder and its name fit: save.dat has the wrong name,
    // the first CacheLog_a.txt lies outside logs, and the last fits in both.
    const std::vector<std::string> paths = {folder.Write("logs/save.dat", ""), folder.Write("CacheLog_a.txt", ""),
                                            folder.Write("logs/CacheLog_a.txt", "")};
    // A copy that cannot be deleted, here a folder that is not empty, is reported and the rest are deleted.
    const std::string stuck = folder.Write("logs/CacheLog_0.txt/inner", "");
    const std::string stuckCopy = Files::FolderOf(stuck);
    const std::string after = folder.Write("logs/CacheLog_b.txt", "");
    folder.Write("logs/LogList.txt", Text::Join(paths, "\n") + "\n" + stuckCopy + "\n" + after);
    const LogFiles::Failures failures = LogFiles(folder / "logs").DeleteListed();
    EXPECT_TRUE(folder.Has("logs/save.dat"));
    EXPECT_TRUE(folder.Has("CacheLog_a.txt"));
    EXPECT_FALSE(folder.Has("logs/CacheLog_a.txt"));
    EXPECT_FALSE(folder.Has("logs/CacheLog_b.txt"));
    // The two paths that do not fit are passed over without a report; the one failure is the copy
    // that could not be deleted.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, stuckCopy);
}

}  // namespace
}  // namespace test
