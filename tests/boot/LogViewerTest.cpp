/*
 * Drives the log viewer and the engine log bridge and reads back what they show or write. The
 * fixture builds a viewer from bare controls. Its tests put text into the log or the user log,
 * work the toggles and buttons, and read the text of the list's active items. The UniOutLog tests
 * do without the viewer: they add the component or start its routine in a fresh scene, then search
 * the written game log. Much of the state is static, so a test sets or clears what it relies on
 * before it checks.
 */
#include <filesystem>

#include "boot/log/LogUI.h"
#include "boot/log/UniOutLog.h"
#include "core/Debugger.h"
#include "core/log/WriterLog.h"
#include "engine/base/Files.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "net/logs/LogSendHelper.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/widgets/lists/Tessaly.h"
#include "ui/widgets/lists/UIList.h"

namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;

/// A viewer with the level filters, the user-log tab, the font buttons, the send buttons with their warning, and a
/// list of rows of 10 units.
class LogViewerTest : public test::UiFixture {
protected:
    // The panel is inactive while its controls are wired and becomes active last, so code that
    // waits for activation finds every field filled.
    LogViewerTest() {
        RectTransform& panel = AddRect({0, 0, 100, 100});
        panel.GetGameObject()->SetActive(false);
        ui = &Attach<LogUI>(panel);
        ui->mBtnKyLog = &AddControl<Toggle>({0, 0, 1, 1}, &panel);
        ui->mBtnUserLog = &AddControl<Toggle>({0, 0, 1, 1}, &panel);
        ui->mToggle1 = &AddControl<Toggle>({0, 0, 1, 1}, &panel);
        ui->mToggle2 = &AddControl<Toggle>({0, 0, 1, 1}, &panel);
        ui->mToggle3 = &AddControl<Toggle>({0, 0, 1, 1}, &panel);
        ui->mFont1 = &AddControl<Button>({0, 0, 1, 1}, &panel);
        ui->mFont2 = &AddControl<Button>({0, 0, 1, 1}, &panel);
        ui->mBtnSendLast = &AddControl<Button>({0, 0, 1, 1}, &panel);
        ui->mConfirmSend = &AddControl<Button>({0, 0, 1, 1}, &panel);
        ui->mTextSendTips = &Add<TextGraphic>({0, 0, 1, 1}, &panel);

        // The template for the list's rows has no parent in the panel and lies 500 units away, so
        // it is not mistaken for a row.
        TextGraphic& row = Add<TextGraphic>({0, -500, 100, 10});
        Attach<LogUIItem>(row).textUI = &row;
        Image& back = AddImage({0, 0, 100, 100}, Color::Black(), &panel);
        ScrollRect& view = Attach<ScrollRect>(back);
        view.content = &AddRect({0, 0, 100, 100}, &back);
        // Without this the group could stretch the rows over the content's 100 units instead of
        // leaving them 10 high.
        Attach<VerticalLayoutGroup>(*view.content).SetChildForceExpandHeight(false);
        UIList& list = Attach<UIList>(back);
        list.ItemPrefab = row.GetComponent<LogUIItem>();
        list.Scroller = &Attach<Corvex::Tessaly::Tessaly>(back);
        ui->mUIList = &list;
        ui->mLoopScrollRect = &view;
        panel.GetGameObject()->SetActive(true);
    }

    // Sets all three toggles silently and then calls the last one's handler by hand, so the viewer
    // filters once, with the full combination in place. Notifying setters would also filter for
    // the combinations in between.
    void Filter(bool logs, bool warnings, bool errors) const {
        ui->mToggle1->SetIsOnWithoutNotify(logs);
        ui->mToggle2->SetIsOnWithoutNotify(warnings);
        ui->mToggle3->SetIsOnWithoutNotify(errors);
        ui->mToggle3->onValueChanged(errors);
    }

