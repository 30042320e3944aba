#include "update/zips/ZipStages.h"

#include "assets/AssetBundleFileManager.h"
#include "assets/AssetDepot.h"
#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Md5.h"
#include "engine/base/Zip.h"
#include "engine/device/Application.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/DownloadHandlerFileRange.h"
#include "update/files/Md5Check.h"
#include "update/files/UpdateFileMgr.h"
#include "update/flow/LuaBundle.h"
#include "update/flow/Reports.h"
#include "update/flow/UserFiles.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;

namespace BraskClient {
namespace {

using enum EUpdateState;
using Step = StartUpProcess::FUNC_PROC_ID;
using BraskEngine::AssetBundleFileManager;
using BraskEngine::AssetDepot;

constexpr double kYieldSeconds = 3.0;
constexpr double kStepPause = 0.5;
constexpr double kPackageFileTimeout = 5;
constexpr int kRangeNotSatisfiable = 416;

constexpr int kCopyingCaption = 10012;
constexpr int kProtocolCaption = 10013;
constexpr int kCheckingCaption = 10016;

std::string DownloadRoot() {
    return Define::DownLoadPath();
}

std::string PlatformFolder() {
    return Text::ToLower(Define::PlatformCode);
}

/// The time since `start`, as the logs give it.
std::string Cost(float start) {
    return ToText(Time::RealtimeSinceStartup() - start);
}

void MakeFolderOf(const std::string& path) {
    Files::MakeFolders(Files::FolderOf(path));
}

/// The text of a failed zip request, after `prefix`; `infix` comes before each kind of error.
std::string FailureText(std::string_view prefix, std::string_view infix, const WebRequest& request) {
    std::string text(prefix);
    if (request.IsHttpError()) {
        text += Concat(infix, " HTTP ERROR; ");
    } else if (request.IsNetworkError()) {
        text += Concat(infix, " NETWORK ERROR; ");
    }
    if (!request.ErrorText().empty()) {
        text += Concat(infix, "webRequest.error", request.ErrorText());
    }
    return text;
}

/// A name from an archive or a list, checked before it is joined to a folder.
bool IsSafeEntry(std::string_view name) {
    return name.empty() || Files::IsSafeName(name);
}

}  // namespace

ZipStages::ZipStages(UpdateManager& manager) : m_manager(manager), m_session(manager.Session()) {}

void ZipStages::Push(float step) {
    process += step;
    StartUpProcess::Instance().PushProcess(Step::ExtractAllRes, process);
}

// The first run.

bool ZipStages::ContainFirstSourceZip() {
    return HasUserFile(UpdateManager::FirstSourcesPackageZip);
}

Routine ZipStages::GetFirstSourcesPackage() {
    const std::string zip = Define::InUserData(UpdateManager::FirstSourcesPackageZip);
    Debugger::Log("开始解压首次资源压缩包");
    const float start = Time::RealtimeSinceStartup();
    co_await DecompressZip(DownloadRoot(), zip);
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
    if (!failure.empty()) {
        Debugger::LogError("---DecompressZip: " + failure);
        co_return;
    }
    Files::Remove(fromPath);
}

Routine ZipStages::CopyPackageFile(std::string infile, std::string outfile) {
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

Routine ZipStages::ExtractResourceVersion() {
    m_session.mEUpdateState = EUpdateState_ExtractFirstEnter;
    ReportToSdk(ReportEvent::ExtractFirstEnter);
    Debugger::Log("开始更新资源!!!");
    const std::string root = DownloadRoot();
    const std::string content = Define::AppContentPath();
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
    process = 0;
    co_await ExtractResourceVersion();
    Push(0.2f);
    RecordStep("30");
    co_await EndOfFrame();
    Debugger::Log("结束更新资源!!!");
    co_await NextFrame();
    try {
        m_manager.Records().SetFirstLoadGame();
        Push(0.1f);
        m_manager.Records().UpdateCurVersion(m_manager.Records().GetPackageVersion());
        Push(0.1f);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        RecordError(error.what());
    }
    m_session.mEUpdateState = EUpdateState_ExtractFirstOver;
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kCheckingCaption));
    if (RemoveUserFile(UpdateManager::KVFile)) {
        Debugger::Log("清除旧的local.conf文件");
    }
    if (RemoveUserFile("md5ab.conf")) {
        Debugger::Log("清除旧的md5ab.conf文件");
    }
    co_await KVconfig::LoadBootStringConf();
    const std::string copied = DownloadRoot() + AssetDepot::AllResourcesABName;
    const std::string manifest = Files::IsFile(copied) ? copied
                                                       : Concat(Define::StreamingPathForWWW(), Define::PlatformCode,
                                                                "/AllResources/", AssetDepot::AllResourcesABName);
    if (const auto resources = BraskEngine::ResourcesManager::Instance()) {
        co_await resources->LoadABMainfest(manifest, "");
    }
    co_await m_manager.ShowEnterUI(true);
}

