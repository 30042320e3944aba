/*
 * Decides whether an update is due and which files it must fetch, by comparing the server's short
 * md5s with the md5 store, the download folder and the package. `CaculateAllUpdateInfo` makes the
 * first decision from the offered and the recorded versions and lists; `CheckMd5list` then fetches
 * the list, walks it and fills the session's download queue. Scripts wait until the walk ends,
 * because their number decides between single files and one bundle. After the download,
 * `RecordComparedVersion` stores the version and list that a later start compares with. The
 * session carries the offer, the parsed list, the queue and the space count between these steps.
 */
#include "update/files/Md5Check.h"

#include <algorithm>

#include "assets/ResourcesManager.h"
#include "core/DamagedFiles.h"
#include "core/PerformanceUtils.h"
#include "core/Storage.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/Text.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5ABData.h"
#include "update/files/UpdateFileMgr.h"
#include "update/flow/LuaBundle.h"
#include "update/flow/Reports.h"
#include "update/flow/UserFiles.h"
#include "update/flow/VersionUtil.h"

using namespace engine;

namespace BraskClient {
namespace {

using FileVerInfo = Md5Data::FileVerInfo;
using FileVerInfoPtr = Md5Data::FileVerInfoPtr;

constexpr int LuaFileCount = 20;
constexpr int kAttempts = 6;
constexpr int kCaption = 10016;
constexpr double kSliceSeconds = 0.1;
/// The comparison's share of the start-up step; the version request has the rest.
constexpr float kProgressShare = 0.7f;

/// For a file that has been downloaded before.
bool IsDownloadOutdated(const FileVerInfo& info, const std::string& path, bool isNewer) {
    // Bytes that match are entered in the md5 store, so that the next check ends at the record
    // without hashing the file. Bytes that differ are fetched only if the list's version is above
    // the full package's.
    if (Storage::GetMD5HashFromFileShort(path) == info.md5) {
        AutoSaveDict::SetString(info.saveName, info.md5);
        return false;
    }
    return isNewer;
}

/// For one that has not.
bool IsPackageOutdated(const FileVerInfo& info, bool isNewer) {
    const std::string packaged = Md5ABData::GetMd5ById(info.name);
    // A newer script is due even when the package holds the same md5, as is a newer file with the
    // force flag. A file that is not newer is never due here; at most its md5 is recorded.
    if (isNewer) {
        return packaged != info.md5 || info.isLua || info.bForceDownload;
    }
    if (packaged == Md5ABData::kNoFile) {
        Debugger::Log("file '{0}' not found in userFolder and md5ab.conf versionError", info.name);
    } else if (packaged == info.md5) {
        AutoSaveDict::SetString(info.saveName, info.md5);
    }
    return false;
}

std::string ShortMd5(std::string_view text) {
    return Md5::Shorten(Md5::Hex(text));
}

}  // namespace

void Md5Check::ForgetDamaged(const std::string& path) {
    const std::string folder = Define::DownLoadPath();
    if (!path.starts_with(folder)) {
        return;
    }
    // Md5 records are keyed by the path below the download folder: with the folder "/d/",
    // "/d/Luas/a" gives "Luas/a". Without its record, a file that still exists is hashed at the
    // next comparison.
    AutoSaveDict::Remove(std::string_view(path).substr(folder.size()));
    AutoSaveDict::SetString(kListKey, kDamagedList);
    AutoSaveDict::Flush();
}

int Md5Check::CheckDownloadedScripts() {
    const std::string folder = Define::DownLoadPath();
    int damaged = 0;
    for (const std::string_view scripts : {"Luas", "BaseLuas"}) {
        for (const std::string& file : Files::ListFiles(folder + std::string(scripts), Files::Depth::All)) {
            const std::string saveName = Concat(scripts, "/", file);
            const std::string path = folder + saveName;
            const std::optional<std::string> recorded = AutoSaveDict::Find(saveName);
            if (recorded && Storage::GetMD5HashFromFileShort(path) != *recorded) {
                DamagedFiles::Report(path, "its bytes are not those on record");
                ++damaged;
            }
        }
    }
    return damaged;
}

bool Md5Check::CaculateAllUpdateInfo() {
    UpdateFileMgr& files = *m_session.m_UpFileMgr;
    files.Clear();
    m_session.m_needAvailableSpace = 0;

    const ServerUpdateData& offer = m_session._serverUpdateData.value();
    const std::string version = m_records.GetCurVersion();
    const std::string list = GetCurMd5List();
    Debugger::Log(Concat("publishVersion = ", offer.CurVersion, " ;curVersion = ", version));
    Debugger::Log(Concat("publishMd5List = ", offer.Md5List, " ;curMd5List = ", list));
    Debugger::Log("CurPatchVer = " + offer.CurPatchVer);

    const bool isCurrent = version == offer.CurVersion;
    // With the version unchanged, a comparison is due only when a list is on record and either it
    // differs from the offered one or its kept copy no longer hashes to it. With another version,
    // the patch version must be above the device's: from 1.2.0, a patch version of 1.3.0 is due
    // and 1.2.0 is not.
    const bool isDue = isCurrent ? !list.empty() && (list != offer.Md5List || !HoldsRecordedList(list))
                                 : VersionUtil::Compare(offer.CurPatchVer, version) > 0;
    if (isDue) {
        files.m_tgtVersion = isCurrent ? version : offer.CurPatchVer;
        files.m_md5List = offer.Md5List;
    }
    return isDue;
}

Routine Md5Check::CheckMd5list() {
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kCaption));
    Debugger::Log("CheckMd5list");
    // The list of an earlier check would pass for the new version's.
    m_fetcher.Forget(FileIndex::Md5ListFile);
    co_await m_config.GetWebFileFromURLOrIP(UpdateManager::Md5ListFile, FileIndex::Md5ListFile, kAttempts);
    if (!ReadList()) {
        RecordStep("63");
        m_session.m_RequestWebStatus = WebResponseState::TIMEOUT;
        co_return;
    }
    // This copy of the pointer keeps the list alive over the waits below, even if the session gets
    // another.
    const std::shared_ptr<Md5Data> list = m_session._md5Data;
    Debugger::Log(Concat("md5list个数 = ", list->mDic.size()));
    m_session.m_needAvailableSpace = 0;
    m_session.m_UpFileMgr->Clear();
    m_hasSetAsideBundle = false;
    // `NeedDownload` looks files up in the package's record, so it must be loaded before the walk.
    co_await Md5ABData::LoadABMd5Conf();

    const std::vector<std::string> variants = BraskEngine::ResourcesManager::GetNotNeedVariants();
    DueScripts scripts;
    co_await Walk(list, [&](const FileVerInfoPtr& file) {
        if (NeedDownload(*file, m_records.FullPackageVersion(), variants)) {
            Sort(file, scripts);
        }
    });
    QueueScripts(std::move(scripts));

    Debugger::Log(Concat("AddUpFile end, waitcount:", m_session.m_UpFileMgr->GetWaitCount()));
    m_session.mTotleBytes = m_session.m_UpFileMgr->CaculateTotleBytes();
    co_await NextFrame();
}

