/*
 * Shows the log file or the user log in a list, and sends log files. Either page fills `mLogStr`
 * and sets `logPage`, then `ShowData` gives the list a row count and a renderer that reads both.
 * Sending first checks the file's size: a small log goes out at once, while a large one waits for
 * a confirmation that finds its file by `mSendType`. The sender gets the viewer itself as the view
 * for its progress and tips. Controls may be unset, so they are tested before use.
 */
#include "boot/log/LogUI.h"

#include <algorithm>

#include "assets/AssetDepot.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "core/log/WriterLog.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/SceneManager.h"
#include "ui/widgets/lists/UIList.h"
#include "update/UpdateManager.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr int64_t kMostBytesToShow = 100 * 1024 * 1024;
// Slightly above the limit for showing: a log of 100.5 MB is not shown, yet is sent without a
// question.
constexpr int64_t kMostBytesToSend = 101 * 1024 * 1024;
constexpr int kFontStep = 5;
constexpr int kLargestFont = 40;
constexpr int kSmallestFont = 10;
constexpr int kFilePage = 0;
constexpr int kUserPage = 4;
constexpr std::string_view kSendWarning = "MB,建议拷贝文件,直接发送可能导致游戏闪退";

enum class Level { Log, Warn, Error };

/// The level that a line starts, if it starts one.
std::optional<Level> LevelOf(std::string_view line) {
    if (line.starts_with("Log")) {
        return Level::Log;
    }
    if (line.starts_with("Warn") || line.starts_with("Exception")) {
        return Level::Warn;
    }
    if (line.starts_with("Error") || line.starts_with("Assert")) {
        return Level::Error;
    }
    // Such a line, for example a stack frame, continues the entry above it. `ClickKyLog` then
    // keeps the previous level, and `OnItemRender` falls back to the page's colour.
    return std::nullopt;
}

// Switches the whole object of a control. An unset control is skipped, so callers need no test of
// their own.
void SetShown(const Handle<Component>& component, bool show) {
    if (component) {
        component->GetGameObject()->SetActive(show);
    }
}

template <class... Args>
void Listen(const Handle<Button>& button, LogUI* panel, void (LogUI::*method)(Args...)) {
    if (button) {
        button->onClick += Bind(panel, method);
    }
}

}  // namespace

// The line is the object's name; a null object gives an empty row.
void LogUIItem::SetData(Handle<Object> obj) {
    SetLine(obj ? obj->Name() : "");
}

void LogUIItem::SetLine(std::string line) {
    _str = std::move(line);
    RefreshCellView();
}

void LogUIItem::RefreshCellView() {
    if (textUI) {
        textUI->SetText(_str);
    }
}

void LogUI::Awake() {
    Instance = this;
    Init();
}

void LogUI::Init() {
    if (mBtnKyLog) {
        mBtnKyLog->onValueChanged += Bind(this, &LogUI::ClickKyLog);
    }
    if (mBtnUserLog) {
        mBtnUserLog->onValueChanged += Bind(this, &LogUI::ClickUserLog);
    }
    for (const Handle<Toggle>& toggle : {mToggle1, mToggle2, mToggle3}) {
        if (toggle) {
            toggle->onValueChanged += Bind(this, &LogUI::ClickRefeshKyLog);
        }
    }
    if (mBtnClose) {
        mBtnClose->onClick += Bind(this, [this] { GetGameObject()->SetActive(false); });
    }
    Listen(mFont1, this, &LogUI::CilckFontAdd);
    Listen(mFont2, this, &LogUI::CilckFontDec);
    Listen(mBtnSend, this, &LogUI::CilckSendBtn);
    Listen(mBtnSendLast, this, &LogUI::CilckSendLastBtn);
    Listen(mCancleSend, this, &LogUI::CilckCancleSendBtn);
    Listen(mConfirmSend, this, &LogUI::CilckConfirmSendBtn);
    Listen(mBtnUpdateFail, this, &LogUI::ClickBtnUpdateFail);
    if (mBtnKyLog) {
        // Off and then on makes a real change to "on", whichever state was saved, so that the
        // listener added above runs and loads the file page. This has to follow the adding of the
        // listeners.
        mBtnKyLog->SetIsOn(false);
        mBtnKyLog->SetIsOn(true);
    }
    SceneManager::sceneLoaded += Bind(this, [this](const std::shared_ptr<Scene>&, LoadSceneMode) { Relayout(); });
    SceneManager::activeSceneChanged +=
        Bind(this, [this](const std::shared_ptr<Scene>&, const std::shared_ptr<Scene>&) { Relayout(); });
    SceneManager::sceneUnloaded += Bind(this, [this](const std::shared_ptr<Scene>&) { Relayout(); });
}

// Switching the object off and on makes it start afresh in the changed set of scenes. A hidden
// viewer is left alone, as this would otherwise open it.
void LogUI::Relayout() {
    if (GetGameObject()->ActiveInHierarchy()) {
        GetGameObject()->SetActive(false);
        GetGameObject()->SetActive(true);
    }
}

