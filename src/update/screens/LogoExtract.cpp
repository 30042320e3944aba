/*
 * Draws the start-up progress screen by polling: each `Update` reads the current state from
 * `UpdateManager` and picks the method that shows it. The numbered steps are the version request
 * (1/3), the download (2/3) and the loading (3/3). `ShowPhase` is the common path for bar, caption
 * and step, and it also blanks the size and speed texts; `ShowDownload` sets its texts itself
 * because it needs those two. Clicks on the repair button go to `UpdateDialogs`.
 */
#include "update/screens/LogoExtract.h"

#include <algorithm>

#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/math/Mathf.h"
#include "platform/NexoraManager.h"
#include "update/UpdateManager.h"
#include "update/screens/OptionalParts.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;
using namespace BraskClient;
using namespace BraskClient::OptionalParts;

namespace {

using Step = StartUpProcess::FUNC_PROC_ID;

// Ids in the string table.
constexpr int kCheckingText = 10037;
constexpr int kLoadingText = 10038;
constexpr int kOnLocalNetworkText = 10047;
constexpr int kOnMobileDataText = 10048;
constexpr int kOfflineText = 10049;
constexpr int kSizeText = 10051;
constexpr int kSpeedText = 10052;

constexpr double kKiB = 1024;
constexpr double kMiB = 1024 * kKiB;

int NetworkText() {
    switch (Application::InternetReachability()) {
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return kOnLocalNetworkText;
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return kOnMobileDataText;
        default:
            return kOfflineText;
    }
}

// The total alone picks the unit, so both numbers share it and the unit does not change during a
// download. With 524288 of 1572864 bytes the result is "0.50M/1.50M"; a total of exactly 1 MiB
// still counts in K.
std::string Sizes(double downloaded, double total) {
    const bool isLarge = total > kMiB;
    const double unit = isLarge ? kMiB : kKiB;
    return Format(isLarge ? "{0}M/{1}M" : "{0}K/{1}K", ToText(downloaded / unit, "0.00"), ToText(total / unit, "0.00"));
}

// Rounds up, so any progress above zero shows at least 1, and 100 can appear shortly before the
// end: 0.421 gives 43, and 0.991 gives 100.
std::string Percent(float fraction) {
    return ToText(Mathf::CeilToInt(fraction * 100));
}

}  // namespace

void LogoExtract::Awake() {
    ShowPhase(0, {}, {});
}

void LogoExtract::Start() {
    UpdateManager::Instance()->HideAwakeLogo();
    SetBar(0);
    // The lookup by path is only a fallback for a screen whose saved data does not set `numProc`.
    if (const auto counter = GetTransform()->Find("LoadBg/LoadBar/ProTxt"); counter && !numProc) {
        numProc = counter->GetComponent<TextGraphic>();
    }
    if (repairBtn) {
        repairBtn->onClick += Bind(this, &LogoExtract::OnClick);
    }
    SetRepairBtnShow(true);
    // Kept for `IosCheckShow`, which has no bar parts to switch until this has run.
    loaderBg = GetTransform()->Find("LoadBg/LoadBar/Background");
    loaderFill = GetTransform()->Find("LoadBg/LoadBar/Fill Area");
}

void LogoExtract::Update() {
    using enum EUpdateState;
    UpdateManager& update = *UpdateManager::Instance();
    const StartUpProcess& startUp = StartUpProcess::Instance();
    switch (update.Session().mEUpdateState) {
        case EUpdateState_GetVersionUpdateFile:
            // Capped at 1, so that neither the bar nor the percentage passes the end.
            return ShowVersionRequest(update.GetError(), std::min(update.GetLoadProcess(), 1.0f));
        case EUpdateState_DownLoadUpdateFile:
            return ShowDownload(update.GetLoadProcess(), update.GetCurDownloadingBytes(),
                                update.GetTotleDownloadBytes());
        case EUpdateState_InitShared:
        case EUpdateState_FinishAll:
            return ShowLoading(update.curHasUpdate);
        case EUpdateState_ExtractFirstEnter:
            return ShowPhase(0, {}, {});
        case EUpdateState_ExtractFirstOver:
            return ShowPhase(startUp.GetProcessByID(Step::LoadMainfest), startUp.GetCurTextProc(), {});
        // In other states the screen keeps what was last drawn.
        default:
            return;
    }
}