bool Md5Check::HoldsRecordedList(const std::string& list) {
    const std::string path = Define::DataPath() + UpdateManager::Md5ListFile;
    const std::optional<std::string> saved = Files::TryRead(path);
    if (saved && ShortMd5(*saved) == list) {
        return true;
    }
    // As a client that took a list cut short for the whole one left it: the files of the lost part never came.
    Debugger::LogWarning(Concat("The md5 list kept in ", path, " is not the list ", list,
                                " on record, so the files are compared again."));
    return false;
}

bool Md5Check::ReadList() {
    const auto text = m_fetcher.Content(FileIndex::Md5ListFile);
    if (!text) {
        Debugger::LogError("获取更新服务器失败!!!");
        m_session.mErrorCodeID = StartUpError::NoMd5List;
        return false;
    }
    const ServerUpdateData& offer = m_session._serverUpdateData.value();
    // A transfer cut short at a line's end parses, but is not the list that the version file names.
    if (!offer.Md5List.empty() && ShortMd5(*text) != offer.Md5List) {
        Debugger::LogError(Concat("The md5 list that came is not the list ", offer.Md5List,
                                  " that the version file names, but ", ShortMd5(*text), ", of ", text->size(),
                                  " bytes: it is fetched again."));
        m_session.mErrorCodeID = StartUpError::NoMd5List;
        return false;
    }
    m_session._md5Data =
        Md5Data::Create(*text, ContentRoot(offer.CDNAddress), ContentRoot(offer.CDNAddressBack), false);
    // `HoldsRecordedList` hashes this copy at a later start. The md5 of a new list goes on record
    // only in `RecordComparedVersion`, so until then copy and record disagree.
    Files::Replace(Define::DataPath() + UpdateManager::Md5ListFile, *text);
    if (!m_session._md5Data) {
        Debugger::LogError("md5数据解析失败!!!");
        m_session.mErrorCodeID = StartUpError::BadMd5List;
        return false;
    }
    return true;
}