    // Runs a frame before reading, so that work the list leaves to the frame loop is done. The
    // texts come in the list's own order, which puts the newest line first.
    std::vector<std::string> Rows() const {
        RunFrame();
        std::vector<std::string> rows;
        for (const Handle<UIListItem>& item : ui->mUIList->GetActiveItemList()) {
            rows.push_back(item.As<LogUIItem>()->textUI->GetText());
        }
        return rows;
    }

    LogUI* ui = nullptr;
};

TEST_F(LogViewerTest, FiltersTheLogByLevelAndShowsTheNewestFirst) {
    const WriterLog::Sending still;
    // The level is the word before the tab. "its stack" has none and goes with the warning above
    // it, so it shows when only warnings are on. The blank line gives no row. Numbers count the
    // shown lines, not those of the file: "done" is 0 when warnings are hidden.
    Files::Replace(WriterLog::Outpath(), "Warn\ta warning\nits stack\nLog\tdone\n\nError\tbroken\n");

    const struct {
        bool logs, warnings, errors;
        std::vector<std::string> rows;
    } cases[] = {
        {false, true, false, {"1 its stack", "0 Warn\ta warning"}},
        {true, false, false, {"0 Log\tdone"}},
        {true, false, true, {"1 Error\tbroken", "0 Log\tdone"}},
    };
    for (const auto& [logs, warnings, errors, rows] : cases) {
        Filter(logs, warnings, errors);
        EXPECT_EQ(Rows(), rows) << logs << warnings << errors;
    }
    // Error lines are magenta, and a line without a level has the page's colour.
    Filter(false, true, true);
    // No frame runs between the filter and this reading, so the handler itself must have brought
    // the list from two items to three. Newest first, they are the error, the stack line and the
    // yellow warning.
    const std::vector<Handle<UIListItem>> items = ui->mUIList->GetActiveItemList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].As<LogUIItem>()->textUI->GetColor(), Color(1, 0, 1, 1));
    EXPECT_EQ(items[1].As<LogUIItem>()->textUI->GetColor(), Color::White());
    EXPECT_EQ(items[2].As<LogUIItem>()->textUI->GetColor(), Color(1, 1, 0, 1));

    // The user log is static, so it is emptied first; otherwise entries of earlier tests would add
    // rows.
    Debugger::ClearUserLog();
    Debugger::UserLog("mine");
    ui->mBtnUserLog->SetIsOn(true);
    ASSERT_EQ(Rows().size(), 1u);
    // Only the number in front and the message at the end are checked; what stands between them is
    // left open.
    EXPECT_TRUE(Rows()[0].starts_with("0 ") && Rows()[0].ends_with(": mine")) << Rows()[0];
    // Switching off first makes the next call a real change, whatever state the toggle had. The
    // three rows show that the last level filter still holds after the visit to the other tab.
    ui->mBtnKyLog->SetIsOn(false);
    ui->mBtnKyLog->SetIsOn(true);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Debugger::GetUserLog().size(), 1u);
}

TEST_F(LogViewerTest, TheFontButtonsStepByFiveWithinTenToForty) {
    const WriterLog::Sending still;
    Files::Replace(WriterLog::Outpath(), "Log\tone\n");
    Filter(true, true, true);
    ASSERT_EQ(Rows().size(), 1u);
    const Handle<TextGraphic> text = ui->mUIList->GetActiveItemList().at(0).As<LogUIItem>()->textUI;
    // The step starts from the size the text has at the click. 38 + 5 = 43 is cut to 40 and 12 - 5
    // = 7 is raised to 10, while 30 and 20 move by the full five.
    const std::tuple<int, Button*, int> cases[] = {
        {38, ui->mFont1.Get(), 40}, {30, ui->mFont1.Get(), 35}, {12, ui->mFont2.Get(), 10}, {20, ui->mFont2.Get(), 15}};
    for (const auto& [before, button, after] : cases) {
        text->SetFontSize(before);
        button->onClick();
        EXPECT_EQ(text->FontSize(), after) << before;
    }
}