void LogUI::Show() {
    GetGameObject()->SetActive(true);
    // Called directly, since the toggle may already be on and would then announce no change. Each
    // opening thus reads the file anew.
    ClickKyLog(true);
}

// Switching off only hides the level toggles; the lines stay until a page is loaded.
void LogUI::ClickKyLog(bool isOn) {
    if (mLogTypeObject) {
        mLogTypeObject->SetActive(isOn);
    }
    if (!isOn) {
        return;
    }
    mLogStr.clear();
    // Tested before reading, because `ReadLog` brings the lines into memory together. The early
    // return leaves `mLogStr` empty and does not refresh the list.
    if (WriterLog::GetLogSize(WriterLog::Outpath()) > kMostBytesToShow) {
        return;
    }
    std::vector<std::string> lines;
    try {
        lines = WriterLog::ReadLog();
    } catch (const std::exception&) {
        // Nothing is logged yet, or the file is away: the view stays as it was.
        return;
    }
    // The order must follow `Level`, whose value is the index. An unset toggle counts as off.
    const bool shows[] = {mToggle1 && mToggle1->IsOn(), mToggle2 && mToggle2->IsOn(), mToggle3 && mToggle3->IsOn()};
    Level current = Level::Log;
    for (std::string& line : lines) {
        // A line without a level takes that of the line before it. "Error a", "  at b", "Log c"
        // become Error, Error, Log, so with only `mToggle3` on the first two are kept. Lines
        // before the first level count as Log.
        current = LevelOf(line).value_or(current);
        if (shows[static_cast<int>(current)]) {
            mLogStr.push_back(std::move(line));
        }
    }
    logPage = kFilePage;
    ShowData();
}

// The new value does not matter: any change of a level toggle reads the file again and filters it
// by all three.
void LogUI::ClickRefeshKyLog(bool) {
    ClickKyLog(true);
}

void LogUI::ClickUserLog(bool isOn) {
    if (isOn) {
        // The level toggles do not filter this page.
        mLogStr = Debugger::GetUserLog();
        logPage = kUserPage;
        ShowData();
    }
}

void LogUI::ShowData() {
    if (mLogStr.empty()) {
        SetShown(mLoopScrollRect, false);
        return;
    }
    if (mLoopScrollRect) {
        // Position 1 is the top, where the newest line stands.
        mLoopScrollRect->SetVerticalNormalizedPosition(1);
        SetShown(mLoopScrollRect, true);
    }
    if (mUIList) {
        // Set before the count, so that rows drawn while the count is being set already have their
        // renderer.
        mUIList->OnCItemRenderer = Bind(this, &LogUI::OnItemRender);
        mUIList->SetNumberOfCells(static_cast<int>(mLogStr.size()));
    }
}

void LogUI::OnItemRender(Handle<UIListItem> item, int dataIndex) const {
    const Handle<LogUIItem> row = item.As<LogUIItem>();
    // Turns the order round: with 10 lines, row 0 shows index 9 and row 9 shows index 0. The
    // number printed before the line is this index among the kept lines, not its place in the
    // file.
    const int index = static_cast<int>(mLogStr.size()) - 1 - dataIndex;
    // The index is negative when `mLogStr` has shrunk since the count was set, as after an early
    // return from `ClickKyLog`. The row then keeps its old text.
    if (!row || index < 0) {
        return;
    }
    const std::string& line = mLogStr[index];
    row->SetLine(Concat(index, " ", line));
    if (row->textUI) {
        const std::optional<Level> level = LevelOf(line);
        // In the order of `Level`, with the same colours as pages 1 to 3 in `GetColor`.
        constexpr Color kColors[] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
        row->textUI->SetColor(level ? kColors[static_cast<int>(*level)] : GetColor());
    }
}

// Colours the lines that start no level: white on the file page, cyan on the user page.
Color LogUI::GetColor() const {
    switch (logPage) {
        case 1:
        case 4:
            return {0, 1, 1, 1};
        case 2:
            return {1, 1, 0, 1};
        case 3:
            return {1, 0, 1, 1};
        default:
            return Color::White();
    }
}

// Takes the size of the first active row, changes it and gives the result to all active rows,
// which evens out differing sizes. Rows that are not active now keep theirs.
void LogUI::ChangeFont(int change, int limit) {
    if (!mUIList) {
        return;
    }
    std::vector<Handle<TextGraphic>> texts;
    for (const Handle<UIListItem>& item : mUIList->GetActiveItemList()) {
        if (const Handle<LogUIItem> row = item.As<LogUIItem>(); row && row->textUI) {
            texts.push_back(row->textUI);
        }
    }
    if (texts.empty()) {
        return;
    }
    const int first = texts.front()->FontSize() + change;
    // The limit is a ceiling when growing and a floor when shrinking: 38 + 5 gives 40, and 12 - 5
    // gives 10.
    const int size = change > 0 ? std::min(first, limit) : std::max(first, limit);
    for (const Handle<TextGraphic>& text : texts) {
        text->SetFontSize(size);
    }
}

