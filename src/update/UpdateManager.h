#pragma once

#include <string>

#include "core/Define.h"
#include "core/lifetime/PlacedManager.h"
#include "engine/script/LuaFunction.h"
#include "update/UpdateSession.h"
#include "update/files/DownloadPhase.h"
#include "update/files/Md5Check.h"
#include "update/flow/FileFetcher.h"
#include "update/flow/UpdateConfig.h"
#include "update/flow/VersionCheck.h"
#include "update/flow/VersionRecords.h"
#include "update/zips/ZipStages.h"

namespace BraskClient {

/// Brings the installed content up to date before the scripts start. It owns the stages that do the work, and leads
/// from one to the next (docs/update.md). It sits beside the game manager, which receives its messages "HideLogo",
/// "DeleteCheckUI" and "UpdateFinish". Scripts see the stages' operations as its own. Main thread only.
class UpdateManager : public PlacedManager<UpdateManager> {
    BRASK_CLASS(UpdateManager, engine::Behaviour)

public:
    static inline const std::string SeverUpdateFile = "ServerUpdate.txt";
    static inline const std::string Md5ListFile = "md5list_compressed.txt";
    /// The script bundle. That for 32-bit processes has a name of its own only in the package and on the server.
    static inline const std::string SeverLuaFile = "lua";
    static inline const std::string SeverLua32File = "lua32";
    static inline const std::string ProtoZip = "Luas.zip";
    static inline const std::string TableArchive = "TableArchive.zip";
    static inline const std::string TableDirName = "TableCfgs";
    static inline const std::string FirstSourcesPackageZip = "FirstSourcesPackage.zip";
    static inline const std::string CON_AWALYS_CLEAR_USERFOLDER = "CON_AWALYS_CLEAR_USERFOLDER";
    static inline const std::string KVFile = "local.conf";
    /// In the persistent folder, these mark a zip stage as done.
    static inline const std::string PUpdatedFile = "PUpdated.txt";
    static inline const std::string AUpdatedFile = "AudioUpdated.txt";
    static inline const std::string PatchUpdatedFile = "PatchUpdated.txt";
    /// On the update server: the store addresses of a new full package, by publishing channel.
    static inline const std::string FullPackageFileFormal = "packageURL.json";

    /// Files come through `EngineWebRequestObj`, or else through `RequestState`.
    static inline bool UseEngineWebDownLoad = true;

    UpdateManager();

    UpdateSession& Session() { return m_session; }
    VersionRecords& Records() { return m_records; }
    FileFetcher& Fetcher() { return m_fetcher; }
    UpdateConfig& Config() { return m_config; }
    Md5Check& Comparison() { return m_comparison; }
    VersionCheck& Server() { return m_server; }
    DownloadPhase& Downloads() { return m_downloads; }
    ZipStages& Zips() { return m_zips; }

    // What the game manager calls, in this order.

    void Init() {}
    engine::Routine GetPackageVer() { return m_records.GetPackageVer(); }
    void CheckFirstEnterGame(bool needDelPlayerPrefs) { m_records.CheckFirstEnterGame(needDelPlayerPrefs); }
    bool IsFirstLoadGame() { return m_records.IsFirstLoadGame(); }
    bool IsSameVersionType() const { return m_records.IsSameVersionType(); }
    /// The whole flow. It ends with "UpdateFinish", long after this routine when dialogs or downloads lie between.
    engine::Routine CheckNewPackage();
    /// Starts the download's books afresh and, unless `isPackageUpdate`, forgets whether this is a first run.
    void ClearData(bool isPackageUpdate);
    void DispposeRequestState() { m_downloads.DispposeRequestState(); }

    // The flow's steps.

