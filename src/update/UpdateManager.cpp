/*
 * Runs the start-up update as a chain of routines that share `m_session`. `CheckNewPackage` looks
 * for due zip stages, checks the free space, works through the stages one at a time and then asks
 * the server. The answer is left in `m_session.m_RequestWebStatus`, and `DealRequestWebStatus`
 * turns it into a download, a dialog or the end of the update. `UpdateOver` closes a zip stage and
 * goes round again, or installs the downloaded settings and scripts and has "UpdateFinish" sent.
 * `RepairGame` stops whatever is running and begins the flow anew through `UpdateHooks`.
 */
#include "update/UpdateManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/AssetHooks.h"
#include "assets/ResourcesManager.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "lua/ManagerLuaHelper.h"
#include "platform/AppActivity.h"
#include "platform/NexoraManager.h"
#include "update/UpdateHooks.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/UpdateFileMgr.h"
#include "update/flow/LuaBundle.h"
#include "update/flow/Reports.h"
#include "update/flow/UserFiles.h"
#include "update/playing/DWPRuntime.h"
#include "update/playing/LebianDataManager.h"
#include "update/ranged/DownloadManager.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;

namespace BraskClient {
namespace {

using enum EUpdateState;
using enum WebResponseState;
using Step = StartUpProcess::FUNC_PROC_ID;

constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = 1024 * kKiB;
/// What must be free for a first run, and for any later start.
constexpr int64_t ExtractFirstSpace = 100 * kMiB;
// Also the mark by which `StopForWantOfRoom` tells a full disk from other failures.
constexpr int64_t ExtractSpace = 50 * kMiB;
constexpr int kUpdateOverCaption = 10031;

void SetProgress(Step step, float fraction) {
    StartUpProcess::Instance().PushProcess(step, fraction);
}

// Two decimals are kept: 1536 bytes in `kKiB` with the suffix "K" give "1.50K".
std::string InUnits(int64_t bytes, int64_t unit, std::string_view suffix) {
    return Concat(ToText(static_cast<double>(bytes) / static_cast<double>(unit), "0.00"), suffix);
}

Routine PrepareSmallPackage() {
    constexpr int kApiLevelWithoutEngineDownloads = 34;
    co_await LebianDataManager::InitCoroutine();
    Debugger::Log("lebian cache:" + LebianDataManager::GetLebianABCachePath());
    try {
        // Only this exact API level turns the engine's downloads off; when the call to the host
        // fails, the flag stays as it was.
        if (Host::CurrentActivity()->Call<int>("GetAndroidVersion") == kApiLevelWithoutEngineDownloads) {
            UpdateManager::UseEngineWebDownLoad = false;
        }
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

/// The first entry for this channel, or for every channel, in "packageURL.json".
std::string StoreAddressFor(const std::string& text, const std::string& opid) {
    try {
        const Json entries = Json::Parse(text);
        for (const Json& entry : entries.AsArray()) {
            const std::string entryOpid = entry.GetString("opid");
            Debugger::Log("opID " + entryOpid);
            Debugger::Log("bundleName " + entry.GetString("bundleName"));
            Debugger::Log("opGameId " + entry.GetString("opgameid"));
            // The first match wins, so the order in the file matters. With the entries "7" and
            // then "", channel "7" gets the first and channel "5" the second; if the empty one
            // came first, it would serve both.
            if (entryOpid.empty() || entryOpid == opid) {
                return entry.GetString("url");
            }
        }
    } catch (const std::exception& error) {
        Debugger::LogError(Concat(UpdateManager::FullPackageFileFormal, ": ", error.what()));
    }
    // No match and unreadable JSON both end in an empty text, which `IsStoreAddress` turns down.
    return {};
}

/// The server's text is only handed to the system for a web page or a store page.
bool IsStoreAddress(std::string_view url) {
    constexpr std::string_view kSchemes[] = {"https://", "http://", "market://", "itms-apps://"};
    const std::string lower = Text::ToLower(url);
    // Spaces count as control characters here. The cast keeps bytes above 127 from turning
    // negative where `char` is signed, which would have them refused as well.
    const bool hasControl = std::ranges::any_of(url, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return !hasControl && std::ranges::any_of(kSchemes, [&](std::string_view scheme) {
        return lower.starts_with(scheme) && lower.size() > scheme.size();
    });
}

void InstallDownloadedSetting(std::string_view name) {
    const std::string source = Concat(Define::DownLoadStreamAssetsPath(), name);
    // When nothing was downloaded under this name, the copy in the user folder stays as it is.
    if (Files::IsFile(source)) {
        SaveContentToUserPath(name, Files::Read(source));
    }
}

void InstallDownloadedSettings() {
    InstallDownloadedSetting(UpdateManager::KVFile);
    // Reloaded straight after its file is replaced, so that the caption `UpdateOver` shows next
    // comes from the new texts.
    KVconfig::ReloadData();
    InstallDownloadedSetting(UpdateConfig::ServerUpdateURLConf);
    InstallDownloadedSetting(UpdateConfig::ServerUpdateIPConf);
}

}  // namespace

UpdateManager::UpdateManager() {
    m_session.m_UpFileMgr = std::make_shared<UpdateFileMgr>(m_session.mDownloadBytes);
}

void UpdateManager::Awake() {
    // Only the object that becomes the instance connects the hooks, so a further one does not take
    // them over.
    if (RegisterInstance()) {
        GameState::GetCurResVersionType = Bind(&m_records, &VersionRecords::GetCurResVersionType);
        GameState::GetCurVersion = Bind(&m_records, &VersionRecords::GetCurVersion);
        GameState::GetPackageVersion = Bind(&m_records, &VersionRecords::GetPackageVersion);
        ManagerLuaHelper::CloseLogoHandler = Bind(this, &UpdateManager::CloseLogoUI);
        BraskEngine::AssetHooks::Updates::GetRepairing = Bind(this, &UpdateManager::GetRepairing);
    }
    m_downloads.InitDownloadCountLimit();
}

void UpdateManager::OnDestroy() {
    // Requests end before the flush, so that the flush covers what they stored up to then.
    m_downloads.DispposeRequestState();
    AutoSaveDict::Flush();
}

Routine UpdateManager::CheckNewPackage() {
    // Started as a routine of this object, so that `StopAllRoutines` in `RepairGame` can end it.
    co_await StartRoutine(RunFlow());
}

Routine UpdateManager::RunFlow() {
    co_await StopForWantOfRoom(RunSteps());
}

Routine UpdateManager::StopForWantOfRoom(Routine steps) {
    // The room checked at the start can be gone before the flow's files are all written: the player is told so,
    // instead of being left before a start screen that no longer moves.
    try {
        co_await std::move(steps);
    } catch (const std::exception& error) {
        // With at least 50 MiB still free, the failure had another cause and is passed on. With 30
        // MiB free, the player sees the dialog instead.
        if (Storage::IsEnoughSpace(ExtractSpace)) {
            throw;
        }
        Debugger::LogError(
            Concat("The start-up stops, as a file could not be written for want of room: ", error.what()));
        UpdateDialogs::ShowNoSpace();
    }
}

Routine UpdateManager::RunSteps() {
    // Comes first because it sets the stage flags that `ShowEnterUI` reads.
    co_await FindDueZipStages();
    if (IsFirstLoadGame()) {
        // A first run needs more room than a later start: 70 MiB free stops the one and lets the
        // other through.
        const bool hasSpace = Storage::IsEnoughSpace(ExtractFirstSpace);
        RecordStep(hasSpace ? "20" : "21");
        if (!hasSpace) {
            UpdateDialogs::ShowNoSpace();
            co_return;
        }
        co_await m_zips.OnExtractResource();
    } else if (Storage::IsEnoughSpace(ExtractSpace)) {
        // Nothing is extracted on a later start, so that step is reported as complete at once.
        SetProgress(Step::ExtractAllRes, 1);
        co_await ShowEnterUI(false);
    } else {
        UpdateDialogs::ShowNoSpace();
    }
}

Routine UpdateManager::FindDueZipStages() {
    if (ZipStages::ContainFirstSourceZip()) {
        Debugger::Log("------------直接解压本地数据包--------------");
        co_await m_zips.GetFirstSourcesPackage();
        co_return;
    }
    // A small package does not read the package mark, so `mIsPackageUpdate` keeps its value there.
    co_await (LebianDataManager::IsLebianSmallPackage() ? PrepareSmallPackage() : ReadPackageUpdateMark());
    // The patch stage stays due until `SetPatchUpdateFinish` has written this file, so a pass that
    // was broken off is taken up again at the next start.
    m_session.mIsPatchUpdate = !HasUserFile(PatchUpdatedFile);
}

Routine UpdateManager::ReadPackageUpdateMark() {
    Debugger::Log("------------进入网络更新数据包--------------");
    const std::string path = Define::AppContentPath() + "PackageUpdate.txt";
    co_await m_fetcher.GetPackageFileContent(path, FileIndex::PackageUpdate);
    const auto mark = m_fetcher.Content(FileIndex::PackageUpdate);
    if (!mark) {
        // A missing mark is logged and otherwise treated as no package stage.
        Debugger::LogError("not find file " + path);
    } else if (*mark == "1") {
        m_session.mIsPackageUpdate = !HasUserFile(PUpdatedFile);
    }
}

Routine UpdateManager::ShowEnterUI(bool bIsFirst) {
    // One stage per call, in a fixed order. If package and patch are both due, the first pass does
    // the package, `UpdateOver` calls again for the patch, and the third pass reaches the server
    // check.
    if (m_session.mIsPackageUpdate) {
        co_await m_zips.ShowPackageUpdateUI();
    } else if (m_session.mIsAudioUpdate) {
        co_await m_zips.ShowAudioUpdateUI();
    } else if (m_session.mIsPatchUpdate) {
        co_await m_zips.ShowPatchUpdateUI();
    } else {
        co_await ShowUpdateUI(bIsFirst);
    }
}

Routine UpdateManager::ShowUpdateUI(bool bIsFirst) {
    // Without a network this run ends here, and the callback starts a fresh one.
    if (!UpdateDialogs::RequireNetwork(Bind(this, [this] { StartRoutine(ShowUpdateUI(false)); }))) {
        co_return;
    }
    co_await CheckLuaFileExist();

    RecordStep("35");
    SetProgress(Step::CheckUpdate, 0.2f);
    // The version request comes before the comparison; the other two paths that ask the server
    // keep the same order.
    co_await m_server.RequestVersion();

    RecordStep("55");
    RecordStep("60");
    SetProgress(Step::CheckUpdate, 0.3f);
    co_await m_server.CheckServerUpdate(bIsFirst, true);
    co_await BraskEngine::DWPRuntime::InitCoroutine();

    SetProgress(Step::CheckUpdate, 1);
    RecordStep("70");
    // Acts on the status only after the runtime for downloads during play has been set up.
    DealRequestWebStatus(m_session.m_RequestWebStatus);
    Debugger::Log("m_RequestWebStatus  " + EnumName(m_session.m_RequestWebStatus));
}

Routine UpdateManager::CheckLuaFileExist() {
    Debugger::Log("开始检查lua文件是否存在");
    Debugger::Log("数据目录 " + Define::DownLoadPath());
    Debugger::Log("游戏包资源目录 " + Define::AppContentPath());
    // An installed bundle is left alone; the copy from the package only fills a gap.
    if (Files::IsFile(LuaBundle::InstalledPath())) {
        co_return;
    }
    Debugger::LogError("Not Find Lua File!!!!!!!!!!!!!!!!");
    Debugger::LogError("开始拷贝Lua压缩包");
    const float start = Time::RealtimeSinceStartup();
    LuaBundle::CopyFromPackage();
    Debugger::Log(Concat("拷贝Lua压缩包 cost ", Time::RealtimeSinceStartup() - start));
}

Routine UpdateManager::initDwp() {
    Debugger::LogError("UpdateManager initDwp:1 ");
    Debugger::LogError("UpdateManager initDwp:2 ");
    co_await BraskEngine::DWPRuntime::InitCoroutine();
    Debugger::LogError("UpdateManager initDwp:3 ");
    Debugger::LogError("UpdateManager initDwp:4 ");
    Debugger::LogError("UpdateManager initDwp:done ");
}

Routine UpdateManager::LuaRequestVersion() {
    // Moves on to the next server before asking, unlike `CheckAndTell`, which stays with the
    // current one.
    m_config.NextServer();
    co_await m_server.RequestVersion();
    co_await m_server.CheckServerUpdate(false, false);
    DealRequestWebStatus(m_session.m_RequestWebStatus);
}

void UpdateManager::CheckNeedUpdate(const LuaFunction& callback) {
    StartRoutine(CheckAndTell(callback));
}

// Asks the server without acting on the answer: no dialog and no download, the script gets the
// response. The callback is taken by value because the routine outlives `CheckNeedUpdate`.
Routine UpdateManager::CheckAndTell(LuaFunction callback) {
    co_await m_server.RequestVersion();
    co_await m_server.CheckServerUpdate(false, false);
    Debugger::Log("m_RequestWebStatus " + EnumName(m_session.m_RequestWebStatus));
    callback.Call(GetUpdateResponse());
}

void UpdateManager::DealRequestWebStatus(WebResponseState status) {
    using namespace UpdateDialogs;
    const Action<> askAgain = Bind(this, &UpdateManager::RequestUpdateInfo);
    // While there are servers left to try, these two failures lead to another request without a
    // word to the player; the dialogs below come after the last one.
    if ((status == TIMEOUT || status == CANT_FIND_URL) && !m_config.HasTriedAllServers()) {
        askAgain();
        return;
    }
    switch (status) {
        case TIMEOUT:
            // A timeout status also stands for a damaged version file or file list; `mErrorCodeID`
            // picks the text that fits.
            return RetryOrQuit(m_session.mErrorCodeID == StartUpError::BadVersionFile ? kDamagedVersionFile
                               : m_session.mErrorCodeID == StartUpError::BadMd5List   ? kDamagedFileList
                                                                                      : kNoAnswer,
                               askAgain);
        case NO_UPDATE:
            ReportToSdk(ReportEvent::CheckNoUpdate);
            return UpdateOver(false);
        case HAS_UPDATE:
            // Lets `RepairGame` be called again; until this is cleared, it returns at once.
            mRepairing = false;
            return DownloadPackage();
        case HAS_NEWPAKCAGE:
            return OpenNewPackageNotice();
        case CANT_FIND_URL:
            return Show(kNoStoreAddress, askAgain, QuitWith(ReportEvent::CheckCanNotFindURL));
        case NO_ENOUGTH_SPACE:
            return ShowNoSpace();
        case ReversionException:
            return Show(kServerIsOlder, QuitWith(ReportEvent::CheckReversionException));
    }
    // Every case above returns, so only a status without a case gets here.
    ShowUnknownStatus(static_cast<int>(status));
}

void UpdateManager::DownloadPackage() {
    // Background downloads are paused before the network is checked, so they stay paused while the
    // dialog is open.
    if (ZelvaneGT::DownloadManager* background = ZelvaneGT::DownloadManager::Instace) {
        background->PauseAllTask();
    }
    if (Application::InternetReachability() != NetworkReachability::NotReachable) {
        // The download is a routine of its own, outside the catch in `RunFlow`, and so needs its
        // own wrapper for a full disk.
        StartRoutine(StopForWantOfRoom(m_downloads.BeginDownload()));
        return;
    }
    UpdateDialogs::Show(UpdateDialogs::kNoNetworkForDownload, Bind(this, &UpdateManager::DownloadPackage), [] {
        RecordStep("94");
        AppActivity::ForceQuit();
    });
}

void UpdateManager::OpenNewPackageNotice() {
    ReportToSdk(ReportEvent::OpenNewPackageNotice);
    const Action<> download = Bind(this, &UpdateManager::DownloadNewPackage);
    // Both buttons lead to the download: there is no way on with the old package.
    UpdateDialogs::Show(UpdateDialogs::kNewPackage, download, download);
}

void UpdateManager::DownloadNewPackage() {
    RecordStep("75");
    StartRoutine(StartDownloadNewPackage());
}

Routine UpdateManager::StartDownloadNewPackage() {
    constexpr int kAttempts = 3;
    co_await m_config.GetWebFileFromURLOrIP(FullPackageFileFormal, FileIndex::SeverUpdatePackageFile, kAttempts);
    const std::string opid = NexoraManager::Instance().opid();
    Debugger::Log("StartDownloadNewPackage    curBundleName  " + GameState::CurPackageName);
    Debugger::Log("StartDownloadNewPackage    curOpGameId  " + NexoraManager::Instance().opgameid());
    Debugger::Log("StartDownloadNewPackage    m_sdkId  " + opid);
    const auto text = m_fetcher.Content(FileIndex::SeverUpdatePackageFile);
    if (!text) {
        Debugger::LogError("Can't Download NewPackage Config File");
    } else {
        const std::string url = StoreAddressFor(*text, opid);
        Debugger::Log("NEW PACKAGE FILE FORMAL find url IS " + url);
        if (IsStoreAddress(url)) {
            Application::OpenURL(url);
            // Once the store page is opened the game quits, so the outdated package does not go on
            // running.
            AppActivity::ForceQuit();
            co_return;
        }
        Debugger::LogError("Can't find NewPackage Config File");
    }
    // A missing file and an unusable address end alike: the status is set and handled as if the
    // server had given no address, which tries the remaining servers before it shows a dialog.
    m_session.m_RequestWebStatus = CANT_FIND_URL;
    DealRequestWebStatus(CANT_FIND_URL);
}

void UpdateManager::UpdateOver(bool bHasUpdate) {
    // True when this call closed a zip stage; the flow then starts over for the next stage or the
    // server. `m_hasZipUpdate` carries this across passes: if the server then reports nothing new,
    // `UpdateOver(false)` still reloads the manifest.
    if (FinishZipStage()) {
        m_hasZipUpdate = true;
        ClearData(true);
        StartRoutine(ShowEnterUI(true));
        return;
    }
    // A zip stage of this pass may have replaced the manifest and the name map since they were loaded, even when the
    // comparison then finds nothing due.
    bHasUpdate = bHasUpdate || std::exchange(m_hasZipUpdate, false);
    // The settings go in first, since the caption further down is read from them.
    InstallDownloadedSettings();
    LuaBundle::InstallDownloaded(m_session.cacheLuaAry);

    m_session.mEUpdateState = EUpdateState_InitShared;
    m_session.m_RequestWebStatus = NO_UPDATE;
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kUpdateOverCaption));
    Debugger::Log(Concat("下载更新完成!!!:", Time::RealtimeSinceStartup()));
    Debugger::Log(Concat("bHasUpdate  ", bHasUpdate));
    curHasUpdate = bHasUpdate;

    // "UpdateFinish" comes by one of two ways: from the manifest load after an update, or from
    // `DelaySendUpdateFinish` when nothing changed.
    if (bHasUpdate) {
        m_isUpdateOver = true;
        // It sends "UpdateFinish" once the new manifest is in force.
        BraskEngine::ResourcesManager::Instance()->LoadMainfest(Define::DownLoadPath());
        m_session.mEUpdateState = EUpdateState_FinishAll;
    } else {
        StartRoutine(DelaySendUpdateFinish());
    }
    RecordStep("120");
}

bool UpdateManager::FinishZipStage() {
    // Tests the flags in the order of `ShowEnterUI`; with another order, a stage that has not run
    // would be marked as done. `std::exchange` reads and clears a flag in one step, so each call
    // closes one stage.
    if (std::exchange(m_session.mIsPackageUpdate, false)) {
        SaveContentToUserPath(PUpdatedFile, "1");
    } else if (std::exchange(m_session.mIsAudioUpdate, false)) {
        SaveContentToUserPath(AUpdatedFile, "1");
    } else if (m_session.mIsPatchUpdate) {
        SetPatchUpdateFinish();
    } else {
        return false;
    }
    return true;
}

void UpdateManager::SetPatchUpdateFinish() {
    m_session.mIsPatchUpdate = false;
    SaveContentToUserPath(PatchUpdatedFile, "1");
}

Routine UpdateManager::DelaySendUpdateFinish() {
    // The frame's wait lets `UpdateOver` run to its end, step "120" included, before the message
    // goes out.
    co_await NextFrame();
    Debugger::Log(Concat("_DelaySendUpdateFinish  ", Time::RealtimeSinceStartup()));
    m_session.mEUpdateState = EUpdateState_FinishAll;
    GetGameObject()->SendMessage("UpdateFinish");
}

void UpdateManager::ClearData(bool isPackageUpdate) {
    Debugger::Log("---UpdateManager Clear Data---");
    // A request left running would go on writing into the download folder, for books that nobody reads any more.
    m_downloads.DispposeRequestState();
    // Requests are gone by now, so the fresh file manager starts with none of the old ones behind
    // it.
    m_session.m_UpFileMgr = std::make_shared<UpdateFileMgr>(m_session.mDownloadBytes);
    // Between zip stages the record of the first run is kept.
    if (!isPackageUpdate) {
        m_records.ForgetFirstRun();
    }
}

void UpdateManager::RepairGame(std::string_view /*msg*/, bool needDelPlayerPrefs) {
    // A second call during a repair does nothing; the flag is cleared when the server reports an
    // update.
    if (mRepairing) {
        return;
    }
    ReportToSdk(ReportEvent::RepairGame);
    mRepairing = true;
    Debugger::Log("RepairGame");
    // The check screen offers the repair while a flow is running, which must not go on beside the new one.
    StopAllRoutines();
    m_downloads.DispposeRequestState();
    // Tells the game manager before anything is deleted, so that it stops reading user data in
    // time.
    UpdateHooks::RepairGame();
    m_records.RemoveFirstRunMark();
    try {
        CheckFirstEnterGame(needDelPlayerPrefs);
    } catch (const std::exception& error) {
        // A failed clean-up is only logged. The old flow has been stopped already, so without the
        // restart below the player would be left with none.
        Debugger::LogError(error.what());
    }
    UpdateHooks::TurnToUpdate();
}

void UpdateManager::HideAwakeLogo() const {
    GetGameObject()->SendMessage("HideLogo");
}

void UpdateManager::CloseLogoUI() const {
    HideAwakeLogo();
    GetGameObject()->SendMessage("DeleteCheckUI");
}

float UpdateManager::GetLoadProcess() const {
    switch (m_session.mEUpdateState) {
        case EUpdateState_DownLoadUpdateFile:
        case EUpdateState_ExtractResource:
        case EUpdateState_ExtractFile:
            return GetUpdateExtractProc();
        case EUpdateState_InitShared:
        case EUpdateState_FinishAll:
            return 1;
        default:
            return 0;
    }
}

float UpdateManager::GetUpdateExtractProc() const {
    const auto total = static_cast<double>(m_session.mTotleBytes);
    // A total of 0, as before the sizes are known, gives 0 instead of a division by zero. The
    // division is done in double because a float holds whole numbers exactly only up to 16777216;
    // 30 of 120 bytes give 0.25.
    return total > 0 ? static_cast<float>(static_cast<double>(GetCurDownloadingBytes()) / total) : 0;
}

std::string UpdateManager::GetTotalDownloadSize() const {
    const int64_t total = m_session.mTotleBytes;
    // Exactly 1 MiB still counts as the smaller unit and reads "1024.00K".
    return total > kMiB ? InUnits(total, kMiB, "M") : InUnits(total, kKiB, "K");
}

std::string UpdateManager::GetFormatStr(int64_t allBytes) const {
    // The unit is chosen by size without the sign, so -2048 reads "-2.00KB". Unlike in
    // `GetTotalDownloadSize`, exactly 1 MiB already reads "1.00M".
    const double magnitude = std::abs(static_cast<double>(allBytes));
    if (magnitude < kKiB) {
        return InUnits(allBytes, 1, "B");
    }
    return magnitude < kMiB ? InUnits(allBytes, kKiB, "KB") : InUnits(allBytes, kMiB, "M");
}

}  // namespace BraskClient