void LogUI::CilckFontAdd() {
    ChangeFont(kFontStep, kLargestFont);
}

void LogUI::CilckFontDec() {
    ChangeFont(-kFontStep, kSmallestFont);
}

void LogUI::SendOrWarn(const std::string& path, std::string_view warning, int sendType) {
    const int64_t size = WriterLog::GetLogSize(path);
    if (size < kMostBytesToSend) {
        Send(path);
        return;
    }
    if (mTextSendTips) {
        // Whole megabytes, rounded down: 101.9 MB is shown as 101.
        mTextSendTips->SetText(Concat(warning, size / (1024 * 1024), kSendWarning));
    }
    ShowSendWarning(true);
    // Kept for `CilckConfirmSendBtn`, which has no other way to know which log the question was
    // about.
    mSendType = sendType;
}

void LogUI::Send(const std::string& path) {
    EngineExtends::AddUniqueCompoment<LogSendHelper>(*GetGameObject())->SendLog(path, this);
}

void LogUI::ShowSendWarning(bool show) {
    SetShown(mTextSendTips, show);
    SetShown(mTextSendBg, show);
    SetShown(mConfirmSend, show);
    SetShown(mCancleSend, show);
}

void LogUI::CilckSendBtn() {
    SendOrWarn(WriterLog::Outpath(), "当前日志大小:", 0);
}

void LogUI::CilckSendLastBtn() {
    SendOrWarn(WriterLog::LastLogPath(), "上次日志大小:", 1);
}

void LogUI::CilckCancleSendBtn() {
    ShowSendWarning(false);
}

void LogUI::CilckConfirmSendBtn() {
    // Hidden before sending, because the warning and the sender's tips share `mTextSendTips`: in
    // the reverse order, a tip shown at once would vanish.
    ShowSendWarning(false);
    Send(mSendType == 1 ? WriterLog::LastLogPath() : WriterLog::Outpath());
}

void LogUI::ClickBtnUpdateFail() {
    if (UpdateManager::Instance()) {
        Debugger::Log(ZelvaneGT::HttpDownload::TempDebugGetCoreInfo());
        // Loads the page again so that it can include the entry just logged.
        ClickKyLog(true);
    }
}

void LogUI::DebugLog() {
    if (UpdateManager* manager = UpdateManager::Instance()) {
        manager->DebugLogFailRes();
        BraskEngine::AssetDepot::Instance()->PrintInfo();
    }
}

void LogUI::ShowSendProgress(float progress, std::string_view text) {
    if (mProgress) {
        SetShown(mProgress, true);
        mProgress->SetValue(progress);
    }
    if (mTextProgress) {
        SetShown(mTextProgress, true);
        mTextProgress->SetText(text);
    }
}

void LogUI::ShowSendTips(std::string_view text) {
    if (mTextSendTips) {
        SetShown(mTextSendTips, true);
        mTextSendTips->SetText(text);
    }
}

// Leaves the background and the two answer buttons alone; `ShowSendWarning` handles those.
void LogUI::HideSendStatus() {
    SetShown(mProgress, false);
    SetShown(mTextProgress, false);
    SetShown(mTextSendTips, false);
}

void LogUIItem::Describe(ClassBuilder<LogUIItem>& type) {
    type.Field("textUI", &LogUIItem::textUI, Saved);
}

void LogUI::Describe(ClassBuilder<LogUI>& type) {
    // Only the controls are saved. The lines, the page and the send type are built up while
    // running.
    type.Field("mBtnKyLog", &LogUI::mBtnKyLog, Saved)
        .Field("mLogTypeObject", &LogUI::mLogTypeObject, Saved)
        .Field("mToggle1", &LogUI::mToggle1, Saved)
        .Field("mToggle2", &LogUI::mToggle2, Saved)
        .Field("mToggle3", &LogUI::mToggle3, Saved)
        .Field("mBtnUserLog", &LogUI::mBtnUserLog, Saved)
        .Field("mBtnUpdateFail", &LogUI::mBtnUpdateFail, Saved)
        .Field("mBtnClose", &LogUI::mBtnClose, Saved)
        .Field("mBtnSend", &LogUI::mBtnSend, Saved)
        .Field("mBtnSendLast", &LogUI::mBtnSendLast, Saved)
        .Field("mFont1", &LogUI::mFont1, Saved)
        .Field("mFont2", &LogUI::mFont2, Saved)
        .Field("mCancleSend", &LogUI::mCancleSend, Saved)
        .Field("mConfirmSend", &LogUI::mConfirmSend, Saved)
        .Field("mTextSendBg", &LogUI::mTextSendBg, Saved)
        .Field("mTextSendTips", &LogUI::mTextSendTips, Saved)
        .Field("mUIList", &LogUI::mUIList, Saved)
        .Field("mLoopScrollRect", &LogUI::mLoopScrollRect, Saved)
        .Field("mProgress", &LogUI::mProgress, Saved)
        .Field("mTextProgress", &LogUI::mTextProgress, Saved);
}

}  // namespace BraskClient