// The package stage.

void ZipStages::OfferRetry(Routine (ZipStages::*stage)(), Trouble trouble) {
    const auto retry = [this, stage] { m_manager.StartRoutine((this->*stage)()); };
    switch (trouble) {
        case Trouble::NoNetwork:
            return UpdateDialogs::RetryOrQuit(UpdateDialogs::kNoNetwork, retry);
        case Trouble::NoAnswer:
            return UpdateDialogs::RetryOrQuit(UpdateDialogs::kNoAnswer, retry);
        case Trouble::DownloadFailed:
            return UpdateDialogs::RetryOrQuit(UpdateDialogs::kDownloadFailed, retry);
    }
}

bool ZipStages::ReadServerData() {
    if (m_session._serverUpdateData) {
        return true;
    }
    const auto text = m_manager.Fetcher().Content(FileIndex::SeverUpdateFile);
    if (text) {
        m_session._serverUpdateData = ServerUpdateData::Create(*text);
        if (m_session._serverUpdateData) {
            return true;
        }
        Debugger::LogError("获取更新服务器失败!!! ");
        m_session.m_RequestWebStatus = WebResponseState::TIMEOUT;
    }
    return false;
}

bool ZipStages::HasServerData(Routine (ZipStages::*stage)()) {
    if (ReadServerData()) {
        return true;
    }
    // The version request has logged why. The network is there, or the stage would have stopped before it asked: the
    // update server did not answer, and a stage that stopped here without a word would leave the player waiting.
    OfferRetry(stage, Trouble::NoAnswer);
    return false;
}

std::string ZipStages::ContentBase() const {
    if (m_session.m_useInternal) {
        return m_manager.Config().GetDownloadInternalPath();
    }
    return m_session._serverUpdateData ? m_session._serverUpdateData->CDNAddress : std::string();
}

Routine ZipStages::ShowPackageUpdateUI() {
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        OfferRetry(&ZipStages::ShowPackageUpdateUI, Trouble::NoNetwork);
        co_return;
    }
    co_await m_manager.Server().RequestVersion();
    CheckPackageServerUpdateNew();
}

void ZipStages::CheckPackageServerUpdateNew() {
    if (!HasServerData(&ZipStages::ShowPackageUpdateUI)) {
        return;
    }
    Debugger::Log("curVersion  " + m_manager.Records().GetCurVersion());
    m_session.m_RequestWebStatus = WebResponseState::HAS_UPDATE;
    m_manager.ClearData(true);
    m_session.m_UpFileMgr->m_tgtVersion = m_manager.Records().GetPackageVersion();
    m_manager.StartRoutine(RequestZipSize());
}

std::string ZipStages::GetPackageZipUrl() const {
    return fmt::format("{0}/{1}/pkg_{2}.zip", ContentBase(), PlatformFolder(), m_manager.Records().GetCurVersion());
}