    /// Runs the first zip stage that is due, or else the ordinary update.
    engine::Routine ShowEnterUI(bool bIsFirst);
    engine::Routine ShowUpdateUI(bool bIsFirst);
    engine::Routine CheckLuaFileExist();
    /// Sets up download while playing on its own, with a trace in the log.
    engine::Routine initDwp();
    /// Checks again, with the next server.
    engine::Routine LuaRequestVersion();
    void RequestUpdateInfo() { StartRoutine(LuaRequestVersion()); }
    void DealRequestWebStatus(WebResponseState status);
    /// Starts the download phase, once there is a network.
    void DownloadPackage();
    /// A new full package is required: the notice leads to its store page, and the game ends.
    void OpenNewPackageNotice();
    void DownloadNewPackage();
    void OnClickDownloadNewPackage() { DownloadNewPackage(); }
    engine::Routine StartDownloadNewPackage();
    /// Every stage ends here: a zip stage leads on to the next, the ordinary update to "UpdateFinish".
    void UpdateOver(bool bHasUpdate);
    void SetPatchUpdateFinish();

    /// Checks without acting, and gives `callback` the outcome's number.
    void CheckNeedUpdate(const engine::LuaFunction& callback);

    /// Makes the installation new again, and returns to the update screen. Ignored while a repair is under way.
    void RepairGame(std::string_view msg, bool needDelPlayerPrefs);
    bool GetRepairing() const { return mRepairing; }
    void SetRepairing(bool isRepair) { mRepairing = isRepair; }

    void HideAwakeLogo() const;
    void CloseLogoUI() const;
    void CloseUpdateUI() {}
    std::string GetPlatformCode() const { return std::string(Define::PlatformCode); }
    void UseInternalDownload() { m_comparison.UseInternalDownload(); }
    void DebugLogFailRes() { m_downloads.DebugLogFailRes(); }

    // Progress.

    int GetUpdateState() const { return static_cast<int>(m_session.mEUpdateState); }
    int GetUpdateResponse() const { return static_cast<int>(m_session.m_RequestWebStatus); }
    int GetError() const { return static_cast<int>(m_session.mErrorCodeID); }
    /// Of the current phase, from 0 to 1.
    float GetLoadProcess() const;
    /// Of the download.
    float GetUpdateExtractProc() const;
    int64_t GetTotleDownloadBytes() const { return m_session.mTotleBytes; }
    int64_t GetCurDownloadingBytes() const { return m_session.mDownloadBytes; }
    std::string GetTotalDownloadSize() const;
    std::string GetFormatStr(int64_t allBytes) const;
    /// An update that downloaded files has ended.
    bool IsUpdateOver() const { return m_isUpdateOver; }
    void Reset() { m_session.mDownloadBytes = 0; }

    /// Held for the scripts.
    float mDownLoadSpeed = 0;
    /// The last update downloaded something.
    bool curHasUpdate = false;
    /// The engine's downloads log their steps.
    bool NeedDebug = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Hosted here, whoever hosts `CheckNewPackage`, so that a repair can stop it.
    engine::Routine RunFlow();
    engine::Routine RunSteps();
    /// Shows the no-space dialog where `steps` fail while the disk is short of room.
    engine::Routine StopForWantOfRoom(engine::Routine steps);
    engine::Routine FindDueZipStages();
    engine::Routine ReadPackageUpdateMark();
    engine::Routine CheckAndTell(engine::LuaFunction callback);
    bool FinishZipStage();
    engine::Routine DelaySendUpdateFinish();

    UpdateSession m_session;
    FileFetcher m_fetcher;
    VersionRecords m_records{m_fetcher};
    UpdateConfig m_config{m_fetcher, m_records};
    Md5Check m_comparison{m_session, m_records, m_fetcher, m_config};
    VersionCheck m_server{m_session, m_records, m_fetcher, m_config, m_comparison};
    DownloadPhase m_downloads{*this};
    ZipStages m_zips{*this};

    bool m_isUpdateOver = false;
    /// A zip stage has ended in this pass, so the manifest is to be loaded again at its end.
    bool m_hasZipUpdate = false;
    bool mRepairing = false;
};

}  // namespace BraskClient
