#include "boot/log/UniOutLog.h"

#include <algorithm>

#include "boot/GameManager.h"
#include "boot/log/LogUI.h"
#include "boot/startup/PackageFile.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/log/WriterLog.h"
#include "engine/base/MainThread.h"
#include "engine/base/Text.h"
#include "engine/canvas/immediate/Gui.h"
#include "engine/scene/ScriptRoutine.h"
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

}  // namespace

bool UniOutLog::IsNeedShowLog(std::string_view curVersionType) {
    const auto has = [curVersionType](std::string_view part) { return Text::Contains(curVersionType, part); };
    VersionType = curVersionType;
    return IsNeedShow = !has("_1") && std::ranges::any_of(kOpenTypes, has);
}

Routine UniOutLog::GetPackageAddVer() {
    const auto stamp = PackageFile::Read(Concat(Define::PlatformCode, "/time.txt"));
    co_await stamp;
    if (!stamp->Text()) {
        Debugger::LogError("not find file " + stamp->Path());
    }
    GameState::VersionAdd = stamp->Text().value_or("");
    Debugger::Log("version Add:" + GameState::VersionAdd);

    const auto flag = PackageFile::Read("PackageUpdate.txt", PackageFile::kShortTimeout);
    co_await flag;
    if (!flag->Text()) {
        Debugger::LogError(PackageFile::ComesByRequest() ? flag->ErrorText() + " path:" + flag->Path()
                                                         : "ios file not exist");
    }
    HasPackageUpdate = flag->Text() == "1";
    co_await NextFrame();
}

void UniOutLog::Awake() {
    m_listener = Log::AddListener(&HandleLog);
    Debugger::Log("OutLog Start");
    mLogUI = GetGameObject()->GetComponentInChildren<LogUI>(true);
}

void UniOutLog::OnDestroy() {
    Log::RemoveListener(m_listener);
}

void UniOutLog::HandleLog(LogType type, std::string_view logString, std::string_view stackTrace) {
    if (!Debugger::UseLog || !MainThread::IsCurrent()) {
        return;
    }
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

std::string UniOutLog::VersionText() {
    const bool knowsResources = GameState::GameManager && GameState::CanReadUserData;
    return (knowsResources ? GameState::GetCurVersion() : GameState::GetPackageVersion()) + GameState::VersionAdd;
}

void UniOutLog::OnGUI() {
    if (!IsNeedShow) {
        return;
    }
    if (std::exchange(m_sendDebugLog, false)) {
        LogUI::DebugLog();
    }
    const GuiStyle green = {.fontSize = kFontSize, .textColor = Color::Green()};
    Gui::Label({500, 0, 800, 40}, VersionText() + " " + VersionType, green);
    Gui::Label({500, 30, 900, 100}, Format("{0};{1}", GameManager::m_serverGate, GameManager::m_serverVersion), green);
    if (Gui::Button({500, 0, 500, 70}, "", GuiStyle())) {
        mShowCount += 1;
    }
    OfferInternalDownload();
}

void UniOutLog::OfferInternalDownload() {
    const bool isDue = HasPackageUpdate && UpdateManager::Instance() && !HasUserFile(UpdateManager::PUpdatedFile) &&
                       !LebianDataManager::IsLebianSmallPackage();
    if (isDue && Gui::Button({500, 70, 80, 70}, "内网下载")) {
        UpdateManager::Instance()->UseInternalDownload();
    }
}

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