TEST_F(LogViewerTest, ALargeLastLogIsSentOnlyAfterTheWarning) {
    WriterLog::AddLog("one");
    WriterLog::Flush();
    const std::string last = WriterLog::LastLogPath();
    // resize_file needs an existing file, so an empty one is written first. Growing it gives the
    // size without composing 103 MB of text; the tip counts in units of 1024 * 1024 bytes.
    Files::Write(last, "");
    std::filesystem::resize_file(last, 103 * 1024 * 1024);

    ui->mBtnSendLast->onClick();
    EXPECT_EQ(ui->mTextSendTips->GetText(), "上次日志大小:103MB,建议拷贝文件,直接发送可能导致游戏闪退");
    EXPECT_TRUE(ui->mConfirmSend->GetGameObject()->ActiveSelf());
    // The helper component is the sign that sending has begun: it is absent after the first click
    // and present once the confirm button is pressed.
    EXPECT_FALSE(ui->GetComponent<LogSendHelper>());

    ui->mConfirmSend->onClick();
    EXPECT_FALSE(ui->mConfirmSend->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ui->GetComponent<LogSendHelper>());
}

TEST(UniOutLog, TheVersionTypeOpensTheGateAndEngineLinesReachTheFile) {
    const test::FreshScene fresh;
    // Containing "release" is not enough: "sn_release" opens the gate and "release_1" does not.
    // The type asked about is stored in VersionType even when the gate stays closed.
    const std::pair<std::string_view, bool> types[] = {{"st_1", false},     {"internal_st", true}, {"sn_release", true},
                                                       {"st", false},       {"s0", false},         {"xres", true},
                                                       {"release_1", false}};
    for (const auto& [type, opens] : types) {
        EXPECT_EQ(UniOutLog::IsNeedShowLog(type), opens) << type;
        EXPECT_EQ(UniOutLog::VersionType, type);
    }

    const test::TestApplication application;
    const test::GameLog log;
    GameObject::Create("LogNode")->AddComponent<UniOutLog>();
    {
        const test::LogCapture console;
        Log::Warning("slow frame");
        Log::Error("broken");
    }
    EXPECT_TRUE(log.Contains("OutLog Start"));
    EXPECT_TRUE(log.Contains(": Kelda Warn slow frame")) << log.Text();
    EXPECT_TRUE(log.Contains(": Kelda Error broken")) << log.Text();
    // One line at error level means that the warning was not written as an error and the error was
    // not written twice.
    EXPECT_EQ(log.Count("Error\t"), 1);
}

TEST(UniOutLog, ReadsThePackagesBuildStampAndUpdateFlag) {
    const test::FreshScene fresh;
    const test::TestApplication application;
    const test::LuaHost lua;
    const test::GameLog log;
    // Starts the routine anew on each call and runs frames until its handle tests false, which is
    // when it has ended.
    const auto readPackage = [] {
        const RoutineHandle reading = StartDetachedRoutine(UniOutLog::GetPackageAddVer());
        test::RunRealFramesUntil([&] { return !reading; });
    };
    readPackage();
    EXPECT_TRUE(lua.Eval<bool>("UniOutLog.VersionAdd == nil"));
    EXPECT_TRUE(log.Contains(": not find file ")) << log.Text();
    EXPECT_TRUE(log.Contains(": version Add:\n")) << log.Text();
    EXPECT_FALSE(UniOutLog::HasPackageUpdate);

    // The files appear only after the first reading, so the second one shows that the stamp and
    // the flag are read again on every run.
    application.WriteStreamingAsset("Android/time.txt", "0612");
    application.WriteStreamingAsset("PackageUpdate.txt", "1");
    readPackage();
    EXPECT_EQ(lua.Eval<std::string>("UniOutLog.VersionAdd"), "0612");
    EXPECT_TRUE(log.Contains(": version Add:0612\n")) << log.Text();
    EXPECT_TRUE(UniOutLog::HasPackageUpdate);
}

}  // namespace