// Both arguments are taken by value, because references could dangle once the coroutine waits for
// a frame.
Routine Md5Check::Walk(std::shared_ptr<Md5Data> list, Action<const FileVerInfoPtr&> visit) {
    Stopwatch slice;
    size_t walked = 0;
    for (const auto& [name, file] : list->mDic) {
        visit(file);
        ++walked;
        if (slice.Seconds() > kSliceSeconds) {
            // The progress shown begins at 0.3: half of the entries give 0.5 * 0.7 + 0.3 = 0.65.
            const float fraction = static_cast<float>(walked) / static_cast<float>(list->mDic.size());
            StartUpProcess::Instance().PushProcess(StartUpProcess::FUNC_PROC_ID::CheckUpdate,
                                                   fraction * kProgressShare + (1 - kProgressShare));
            co_await NextFrame();
            // The clock restarts after the wait, so the time of the frame itself does not use up
            // the next slice.
            slice.Restart();
        }
    }
}

bool Md5Check::NeedDownload(const FileVerInfo& info, const std::string& fullPackageVer,
                            const std::vector<std::string>& variants) {
    // A matching record ends the test before the file is looked for or hashed. An absent record is
    // unequal to any md5, so such a file goes on to the slower tests.
    if (AutoSaveDict::Find(info.saveName) == info.md5) {
        return false;
    }
    const bool isNewer = VersionUtil::Compare(info.ver, fullPackageVer) > 0;
    const std::string path = Files::JoinOutsideName(Define::DownLoadPath(), info.saveName);
    const bool isOutdated =
        Files::IsFile(path) ? IsDownloadOutdated(info, path, isNewer) : IsPackageOutdated(info, isNewer);
    return isOutdated && !IsVariant(info, variants);
}

bool Md5Check::IsVariant(const FileVerInfo& info, const std::vector<std::string>& variants) {
    return std::ranges::any_of(variants, [&](const std::string& suffix) {
        return Assets::Scripts::Tool::PerformanceUtils::EndsWithIgnoreCase(info.saveName, suffix);
    });
}

// Ordinary files are queued at once, while scripts are collected for `QueueScripts`. Of several
// bundles the first stays, and the others are logged and dropped.
void Md5Check::Sort(const FileVerInfoPtr& file, DueScripts& scripts) {
    if (file->isLua) {
        scripts.singles.push_back(file);
    } else if (!file->isLuaAB) {
        Queue(file);
    } else if (scripts.bundle) {
        Debugger::LogError("lua ab is two" + file->name);
    } else {
        scripts.bundle = file;
    }
}