Routine ZipStages::RequestZipSize() {
    const std::string url = GetPackageZipUrl();
    const std::shared_ptr<WebRequest> request = WebRequest::Head(url);
    co_await request->Send();
    Debugger::Log("RequestZipSize:" + url);
    if (request->HasError()) {
        ReportToSdk(ReportEvent::PackageZipGetLenFail);
        Debugger::LogError("Error While Getting Length: " + request->ErrorText());
        OfferRetry(&ZipStages::ShowPackageUpdateUI, Trouble::DownloadFailed);
        co_return;
    }
    m_session.mTotleBytes =
        Text::TryParse<int64_t>(request->GetResponseHeader("Content-Length").value_or("0")).value_or(0);
    Debugger::Log("--------Zip Size : {0}", m_session.mTotleBytes);
    co_await DownloadZip();
}

Routine ZipStages::DownloadZip() {
    ReportToSdk(ReportEvent::PackageZipBeginDownLoad);
    const std::string curVer = m_manager.Records().GetCurVersion();
    const std::string tempPath = Define::DataPath() + TmpFolder + fmt::format("pkg_{0}.zip", curVer);
    co_await DownloadWholeZip(GetPackageZipUrl(), tempPath, false);
}

Routine ZipStages::DownloadWholeZip(std::string zipUrl, std::string tempPath, bool isAudio) {
    m_session.mEUpdateState = EUpdateState_DownLoadUpdateFile;
    Debugger::Log("---------download tarpath :" + tempPath);
    MakeFolderOf(tempPath);
    const std::shared_ptr<WebRequest> request = WebRequest::Get(zipUrl);
    request->SetDownloadFile(tempPath);
    request->Send();
    while (!request->IsDone() && !request->HasError()) {
        const auto now = static_cast<uint64_t>(request->DownloadedBytes());
        m_session.mDownloadBytes += static_cast<int32_t>(now - downloadedBytes);
        downloadedBytes = now;
        co_await NextFrame();
    }
    co_await request;
    const auto stage = isAudio ? &ZipStages::ShowAudioUpdateUI : &ZipStages::ShowPackageUpdateUI;
    // An error's body is no zip.
    if (request->HasError()) {
        Debugger::LogError(request->IsHttpError() ? "DownloadZip ERROR : HTTP ERROR"
                                                  : "DownloadZip ERROR : NETWORK ERROR");
        if (!request->ErrorText().empty()) {
            Debugger::LogError("webRequest.error" + request->ErrorText());
        }
        // What arrived stays in "Tmp/" until the next attempt replaces it.
        ReportToSdk(isAudio ? ReportEvent::AudioZipRequestFail : ReportEvent::PackageZipRequestFail,
                    FailureText("下载失败：", "", *request));
        OfferRetry(stage, Trouble::DownloadFailed);
        co_return;
    }
    ReportToSdk(isAudio ? ReportEvent::AudioZipDownLoadSuccess : ReportEvent::PackageZipDownLoadSuccess);
    co_await DecompressZip(DownloadRoot(), tempPath);
    if (Files::IsFile(tempPath)) {
        // The zip stays, to be unpacked again; the next attempt downloads it whole over it.
        Debugger::LogError(isAudio ? "UpdateManager DownloadAudioZip UnZip fail"
                                   : "UpdateManager DownloadZip UnZip fail");
        OfferRetry(stage, Trouble::DownloadFailed);
        co_return;
    }
    if (!isAudio) {
        RecordStep("115");
        m_manager.Records().UpdateCurVersion(m_manager.Records().GetPackageVersion());
    }
    m_manager.DispposeRequestState();
    m_manager.UpdateOver(true);
}