// An error replaces the caption and leaves the bar where it stopped. Otherwise the caption is
// rebuilt only when the progress differs from the bar's value; with the same value, or without a
// bar, only the size and speed texts are blanked. After `Start` has set the bar to 0, the "(1/3)"
// caption therefore waits for the first progress above 0.
void LogoExtract::ShowVersionRequest(int errorId, float progress) {
    if (errorId > 0) {
        SetText(txtProc, KVconfig::GetStrById(errorId));
    } else if (imgProcess && imgProcess->GetValue() != progress) {
        const std::string& caption = StartUpProcess::Instance().GetCurTextProc();
        ShowPhase(progress, Concat(caption, " ", Percent(progress), "% ", KVconfig::GetStrById(kCheckingText)),
                  "(1/3)");
    } else {
        ClearUpdateText();
    }
}

void LogoExtract::ShowDownload(float progress, int64_t downloaded, int64_t total) {
    // The repair button, shown since `Start`, is hidden while files are coming in.
    SetRepairBtnShow(false);
    SetBar(progress);
    NexoraManager::Instance().ReportUpdateProcess(progress);
    // The manager reports a running total, but the speed meter wants what was added since the last
    // call. `std::exchange` returns the old total while storing the new one: going from 1000 to
    // 1500 bytes adds 500.
    m_networkSpeed.Increment(downloaded - std::exchange(m_preDownBytes, downloaded));

    const std::string sizes = Sizes(static_cast<double>(downloaded), static_cast<double>(total));
    SetText(txtProc, KVconfig::GetStrById(NetworkText()));
    SetText(processText, KVconfig::GetStrById(kSizeText, {sizes}));
    SetText(speedText, KVconfig::GetStrById(kSpeedText, {m_networkSpeed.GetSpeed()}));
    SetText(numProc, "(2/3)");
}

void LogoExtract::ShowLoading(bool hasUpdate) {
    // With an update the bar follows the manifest step, without one the start of the scripts. The
    // same value feeds the bar and the percentage in the caption, so the two agree.
    const float progress = StartUpProcess::Instance().GetProcessByID(hasUpdate ? Step::LoadMainfest : Step::StartUpLua);
    ShowPhase(progress, KVconfig::GetStrById(kLoadingText, {Percent(progress)}), "(3/3)");
}

// An empty `caption` or `step` blanks that text, which is how the phases outside the three
// numbered steps clear the counter.
void LogoExtract::ShowPhase(float progress, std::string_view caption, std::string_view step) {
    SetBar(progress);
    SetText(txtProc, caption);
    SetText(numProc, step);
    ClearUpdateText();
}

void LogoExtract::SetBar(float progress) {
    if (imgProcess) {
        imgProcess->SetValue(progress);
    }
}

void LogoExtract::ClearUpdateText() {
    SetText(speedText, {});
    SetText(processText, {});
}

void LogoExtract::SetRepairBtnShow(bool isShow) {
    SetShown(repairBtn, isShow);
}

// Switches the bar's two parts and the two download texts together; the caption and the step
// counter are not affected.
void LogoExtract::IosCheckShow(bool show) {
    SetShown(loaderBg, show);
    SetShown(loaderFill, show);
    SetShown(processText, show);
    SetShown(speedText, show);
}

void LogoExtract::OnClick() {
    UpdateDialogs::OfferRepair();
}

void LogoExtract::Describe(ClassBuilder<LogoExtract>& type) {
    // `loaderBg` and `loaderFill` are not listed, because `Start` finds them by path.
    type.Field("imgProcess", &LogoExtract::imgProcess, Saved)
        .Field("txtVer", &LogoExtract::txtVer, Saved)
        .Field("txtProc", &LogoExtract::txtProc, Saved)
        .Field("numProc", &LogoExtract::numProc, Saved)
        .Field("speedText", &LogoExtract::speedText, Saved)
        .Field("processText", &LogoExtract::processText, Saved)
        .Field("images", &LogoExtract::images, Saved)
        .Field("repairBtn", &LogoExtract::repairBtn, Saved);
}
