/*
 * Draws the developers' version overlay, opens the log viewer from it and copies the engine's log.
 * `IsNeedShowLog` sets the switch that the overlay and the opening of the viewer obey. `OnGUI`
 * adds taps to `mShowCount`, while `Update` lets them wear off or opens the viewer.
 * `GetPackageAddVer` reads the flag without which the download button stays away. The log copy
 * lasts from `Awake` to `OnDestroy` and depends on `Debugger::UseLog`, not on that switch.
 */
#include "boot/log/UniOutLog.h"

#include <algorithm>
#include <initializer_list>

#include "boot/GameManager.h"
#include "boot/log/LogUI.h"
#include "boot/startup/PackageFile.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/log/WriterLog.h"
#include "engine/base/Text.h"
#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/scene/ScriptRoutine.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "update/UpdateManager.h"
#include "update/flow/UserFiles.h"
#include "update/playing/LebianDataManager.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr std::string_view kOpenTypes[] = {"internal", "publish",    "banshu", "res",     "release", "beta",
                                           "gray_",    "onlinetest", "qatest", "qa_test", "qa_gray", "qa_online"};
constexpr float kTapsToOpen = 2;
constexpr int kFontSize = 22;
constexpr float kOverlayLeft = 500;
constexpr Color kOverlayShadow = {0, 0, 0, 0.8f};

/// Where the overlay starts: 500 px from the left, or nearer the left edge on a narrow screen, so that its longer line
/// is not cut off at the right.
float OverlayLeft(const GuiStyle& style, std::initializer_list<std::string_view> lines) {
    // Takes over the font values of the style, so that the measured width fits the text as drawn.
    TextGenerationSettings settings;
    settings.font = &Font::Default();
    settings.fontSize = style.fontSize;
    settings.fontStyle = style.fontStyle;
    settings.richText = style.richText;
    float widest = 0;
    for (const std::string_view line : lines) {
        widest = std::max(widest, TextGenerator::PreferredWidth(line, settings) + 2 * style.padding);
    }
    // With a widest line of 900, a screen of 1920 gives 1020, cut to 500; one of 1280 gives 380;
    // one of 720 gives -180, raised to 0.
    return std::clamp(static_cast<float>(Screen::Width()) - widest, 0.0f, kOverlayLeft);
}

/// A label with a dark copy a pixel below and to the right, so that green text stays readable on grass and sky.
void ShadowedLabel(const Rect& area, std::string_view text, const GuiStyle& style) {
    GuiStyle shadow = style;
    shadow.textColor = kOverlayShadow;
    // The shadow is drawn first, so that the text lies over it.
    Gui::Label({area.x + 1, area.y + 1, area.width, area.height}, text, shadow);
    Gui::Label(area, text, style);
}

}  // namespace

bool UniOutLog::IsNeedShowLog(std::string_view curVersionType) {
    const auto has = [curVersionType](std::string_view part) { return Text::Contains(curVersionType, part); };
    VersionType = curVersionType;
    // "_1" anywhere overrules an open type: "beta_1" gives false, "beta_2" true. An empty type
    // matches nothing and gives false. The result is also stored for the overlay.
    return IsNeedShow = !has("_1") && std::ranges::any_of(kOpenTypes, has);
}

Routine UniOutLog::GetPackageAddVer() {
    const auto stamp = PackageFile::Read(Concat(Define::PlatformCode, "/time.txt"));
    co_await stamp;
    // A missing stamp is logged but does not end the routine: `VersionAdd` is left without a value
    // and the flag is still read.
    if (!stamp->Text()) {
        Debugger::LogError("not find file " + stamp->Path());
    }
    GameState::VersionAdd = stamp->Text();
    Debugger::Log("version Add:" + GameState::VersionAdd.value_or(""));

    const auto flag = PackageFile::Read("PackageUpdate.txt", PackageFile::kShortTimeout);
    co_await flag;
    if (!flag->Text()) {
        Debugger::LogError(PackageFile::ComesByRequest() ? flag->ErrorText() + " path:" + flag->Path()
                                                         : "ios file not exist");
    }
    // Only the exact text "1" counts, so a missing file means no update package.
    HasPackageUpdate = flag->Text() == "1";
    co_await NextFrame();
}