Routine ZipStages::CheckPackageServerUpdate() {
    // No dialog: its caller, not the flow, decides what follows.
    if (!m_manager.Fetcher().Has(FileIndex::SeverUpdateFile) || !ReadServerData()) {
        co_return;
    }
    Debugger::Log("curVersion  " + m_manager.Records().GetCurVersion());
    m_session.m_RequestWebStatus = WebResponseState::HAS_UPDATE;
    co_await CheckPackageUpdateMd5list();
    if (m_session.m_RequestWebStatus == WebResponseState::HAS_UPDATE) {
        Debugger::Log(Concat("needDownloadBytes:", m_session.m_needAvailableSpace));
        if (!Storage::IsEnoughSpace(m_session.m_needAvailableSpace)) {
            m_session.m_RequestWebStatus = WebResponseState::NO_ENOUGTH_SPACE;
        }
    }
}

Routine ZipStages::CheckPackageUpdateMd5list() {
    constexpr int kAttempts = 3;
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kCheckingCaption));
    const std::string cdn = ContentBase();
    const std::string back = m_session.m_useInternal ? cdn : m_session._serverUpdateData->CDNAddressBack;
    const std::string cur = m_manager.Records().GetCurVersion();
    const auto listUrl = [&](const std::string& base) {
        return fmt::format("{0}/{1}/pkg_{2}/{3}", base, PlatformFolder(), cur, "pkg_md5list.txt");
    };
    FileFetcher& fetcher = m_manager.Fetcher();
    fetcher.Forget(FileIndex::PackageMd5List);
    Debugger::Log("FILE URL IS {0}", listUrl(cdn));
    co_await fetcher.GetWebFileContent(listUrl(cdn), FileIndex::PackageMd5List, kAttempts);
    if (!fetcher.Has(FileIndex::PackageMd5List)) {
        Debugger::Log("IP FILE URL IS {0}", listUrl(back));
        co_await fetcher.GetWebFileContent(listUrl(back), FileIndex::PackageMd5List, kAttempts);
    }
    const auto text = fetcher.Content(FileIndex::PackageMd5List);
    if (!text) {
        m_session.mIsPackageUpdate = false;
        m_session.mErrorCodeID = StartUpError::NoMd5List;
        Debugger::LogError("获取更新服务器失败!!!");
        m_session.m_RequestWebStatus = WebResponseState::TIMEOUT;
        co_return;
    }
    m_session._md5Data = Md5Data::Create(*text, cdn + "/" + PlatformFolder(), back + "/" + PlatformFolder(), true);
    if (!m_session._md5Data) {
        Debugger::LogError("md5数据解析失败!!!");
        m_session.m_RequestWebStatus = WebResponseState::TIMEOUT;
        m_session.mErrorCodeID = StartUpError::BadMd5List;
        m_session.mIsPackageUpdate = false;
        co_return;
    }
    m_session.m_needAvailableSpace = 0;
    m_manager.ClearData(true);
    m_session.m_UpFileMgr->m_tgtVersion = m_manager.Records().GetPackageVersion();
    const std::vector<std::string> variants = BraskEngine::ResourcesManager::GetNotNeedVariants();
    co_await Md5Check::Walk(m_session._md5Data, [&](const Md5Data::FileVerInfoPtr& info) {
        if (PackageUpdateNeedDownload(*info, variants)) {
            m_session.m_needAvailableSpace += info->size;
            m_session.m_UpFileMgr->AddUpFile(info->name, info);
        }
    });
    Debugger::Log(Concat("AddUpFile end, waitcount:", m_session.m_UpFileMgr->GetWaitCount()));
    m_session.mTotleBytes = m_session.m_UpFileMgr->CaculateTotleBytes();
    co_await NextFrame();
}

Routine ZipStages::DecompressZip() {
    const std::string zip =
        Define::DataPath() + TmpFolder + fmt::format("pkg_{0}.zip", m_manager.Records().GetCurVersion());
    Debugger::Log("-------DecompressZip start------");
    co_await DecompressZip(DownloadRoot(), zip);
    Debugger::Log("-------DecompressZip end------");
}

