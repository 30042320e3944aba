/*
 * Checks what the facade's Report sends for an event id: its progress number, description, kind
 * and role, and the funnel step that some events add. Progress is one number, the up value times
 * 1000 plus the down value, and it moves on from report to report, so the order of reports
 * matters. The last tests cover reports that come in series, as during an update, or that are held
 * back and let out frame by frame.
 */
#include "core/GameState.h"
#include "core/startup/KVconfig.h"
#include "engine/base/Stopwatch.h"
#include "engine/device/Preferences.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/platform/SdkFixture.h"

namespace test {
namespace {

using namespace engine;
using namespace testing;

class Reports : public SdkFixture {
protected:
    void SetUp() override { Start(Build::Publishing); }

    // Gives the "extra" part of the last report, since earlier ones may still be waiting in the
    // transcript. Taking them empties it, other SDK calls included. A null Json means that nothing
    // was reported.
    Json DetailsOf(std::string_view arguments) const {
        lua.Run(Concat("sdk:Report(", arguments, ")"));
        const std::vector<Json> reports = TakeReports();
        return reports.empty() ? Json() : reports.back().At("extra");
    }
};

TEST_F(Reports, CarryTheProgressTheDescriptionAndTheKind) {
    // The first placeholder given for an id holds: 800 is sent as 801000, not 802000.
    lua.Run("sdk:AddPlaceholderReportEventIds(800, 801); sdk:AddPlaceholderReportEventIds(800, 802)");
    // Entries that are no number are passed over. Event 250 then carries its own id times 1000 and
    // leaves the running count alone.
    lua.Run("sdk:AddNotUpValueReportEvent('250,x,')");
    // The rows share one count, so they can't be reordered: 1000, 1001, then 1002 past the 250
    // between them. Event 1000 raises the up value and clears the down value, turning 1000001 into
    // 1001000.
    const struct {
        std::string_view arguments, progress, description, kind;
    } cases[] = {
        {"ReportEvent.GameStart", "1000", "游戏启动", ""},
        {"1, nil, '!'", "1001", "游戏启动!", ""},
        {"250", "250000", "打开公告", ""},
        {"1040", "1002", "报错记录", "2"},
        {"800, nil, 'own'", "801000", "own", ""},
        {"1010", "1000000", "完成引导", "4"},
        {"1020", "1000001", "完成剧情动画", "5"},
        {"1000", "1001000", "完成任务", "1"},
        {"50000, nil, '按钮点击'", "", "行为日志按钮点击", "7"},
        {"50000", "", "行为日志", "6"},
    };
    for (const auto& [arguments, progress, description, kind] : cases) {
        const Json details = DetailsOf(arguments);
        EXPECT_EQ(details.GetString("extra_1"), progress) << arguments;
        EXPECT_EQ(details.GetString("extra_2"), description) << arguments;
        EXPECT_EQ(details.GetString("extra_3"), kind) << arguments;
    }
    BraskClient::GameState::CurVersionType = "st1";
    EXPECT_TRUE(DetailsOf("1040").IsNull());
}

TEST_F(Reports, TakeAsMuchOfARoleAsCanBeRead) {
    EXPECT_EQ(DetailsOf("260, role").GetInt("role_paid"), 1);
    // A balance that is no number costs the report its role_paid, but not the name.
    const Json partial = DetailsOf("260, {roleName = 'Bo', balance = 'much'}");
    EXPECT_EQ(partial.GetString("role_name"), "Bo");
    EXPECT_FALSE(partial.Contains("role_paid"));
}

TEST_F(Reports, ARolesProgressIsKeptAndNeverOverflowsIntoTheStep) {
    // Stored under the role's name, and set before EnterGame, which takes them up.
    Preferences::SetInt("ReportUpValue_Ann", 1005);
    Preferences::SetInt("ReportDownValue_Ann", 998);
    lua.Run("sdk:EnterGame(role)");
    EXPECT_EQ(DetailsOf("1010").GetString("extra_1"), "1005998");
    lua.Run("sdk:Report(1010)");
    // The down value stops at 999. One more would make 1006000, which reads as the next up value.
    EXPECT_EQ(DetailsOf("1010").GetString("extra_1"), "1005999");
    lua.Run("sdk:Report(1000)");
    EXPECT_EQ(Preferences::GetInt("ReportUpValue_Ann"), 1006);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Preferences::GetInt("ReportDownValue_Ann", -1), 0);
}

TEST_F(Reports, AnEventWithAFunnelStepSendsThatToo) {
    // The key is the event id plus 100000, the value an id, a depth and a description. The second
    // row lacks a part and the third has no number for its depth, so only event 10 sends a funnel
    // step.
    KVconfig::OnLoad(Lines{"100010=logo&2&Shown", "100020=two&parts", "100030=bad&x&depth"});
    lua.Run("sdk.mRoleId = '7'; sdk:Report(10); sdk:Report(20); sdk:Report(30)");
    EXPECT_THAT(
        TakeSdkCalls(),
        ElementsAre(
            R"(stats/reportDataFunnel {"event_id":"logo","event_label":"game","desc":"Shown","extra":{"depth":2,"game_version":"","account":"","server_id":"","role_id":"7","cdn_link":"","spare_one":""}})"));
    EXPECT_TRUE(log.Contains("ReportDataFunnel: event_id=logo;event_label=game;desc=Shown;ExtraBegin: depth=2;"));
}

TEST_F(Reports, AnUpdateReportsEachTenthOnce) {
    // Comes before the beginning and so sends nothing.
    Sdk().ReportUpdateProcess(0.5f);
    Sdk().BeginReportUpdateProcess();
    Sdk().ReportUpdateProcess(0.35f);
    Sdk().ReportUpdateProcess(0.39f);
    // The id is 105 plus the tenths reached: 0.35 gives 105 to 108, and 0.39 is still in the same
    // tenth.
    EXPECT_THAT(TakeReportIds(), ElementsAre(105, 106, 107, 108));
    Sdk().ReportUpdateProcess(3);
    Sdk().EndReportUpdateProcess();
    // A progress of 3 counts as full and fills in tenths four to ten, 109 to 115. The end then
    // sends 115 again and 116.
    EXPECT_THAT(TakeReportIds(), ElementsAre(109, 110, 111, 112, 113, 114, 115, 115, 116));
}

TEST_F(Reports, AfterTheRoleScreenTheyGatherAndLeaveOneAFrame) {
    lua.Run("sdk:Report(290); for id = 401, 410 do sdk:Report(id) end");
    const Stopwatch waited;
    RunRealFramesUntil([&] { return waited.Seconds() > 1.2; });
    // Ten reports are still held after more than a second; only 290 itself went out at once.
    EXPECT_THAT(TakeReportIds(), ElementsAre(290));

    // The eleventh sets them going, in the order they were made.
    Sdk().Report(411);
    std::vector<int> sent;
    RunRealFramesUntil([&] {
        const std::vector<int> ofFrame = TakeReportIds();
        EXPECT_LE(ofFrame.size(), 1u);
        sent.insert(sent.end(), ofFrame.begin(), ofFrame.end());
        return sent.size() == 11;
    });
    EXPECT_THAT(sent, ElementsAre(401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411));
}

}  // namespace
}  // namespace test