void Md5Check::QueueScripts(DueScripts scripts) {
    Debugger::Log(Concat("AddUpFile luaCount:", scripts.singles.size()));
    // With a limit of 20, 21 due scripts are replaced by the bundle, while 20 are fetched one by
    // one. Without a due bundle, even 21 are fetched singly.
    const bool areMany = std::ssize(scripts.singles) > GetLuaFileCount();
    if (areMany && scripts.bundle) {
        m_session.cacheLuaAry = std::move(scripts.singles);
        Queue(scripts.bundle);
        return;
    }
    if (areMany) {
        Debugger::LogError("AddUpFile luaAB is null");
    }
    if (scripts.bundle) {
        m_hasSetAsideBundle = true;
        // An older bundle that an interrupted update has left waiting would sweep these newer scripts away.
        Files::Remove(LuaBundle::DownloadedPath());
    }
    for (const FileVerInfoPtr& script : scripts.singles) {
        Queue(script);
    }
}

// The space is added at each call, so whoever empties the queue must also set the count to zero,
// as `CheckMd5list` does.
void Md5Check::Queue(const FileVerInfoPtr& file) {
    m_session.m_needAvailableSpace += file->size;
    m_session.m_UpFileMgr->AddUpFile(file->name, file);
}

int Md5Check::GetLuaFileCount() const {
    const auto& offer = m_session._serverUpdateData;
    // No offer, text that is no number, and 0 all lead to the default of 20.
    const int offered = offer ? Text::TryParse<int>(offer->MaxLuaCount).value_or(0) : 0;
    const int count = offered != 0 ? offered : LuaFileCount;
    Debugger::Log(Concat("GetLuaFileCount  ", count));
    return count;
}

void Md5Check::RecordComparedVersion() const {
    const UpdateFileMgr& files = *m_session.m_UpFileMgr;
    // Scripts can begin a download for which no check has set a version.
    if (files.m_tgtVersion.empty()) {
        return;
    }
    // The version goes last: once it is written, no later start compares the files again.
    AutoSaveDict::SetString(kListKey, files.m_md5List);
    AutoSaveDict::Flush();
    m_records.UpdateCurVersion(files.m_tgtVersion);
    RemoveUserFile(kFetchNote);
}

void Md5Check::NoteFetchedVersion() const {
    const UpdateFileMgr& files = *m_session.m_UpFileMgr;
    if (!files.m_tgtVersion.empty()) {
        SaveContentToUserPath(kFetchNote, Concat(files.m_tgtVersion, "\n", files.m_md5List));
    }
}

bool Md5Check::WasFetchCutShort() const {
    const UpdateFileMgr& files = *m_session.m_UpFileMgr;
    // The note must equal version, line break and list in the form that `NoteFetchedVersion`
    // writes, so a note left by a download of another version or list does not count.
    return !files.m_tgtVersion.empty() &&
           GetUserPathFileContent(kFetchNote) == Concat(files.m_tgtVersion, "\n", files.m_md5List);
}

std::string Md5Check::GetCurMd5List() const {
    return AutoSaveDict::GetString(kListKey);
}

std::string Md5Check::ContentRoot(const std::string& address) const {
    return UpdateConfig::PlatformRoot(m_session.m_useInternal ? m_config.GetDownloadInternalPath() : address);
}

void Md5Check::UseInternalDownload() {
    // Later calls of `ContentRoot` follow this flag, so without a parsed list nothing more is
    // needed.
    m_session.m_useInternal = true;
    if (!m_session._md5Data) {
        return;
    }
    Md5Data::downloadRootUrl = m_config.GetDownloadInternalPath() + Text::ToLower(Define::PlatformCode);
    // Both roots are the same here, so the change of server between attempts stays on the internal
    // one.
    Md5Data::downloadRootUrlBack = Md5Data::downloadRootUrl;
    // Records keep finished URLs, so changing the roots alone would leave them on the old server.
    for (const auto& [name, file] : m_session._md5Data->mDic) {
        file->RecaculateDownConf();
    }
}

}  // namespace BraskClient