bool ZipStages::PackageUpdateNeedDownload(const Md5Data::FileVerInfo& info, const std::vector<std::string>& variants) {
    if (AutoSaveDict::Find(info.saveName) == info.md5) {
        return false;
    }
    const std::string path = Files::JoinOutsideName(Define::DownLoadPath(), info.saveName);
    if (Files::IsFile(path)) {
        const std::string md5 = Storage::GetMD5HashFromFileShort(path);
        Debugger::Log(Concat(path, " md5:", md5, " im:", info.md5));
        if (md5 == info.md5) {
            AutoSaveDict::SetString(info.saveName, info.md5);
            return false;
        }
    }
    return !Md5Check::IsVariant(info, variants);
}

// The audio stage.

Routine ZipStages::ShowAudioUpdateUI() {
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        OfferRetry(&ZipStages::ShowAudioUpdateUI, Trouble::NoNetwork);
        co_return;
    }
    co_await m_manager.Server().RequestVersion();
    co_await RequestAudioZip();
}

Routine ZipStages::RequestAudioZip() {
    if (!HasServerData(&ZipStages::ShowAudioUpdateUI)) {
        co_return;
    }
    const std::string url =
        fmt::format("{0}/{1}/audio_{2}.zip", ContentBase(), PlatformFolder(), m_manager.Records().GetCurVersion());
    const std::shared_ptr<WebRequest> request = WebRequest::Head(url);
    co_await request->Send();
    if (request->HasError()) {
        ReportToSdk(ReportEvent::AudioZipGetLenFail);
        Debugger::LogError("Error While Getting Length: " + request->ErrorText());
        OfferRetry(&ZipStages::ShowAudioUpdateUI, Trouble::DownloadFailed);
        co_return;
    }
    m_session.mTotleBytes =
        Text::TryParse<int32_t>(request->GetResponseHeader("Content-Length").value_or("0")).value_or(0);
    Debugger::Log("--------Zip Size : {0}", m_session.mTotleBytes);
    co_await DownloadAudioZip(url);
}

Routine ZipStages::DownloadAudioZip(std::string zipUrl) {
    ReportToSdk(ReportEvent::AudioZipBeginDownLoad);
    const std::string tempPath =
        Define::DataPath() + TmpFolder + fmt::format("audio_{0}.zip", m_manager.Records().GetCurVersion());
    co_await DownloadWholeZip(std::move(zipUrl), tempPath, true);
}

// The patch stage.

Routine ZipStages::ShowPatchUpdateUI() {
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        OfferRetry(&ZipStages::ShowPatchUpdateUI, Trouble::NoNetwork);
        co_return;
    }
    co_await m_manager.Server().RequestVersion();
    co_await RequestPatchZip();
}

Routine ZipStages::RequestPatchZip() {
    if (!HasServerData(&ZipStages::ShowPatchUpdateUI)) {
        co_return;
    }
    Debugger::Log(Concat("patch_zip m_useInternal", m_session.m_useInternal ? "True" : "False"));
    const std::string base = ContentBase();
    Debugger::Log("patch_zip cdnPath" + base);
    const std::string version = m_manager.Records().GetPackageVersion();
    Debugger::Log("patch_zip curVer" + version);
    if (m_session._serverUpdateData->IsUpdatePatchZip(version)) {
        const std::string url = fmt::format("{0}/{1}/patch_{2}.zip?v={3}", base, PlatformFolder(), version,
                                            m_session._serverUpdateData->CurPatchVer);
        Debugger::Log("patch zip url:" + url);
        co_await DownloadPatchZip(url);
        co_return;
    }
    Debugger::Log("package_version not in list");
    m_manager.SetPatchUpdateFinish();
    co_await m_manager.ShowEnterUI(false);
}

void ZipStages::OnPatchProgress(int64_t fileBytes, int64_t totalBytes) {
    m_session.mDownloadBytes = fileBytes;
    m_session.mTotleBytes = totalBytes;
}

