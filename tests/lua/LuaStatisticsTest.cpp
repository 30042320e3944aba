/*
 * Checks the call statistics of bound Lua functions, first by running scripts with counting
 * switched on and off, then by feeding times straight into items and reading the reports. Items
 * are found by name and created on first request, and each report sorts them by one measure.
 * Reports go either to the log or to a CSV file in the test application's persistent folder.
 */
#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "lua/LuaFunctionStatisticsManager.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using LuaStatistics::LuaFunctionStatisticsManager;

class LuaStatisticsTest : public test::FreshSceneTest {
protected:
    // Made before any LuaHost, which then uses this application and does not configure its own.
    test::TestApplication application;
    LuaFunctionStatisticsManager& statistics = LuaFunctionStatisticsManager::instance();
    test::LogCapture log;
};

TEST_F(LuaStatisticsTest, CountsBoundCallsOnlyWhileOpen) {
    const test::LuaHost lua("go = Engine.GameObject.New('A')");
    // Each open round counts two SetActive calls, the second failing inside pcall for lack of an
    // object, and one read and one write of name. Two open rounds make 4 of each.
    for (const bool open : {true, false, true}) {
        statistics.SetOpen(open);
        lua.Run("go:SetActive(true) go.name = go.name pcall(go.SetActive)");
    }
    EXPECT_EQ(statistics.GetItem("Engine.GameObject:SetActive").num, 4);
    EXPECT_EQ(statistics.GetItem("Engine.Object.name").num, 4);
    EXPECT_GT(statistics.GetItem("Engine.Object.name").totalTime, 0);
}

TEST_F(LuaStatisticsTest, TheLogReportHasTwoRowsMoreThanAskedFor) {
    statistics.GetItem("unused");
    statistics.GetItem("slow").AddNum(1500, "x");
    for (const double time : {1, 2, 3}) {
        statistics.GetItem("busy").AddNum(time, "");
    }
    // Asking for 0 rows yields two: busy with 3 calls, then slow with 1. For busy, 1 + 2 + 3 gives
    // 6 in total and 2 on average.
    statistics.NumberTop(0, true);
    EXPECT_TRUE(
        log.Contains("TotalTime:6.000000\tTime:3.000000\tAverageTime:2.000000\tNum:3\tbusy\t\r\n"
                     "TotalTime:1,500.000000\tTime:1,500.000000\tAverageTime:1,500.000000\tNum:1\tslow\tx\r\n"));
    EXPECT_FALSE(log.Contains("unused"));

    // Two rows more than INT_MAX do not fit in an int, and the report must still reach the last
    // item.
    statistics.MaximumTimeTop(INT_MAX, true);
    EXPECT_TRUE(log.Contains("busy\t\r\nTotalTime:0.000000\tTime:0.000000\tAverageTime:0.000000\tNum:1\tunused"));
    // Nothing was ever added to this item, yet it has a count of 1 after the reports.
    EXPECT_EQ(statistics.GetItem("unused").num, 1);
}

TEST_F(LuaStatisticsTest, TheFileReportKeepsTheFiveLongestCalls) {
    char note = 'a';
    // The two times of 2.0 compete for the fifth place, and the earlier one, noted as a, keeps it.
    for (const double time : {2.0, 6.0, 1.0, 4.0, 5.5, 3.0, 2.0}) {
        statistics.GetItem("A:B").AddNum(time, std::string(1, note++));
    }
    statistics.GetItem("A:B").AddNum(0.5, "");
    statistics.TotalTimeTop(1, false);

    const auto files = Files::ListFiles(application.persistent.Path());
    const auto report = std::find_if(files.begin(), files.end(), [](auto& name) { return name.ends_with(".csv"); });
    ASSERT_NE(report, files.end());
    EXPECT_TRUE(log.Contains("/Android-Lua调用Vesk监测报告-20"));
    // The eight times add up to 24, so the average is 3. The list of longest calls contains commas
    // and is therefore quoted.
    EXPECT_EQ(application.persistent.Read(*report),
              "TotalTime,Time,AverageTime,Num,className\r\n24,\"6,b|5.5,e|4,d|3,f|2,a|\",3,8,A:B\r\n");
}

}  // namespace