void UniOutLog::Awake() {
    m_listener = Log::AddMainThreadListener(&HandleLog);
    Debugger::Log("OutLog Start");
    // `true` includes inactive children, so a viewer that starts hidden is found too.
    mLogUI = GetGameObject()->GetComponentInChildren<LogUI>(true);
}

void UniOutLog::OnDestroy() {
    Log::RemoveListener(m_listener);
}

void UniOutLog::HandleLog(LogType type, std::string_view logString, std::string_view stackTrace) {
    if (!Debugger::UseLog) {
        return;
    }
    // Only two severities are written: errors and exceptions as errors, everything else, plain
    // logs included, as warnings. The real type survives in the text, through `GetLogTypeStr`.
    const bool isError = type == LogType::Error || type == LogType::Exception;
    const auto write = [isError](std::string_view text) {
        isError ? Debugger::LogError(text) : Debugger::LogWarning(text);
    };
    write(Concat("Kelda ", WriterLog::GetLogTypeStr(type), " ", logString));
    if (!stackTrace.empty()) {
        write(stackTrace);
    }
}

void UniOutLog::Update() {
    // Two taps can never exceed 2, and the third must come before a whole tap has worn off. Taps
    // at 0, 0.3 and 0.6 s leave about 2.4 and open the viewer; at 0, 0.6 and 1.2 s they leave
    // about 1.8 and do not.
    if (mShowCount > kTapsToOpen && IsNeedShow) {
        mShowCount = 0;
        ShowGui = true;
        if (mLogUI) {
            mLogUI->Show();
        }
    } else if (mShowCount > 0) {
        mShowCount -= Time::DeltaTime();
    }
}

void UniOutLog::OnGUI() {
    if (!IsNeedShow) {
        return;
    }
    // The exchange clears the request as it is read, so each one is answered once. While the
    // overlay is off, the request waits.
    if (std::exchange(m_sendDebugLog, false)) {
        LogUI::DebugLog();
    }
    const GuiStyle green = {.fontSize = kFontSize, .textColor = Color::Green()};
    const std::string versions = GameState::VersionText() + " " + VersionType;
    const std::string server = Format("{0};{1}", GameManager::m_serverGate, GameManager::m_serverVersion);
    const float left = OverlayLeft(green, {versions, server});
    ShadowedLabel({left, 0, 800, 40}, versions, green);
    ShadowedLabel({left, 30, 900, 100}, server, green);
    // A button without text over both lines; its presses are the taps that `Update` weighs.
    if (Gui::Button({left, 0, 500, 70}, "", GuiStyle())) {
        mShowCount += 1;
    }
    OfferInternalDownload(left);
}

void UniOutLog::OfferInternalDownload(float left) {
    const bool isDue = HasPackageUpdate && UpdateManager::Instance() && !HasUserFile(UpdateManager::PUpdatedFile) &&
                       !LebianDataManager::IsLebianSmallPackage();
    // `&&` keeps the button from being drawn until it is due. It starts at y 70, where the tap
    // area ends, so pressing it does not count as a tap.
    if (isDue && Gui::Button({left, 70, 80, 70}, "内网下载")) {
        UpdateManager::Instance()->UseInternalDownload();
    }
}

// Scripts see `VersionAdd` as a member of this class, though it lives in `GameState`.
// `GetPackageAddVer` is wrapped so that a script receives a `ScriptRoutine` instead of the
// engine's own routine.
void UniOutLog::Describe(ClassBuilder<UniOutLog>& type) {
    type.Name("UniOutLog")
        .Field("IsNeedShow", &IsNeedShow, Scripted)
        .Field("VersionAdd", &GameState::VersionAdd, Scripted)
        .Field("ShowGui", &UniOutLog::ShowGui, Scripted)
        .Field("m_sendDebugLog", &UniOutLog::m_sendDebugLog, Scripted)
        .Field("mLogUI", &UniOutLog::mLogUI, Scripted)
        .Method("IsNeedShowLog", &IsNeedShowLog, Scripted)
        .Method(
            "GetPackageAddVer", +[] { return ScriptRoutine::Of(GetPackageAddVer()); }, Scripted)
        .Method("OnGUI", &UniOutLog::OnGUI, Scripted);
}

}  // namespace BraskClient