Routine ZipStages::DownloadPatchZip(std::string zipUrl) {
    m_session.mEUpdateState = EUpdateState_DownLoadUpdateFile;
    const std::string tempPath =
        Define::DataPath() + TmpFolder + fmt::format("patch_{0}.zip", m_manager.Records().GetPackageVersion());
    Debugger::Log("---------patch zip download tarpath :" + tempPath);
    MakeFolderOf(tempPath);
    const std::shared_ptr<WebRequest> request = WebRequest::Get(zipUrl);
    const auto handler = std::make_shared<DownloadHandlerFileRange>(tempPath, request);
    handler->DownloadedSizeUpdateEvent.Add(Bind(this, &ZipStages::OnPatchProgress));
    request->SetDownloadHandler(handler);
    co_await request->Send();

    Debugger::Log("[Download] SendWebRequest done {0} {1}", request->IsDone(), request->ErrorText());
    const bool isComplete = request->ResponseCode() == kRangeNotSatisfiable;
    bool isFailed = false;
    if (request->IsHttpError() && !isComplete) {
        Debugger::Log("[Download] isHttpError true: {0}", request->ResponseCode());
        isFailed = true;
    } else if (!request->IsHttpError() && !request->ErrorText().empty()) {
        Debugger::Log("[Download] isNetworkError true: " + request->ErrorText());
        isFailed = true;
    }
    handler->ManualDispose();
    if (isFailed) {
        Debugger::LogError("patch zip webRequest.error" + request->ErrorText());
        ReportToSdk(ReportEvent::PatchZipRequestFail, FailureText("patch zip 下载失败：", "patch zip ", *request));
        m_manager.UpdateOver(true);
        co_await NextFrame();
        co_return;
    }
    ReportToSdk(ReportEvent::PatchZipDownLoadSuccess);

    const std::string root = DownloadRoot();
    const std::string scratch = Define::DataPath() + PatchScratchFolder;
    // What an earlier run left there is of no use, and could be taken for this patch.
    Files::RemoveFolder(scratch);
    Files::MakeFolders(scratch);
    co_await DecompressZip(scratch, tempPath);
    if (Files::IsFile(tempPath) || !ReadPatchList(scratch + "md5list.json")) {
        Debugger::LogError("patch zip UpdateManager DownloadPatchZip UnZip fail");
        // A damaged zip would be answered 416 at every start, and fail the same way.
        Files::Remove(tempPath);
        Files::RemoveFolder(scratch);
        OfferRetry(&ZipStages::ShowPatchUpdateUI, Trouble::DownloadFailed);
        co_return;
    }

    m_movedFiles.clear();
    m_isLuaBundleMoved = false;
    co_await MovePatchFile(scratch + "AllResources/", root);
    co_await MovePatchFile(scratch + "Audio/", root + "Audio/");

    const std::string bundle = scratch + "StreamingAssets/" + LuaBundle::SourceName();
    const std::string bundleKey = "StreamingAssets/" + LuaBundle::SourceName();
    const auto expected = m_patchMd5.find(bundleKey);
    if (Files::IsFile(bundle) && expected != m_patchMd5.end() &&
        Storage::GetMD5HashFromFileShort(bundle) == expected->second) {
        // The single scripts of the old version would hide those in the new bundle.
        LuaBundle::DeleteSingleScripts();
        MovePatchOneFile(bundle, root + UpdateManager::SeverLuaFile);
        m_movedFiles.insert(bundleKey);
        m_isLuaBundleMoved = true;
    } else if (Files::IsFile(bundle)) {
        Debugger::LogError("MovePatchFile error:" + bundle);
    }
    Files::Remove(scratch + "StreamingAssets/" + UpdateManager::SeverLuaFile);
    Files::Remove(scratch + "StreamingAssets/" + UpdateManager::SeverLua32File);

    co_await MovePatchFile(scratch + "StreamingAssets/TableCfgs/", root + "TableCfgs/");
    co_await MovePatchFile(scratch + "StreamingAssets/Luas/", root + "Luas/");
    co_await MovePatchFile(scratch + "StreamingAssets/", root + "StreamingAssets/");
    // What is left in the scratch folder, "md5list.json" among it, stays there until the next patch empties it.
    RecordPatchFiles();

    m_manager.DispposeRequestState();
    m_manager.UpdateOver(true);
    co_await NextFrame();
}

