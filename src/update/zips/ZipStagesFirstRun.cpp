/*
 * Sets up the first run from what the package brings, and unpacks zips for the other stages too.
 * OnExtractResource drives it: ExtractResourceVersion copies and unpacks the content, then the
 * first run and its version are recorded, two old settings files go, and the enter screen opens.
 * CopyPackageFile and DecompressZip return no result, so their callers judge by which files exist
 * afterwards. GetFirstSourcesPackage unpacks a separate zip from the user data by the same rule.
 */
#include "update/zips/ZipStages.h"

#include "assets/AssetDepot.h"
#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/base/Zip.h"
#include "engine/device/Application.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"
#include "update/flow/LuaBundle.h"
#include "update/flow/Reports.h"
#include "update/flow/UserFiles.h"
#include "update/zips/internal/ZipStagesShared.h"

using namespace engine;

namespace BraskClient {

using namespace zips;

namespace {

using enum EUpdateState;
using BraskEngine::AssetDepot;

constexpr int kCopyingCaption = 10012;
constexpr int kProtocolCaption = 10013;

/// The time since `start`, as the logs give it.
std::string Cost(float start) {
    return ToText(Time::RealtimeSinceStartup() - start);
}

/// A name from an archive or a list, checked before it is joined to a folder.
bool IsSafeEntry(std::string_view name) {
    // Empty names pass, since DecompressZip writes nothing for them; refusing them would fail the
    // whole archive.
    return name.empty() || Files::IsSafeName(name);
}

// Unpacking keeps the frame until this much time has passed. The clock is read only between
// entries, so one large entry can hold the frame longer.
constexpr double kYieldSeconds = 3.0;
constexpr double kStepPause = 0.5;
constexpr double kPackageFileTimeout = 5;

}  // namespace

bool ZipStages::ContainFirstSourceZip() {
    return HasUserFile(UpdateManager::FirstSourcesPackageZip);
}

Routine ZipStages::GetFirstSourcesPackage() {
    const std::string zip = Define::InUserData(UpdateManager::FirstSourcesPackageZip);
    Debugger::Log("开始解压首次资源压缩包");
    const float start = Time::RealtimeSinceStartup();
    co_await DecompressZip(DownloadRoot(), zip);
    // A zip that is still there failed to unpack: the marker below is not written, and the zip
    // stays for another try.
    if (Files::IsFile(zip)) {
        Debugger::LogError("UpdateManager GetFirstSourcesPackage UnZip fail");
        co_return;
    }
    Debugger::Log("解压首次资源压缩包 cost " + Cost(start));
    co_await Seconds(kStepPause);
    SaveContentToUserPath(UpdateManager::PUpdatedFile, "1");
}

Routine ZipStages::DecompressZip(std::string dataPath, std::string fromPath) {
    const std::string folder = Files::FolderOf(dataPath);
    double lastYield = Time::RealtimeSinceStartup();
    std::string failure;
    try {
        // The reader's scope ends with the try block, so it is gone before the zip is deleted at
        // the end.
        ZipReader zip = ZipReader::FromFile(fromPath);
        for (size_t index = 0; index < zip.Entries().size(); ++index) {
            const ZipEntry& entry = zip.Entries()[index];
            if (!IsSafeEntry(entry.name)) {
                failure = Concat("the entry \"", entry.name, "\" lies outside ", folder);
                break;
            }
            // An entry that a killed run left half written never took its name: the file is replaced whole. An empty
            // name has no file to write.
            if (!entry.name.empty() && (entry.IsFolder() || !Files::IsFile(Files::Join(folder, entry.name)))) {
                // Files in place do not get here, so a second run finishes what the first began:
                // with 6 of 10 files written, it extracts the other 4. Folder entries come through
                // every time.
                zip.Extract(index, folder);
            }
            if (Time::RealtimeSinceStartup() - lastYield >= kYieldSeconds) {
                lastYield = Time::RealtimeSinceStartup();
                co_await EndOfFrame();
                Debugger::Log("-------DecompressZip IEnumerator------");
            }
        }
    } catch (const std::exception& error) {
        failure = Concat(error.what(), "\n --StackTrace:", fromPath);
    }
    // A refused name and an exception both end here with the zip kept. Entries extracted before
    // that stay in place.
    if (!failure.empty()) {
        Debugger::LogError("---DecompressZip: " + failure);
        co_return;
    }
    Files::Remove(fromPath);
}

Routine ZipStages::CopyPackageFile(std::string infile, std::string outfile) {
    // Android keeps package files inside the APK, where plain file calls do not reach them, so
    // they are read by request. If that fails, an old outfile stays. The other branch removes it
    // first, so there a missing source leaves no file.
    if (Application::Platform() == RuntimePlatform::Android) {
        const std::shared_ptr<WebRequest> request = WebRequest::Get(infile);
        request->SetTimeout(kPackageFileTimeout);
        co_await request->Send();
        if (request->HasError()) {
            Debugger::LogError(Concat(request->ErrorText(), " file:", infile));
            co_return;
        }
        Files::Replace(outfile, request->Data());
        co_return;
    }
    Files::Remove(outfile);
    if (!Files::IsFile(infile)) {
        Debugger::Log("not find file " + infile);
        co_return;
    }
    // Through a copy aside, so that a killed run leaves no half file under the name.
    Files::Copy(infile, outfile + ".part");
    Files::Move(outfile + ".part", outfile);
}

// A failed copy or unzip is logged and the next step still runs, so a normal return does not prove
// that all content arrived.
Routine ZipStages::ExtractResourceVersion() {
    m_session.mEUpdateState = EUpdateState_ExtractFirstEnter;
    ReportToSdk(ReportEvent::ExtractFirstEnter);
    Debugger::Log("开始更新资源!!!");
    const std::string root = DownloadRoot();
    const std::string content = Define::AppContentPath();
    // The copies below land in this folder, so it has to exist first.
    Files::MakeFolders(root);
    Debugger::Log("数据目录 " + root);
    Debugger::Log("游戏包资源目录 " + content);
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kCopyingCaption));

    Debugger::Log("开始拷贝Lua压缩包");
    float start = Time::RealtimeSinceStartup();
    Debugger::Log("src:" + content + LuaBundle::SourceName());
    Debugger::Log("dst:" + LuaBundle::InstalledPath());
    LuaBundle::ReplaceFromPackage();
    Debugger::Log("拷贝Lua压缩包 cost " + Cost(start));
    co_await Seconds(kStepPause);
    Debugger::Log("拷贝Configs压缩包 cost " + Cost(start));
    RecordStep("25");
    Push(0.2f);
    co_await Seconds(kStepPause);

    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kProtocolCaption));
    Debugger::Log("开始拷贝协议压缩包");
    start = Time::RealtimeSinceStartup();
    const std::string protocols = root + UpdateManager::ProtoZip;
    co_await CopyPackageFile(content + UpdateManager::ProtoZip, protocols);
    Debugger::Log("拷贝协议压缩包 cost " + Cost(start));
    co_await Seconds(kStepPause);

    Debugger::Log("开始解压协议文件");
    start = Time::RealtimeSinceStartup();
    constexpr int kUnzipTries = 3;
    // Up to three tries, and none if the copy is missing. If the first two throw, the third still
    // runs; a success leaves the loop at once. After three failures the routine goes on.
    for (int attempt = 0; attempt < kUnzipTries && Files::IsFile(protocols); ++attempt) {
        try {
            Storage::UnZip(protocols, Files::FolderOf(root));
            break;
        } catch (const std::exception& error) {
            Debugger::LogError("解压协议文件异常");
            Debugger::LogError(error.what());
        }
    }
    Files::Remove(protocols);
    Debugger::Log("解压协议文件 cost " + Cost(start));

    Debugger::Log("开始拷贝数据库压缩包");
    start = Time::RealtimeSinceStartup();
    const std::string tables = root + UpdateManager::TableArchive;
    Debugger::Log(Concat("Copy db from ", content, UpdateManager::TableArchive, " to ", tables));
    co_await CopyPackageFile(content + UpdateManager::TableArchive, tables);
    Debugger::Log("拷贝数据库压缩包 cost " + Cost(start));
    co_await Seconds(kStepPause);

    Debugger::Log("开始解压数据库");
    start = Time::RealtimeSinceStartup();
    const std::string tableFolder = Files::FolderOf(root) + "/" + UpdateManager::TableDirName;
    Debugger::Log(Concat("UnZip db from ", tables, " to ", tableFolder));
    // The tables get one try, in a folder of their own; a missing archive skips it.
    if (Files::IsFile(tables)) {
        try {
            Storage::UnZip(tables, tableFolder);
        } catch (const std::exception& error) {
            Debugger::LogError(error.what());
        }
    }
    Files::Remove(tables);
    Debugger::Log("解压数据库 cost " + Cost(start));
    co_await Seconds(kStepPause);

    const std::string bundles = Concat(content, Define::PlatformCode, "/AllResources/");
    Debugger::Log("开始拷贝AllResource文件");
    Debugger::Log(Concat("拷贝目录 ", bundles, AssetDepot::AllResourcesABName));
    co_await CopyPackageFile(bundles + AssetDepot::AllResourcesABName, root + AssetDepot::AllResourcesABName);
    Debugger::Log("开始拷贝namemap文件");
    Debugger::Log(Concat("拷贝目录 ", bundles, AssetDepot::NameMapABName));
    co_await CopyPackageFile(bundles + AssetDepot::NameMapABName, root + AssetDepot::NameMapABName);
    Push(0.2f);
}

