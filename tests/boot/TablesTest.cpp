/*
 * Checks the table helpers: the CRC64 hash, the tab-separated reader and the Sqlite registry.
 * TabFile is a cursor that has to be moved onto a row with Next before cells are read. Sqlite must
 * be sized by Init before tables are added or queried, and its failed lookups are seen through the
 * game log while the result stays an empty table.
 */
#include <gtest/gtest.h>

#include "boot/tables/CRC64.h"
#include "boot/tables/Sqlite.h"
#include "boot/tables/TabFile.h"
#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace BraskClient;
using namespace engine;

TEST(CRC64, HashesTheLowSevenBitsAndFoldsCaseOnRequest) {
    const test::FreshScene fresh;
    EXPECT_EQ(CRC64::GetCRC64("123456789"), 0xE9C6D914C4B8D9CAull);
    EXPECT_EQ(CRC64::GetCRC64("abc"), 0x4431BB39B27363A7ull);
    EXPECT_EQ(CRC64::GetCRC64I("ABC"), 0x4431BB39B27363A7ull);
    EXPECT_NE(CRC64::GetCRC64("ABC"), CRC64::GetCRC64("abc"));
    EXPECT_EQ(CRC64::GetCRC64(""), 0u);
}

TEST(TabFile, ReadsCellsByNameOrNumber) {
    const test::FreshScene fresh;
    // The header and the blank line after it are not rows, which leaves two.
    TabFile file("t.txt", "a\tb\r\n\r\n1\t\r\n7\t2.5\t9\r\n");
    ASSERT_EQ(file.GetCount(), 2);
    // No row is current until the first Next, so reading a cell here throws.
    EXPECT_THROW(file.GetString("a"), Error);
    ASSERT_TRUE(file.Next());
    // An empty cell reads as "" or 0, while an unknown column gives nullopt.
    EXPECT_EQ(file.GetString("b"), "");
    EXPECT_EQ(file.GetInt32("b"), 0);
    EXPECT_EQ(file.GetString("c"), std::nullopt);
    EXPECT_EQ(file.GetInt32(0), 1);
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file.GetDouble("b"), 2.5);
    // The header names two columns, so this third cell is reached by number; 3 is past the row's
    // end.
    EXPECT_EQ(file.GetValueString(2), "9");
    EXPECT_EQ(file.GetValueString(3), std::nullopt);
    EXPECT_FALSE(file.Next());
    file.Begin();
    EXPECT_TRUE(file.Next());
    // Lines that end with a line feed alone are one line.
    EXPECT_EQ(TabFile("u.txt", "a\nb\n1\n").GetCount(), 0);
}

TEST(Sqlite, RegistersTablesAndAnswersEveryQueryWithAnEmptyTable) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    Sqlite::Init(3, 2);
    Sqlite::InitLanguage(1, 1);
    {
        const test::GameLog log;
        Sqlite::AddTable(0, 1, "items.db", {"select *", "select * where id = ?"});
        EXPECT_FALSE(log.HasErrors()) << log.Text();
        EXPECT_EQ(Sqlite::QueryDB(0, "7", std::nullopt, std::nullopt).Length(), 0);
        EXPECT_FALSE(log.HasErrors()) << log.Text();
    }
    // Table 1 was never added, so it falls to database 0, which has no file name and no statement
    // for it. The first two rows make the same call and look for different messages.
    const struct {
        int table;
        std::vector<Sqlite::Key> keys;
        std::string_view error;
    } cases[] = {
        {1, {}, "第一次获取数据库，必须制定数据库文件名！"},
        {1, {}, "缺少整表预编译语句，db：0，table：1"},
        {1, {"a"}, "缺少单key预编译语句，db：0，table：1"},
        {1, {"a", "b"}, "缺少双key预编译语句，db：0，table：1"},
        {1, {"a", "b", "c"}, "缺少三key预编译语句，db：0，table：1"},
    };
    for (const auto& [table, keys, error] : cases) {
        const test::GameLog log;
        std::vector<Sqlite::Key> all = keys;
        // QueryDB takes three keys, so the missing ones are filled with default values.
        all.resize(3);
        EXPECT_EQ(Sqlite::QueryDB(table, all[0], all[1], all[2]).Length(), 0);
        EXPECT_TRUE(log.Contains(error)) << log.Text();
    }
    {
        const test::GameLog log;
        // A database already made needs no name.
        Sqlite::AddTable(2, 1, "", {});
        EXPECT_FALSE(log.HasErrors()) << log.Text();
        EXPECT_EQ(Sqlite::QueryDB(2, std::nullopt, std::nullopt, std::nullopt).Length(), 0);
        EXPECT_TRUE(log.Contains("缺少整表预编译语句，db：1，table：2")) << log.Text();
    }
    // Init made room for tables 0 to 2; a number past them throws instead of logging.
    EXPECT_THROW(Sqlite::QueryDB(3, std::nullopt, std::nullopt, std::nullopt), Error);
}

TEST(Sqlite, InitDirsKeepsAFilledDatabaseAndReplacesAnEmptyOne) {
    const test::FreshScene fresh;
    const test::TestApplication application(RuntimePlatform::WindowsPlayer);
    application.WriteStreamingAsset("TableCfgs/full.db", "new");
    application.WriteStreamingAsset("TableCfgs/empty.db", "new");
    application.WriteStreamingAsset("TableLang/lang.db", "words");
    // Each folder is made when it is first asked for.
    EXPECT_TRUE(Files::IsFolder(Sqlite::DBDir()));
    EXPECT_TRUE(Files::IsFolder(Sqlite::DBLanguageDir()));
    // These copies must exist before InitDirs runs. The one with content survives as "old", the
    // zero-length one is overwritten with "new", and lang.db, which has no copy yet, is simply
    // created.
    Files::Write(Sqlite::DBDir() + "/full.db", "old");
    Files::Write(Sqlite::DBDir() + "/empty.db", "");

    Sqlite::InitDirs(Sqlite::Names{"full.db", "empty.db"}, Sqlite::Names{"lang.db"});
    EXPECT_EQ(Files::Read(Sqlite::DBDir() + "/full.db"), "old");
    EXPECT_EQ(Files::Read(Sqlite::DBDir() + "/empty.db"), "new");
    EXPECT_EQ(Files::Read(Sqlite::DBLanguageDir() + "/lang.db"), "words");
}

}  // namespace