bool ZipStages::ReadPatchList(const std::string& path) {
    m_patchList.clear();
    m_patchMd5.clear();
    try {
        const Json list = Json::ParseFile(path);
        for (const auto& [name, value] : list.At("list").AsObject()) {
            Debugger::Log(Concat("keyEnum.Current:", name, " list[keyEnum.Current]:", value.AsString()));
            const std::vector<std::string> fields = Text::Split(value.AsString(), ':');
            const int type = fields.size() >= 2 ? Text::TryParse<int>(fields[0]).value_or(-1) : -1;
            if (type < 0 || !Files::IsSafeName(name)) {
                Debugger::LogError("patch zip: a bad entry in md5list.json: " + name);
                return false;
            }
            if ((type == MD5FileType::Lua32 && Storage::Is64Bit()) ||
                (type == MD5FileType::Lua64 && !Storage::Is64Bit())) {
                continue;
            }
            PatchEntry entry{Md5Data::SaveNameOf(type, name), fields[1],
                             type == MD5FileType::Script || type == MD5FileType::Lua32 || type == MD5FileType::Lua64};
            m_patchMd5[entry.name] = entry.md5;
            m_patchList.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("patch zip: md5list.json is damaged: ", error.what()));
        return false;
    }
    return true;
}

void ZipStages::RecordPatchFiles() {
    // Only what came in place is recorded: a record for a file left out would hide it from the next comparison.
    for (const PatchEntry& entry : m_patchList) {
        // A script inside the bundle has no file of its own, and is in place with the bundle.
        const bool isInBundle = entry.isScript && !m_movedFiles.contains(entry.name) && m_isLuaBundleMoved;
        if (m_movedFiles.contains(entry.name) || isInBundle) {
            AutoSaveDict::SetString(entry.name, entry.md5);
        }
    }
    AutoSaveDict::Flush();
}

Routine ZipStages::MovePatchFile(std::string srcDir, std::string patchDir) {
    Debugger::Log("MovePatchFile srcDir:" + srcDir + " patchDir:" + patchDir);
    const std::string root = DownloadRoot();
    if (Files::IsFolder(srcDir)) {
        try {
            for (const std::string& name : Files::ListFiles(srcDir, Files::Depth::All)) {
                const std::string source = srcDir + name;
                const std::string target = patchDir + name;
                const std::string key = target.substr(root.size());
                const auto expected = m_patchMd5.find(key);
                // Only a file that the list vouches for takes the place of one in use.
                if (expected == m_patchMd5.end() || Storage::GetMD5HashFromFileShort(source) != expected->second) {
                    Debugger::LogError("MovePatchFile error:" + source + " does not match md5list.json");
                    continue;
                }
                MovePatchOneFile(source, target);
                m_movedFiles.insert(key);
                Debugger::Log("MovePatchFile:" + source + " destFile:" + target);
            }
        } catch (const std::exception& error) {
            Debugger::LogError(Concat("MovePatchFile error:", error.what()));
        }
        Files::RemoveFolder(srcDir);
    }
    co_await NextFrame();
}

void ZipStages::MovePatchOneFile(const std::string& srcFile, const std::string& patchFile) {
    MakeFolderOf(patchFile);
    Files::Move(srcFile, patchFile);
}

std::string ZipStages::GetPatchFilePath(const std::string& inFileName) {
    // Only a text for the scripts: what they open with it, they open themselves.
    return Define::DataPath() + inFileName;
}

bool ZipStages::CheckPatchFileExistence(const std::string& inFileName, int inFileSize) {
    // A name that leads out of the data folder names no patch file.
    if (!Files::IsSafeName(inFileName)) {
        return false;
    }
    const std::string path = GetPatchFilePath(inFileName);
    return Files::IsFile(path) && static_cast<int32_t>(Files::Size(path)) == inFileSize;
}

}  // namespace BraskClient