Routine ZipStages::OnExtractResource() {
    // A repeat counts from 0 again. ExtractResourceVersion adds 0.2 + 0.2 and this routine 0.2 +
    // 0.1 + 0.1, so the total ends at about 0.8.
    process = 0;
    co_await ExtractResourceVersion();
    Push(0.2f);
    RecordStep("30");
    co_await EndOfFrame();
    Debugger::Log("结束更新资源!!!");
    co_await NextFrame();
    try {
        // Recorded only after the copying, so a run that is killed earlier is not marked as done.
        m_manager.Records().SetFirstLoadGame();
        Push(0.1f);
        m_manager.Records().UpdateCurVersion(m_manager.Records().GetPackageVersion());
        Push(0.1f);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        RecordError(error.what());
        // Going on would play on files that the next start, a first run again, deletes with the player's settings.
        throw;
    }
    m_session.mEUpdateState = EUpdateState_ExtractFirstOver;
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kCheckingCaption));
    // Both removals come before LoadBootStringConf, so the old files are gone by the time the boot
    // strings are loaded.
    if (RemoveUserFile(UpdateManager::KVFile)) {
        Debugger::Log("清除旧的local.conf文件");
    }
    if (RemoveUserFile("md5ab.conf")) {
        Debugger::Log("清除旧的md5ab.conf文件");
    }
    co_await KVconfig::LoadBootStringConf();
    const std::string copied = DownloadRoot() + AssetDepot::AllResourcesABName;
    // The copy in the download folder comes first. If that copy is missing, the path of the
    // package's own manifest is used instead.
    const std::string manifest = Files::IsFile(copied) ? copied
                                                       : Concat(Define::StreamingPathForWWW(), Define::PlatformCode,
                                                                "/AllResources/", AssetDepot::AllResourcesABName);
    // Without a ResourcesManager the manifest is skipped and the enter screen still opens.
    if (const auto resources = BraskEngine::ResourcesManager::Instance()) {
        co_await resources->LoadABMainfest(manifest, "");
    }
    co_await m_manager.ShowEnterUI(true);
}

}  // namespace BraskClient
