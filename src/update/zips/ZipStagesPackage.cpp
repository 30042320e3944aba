/*
 * Brings the package content up to date in one of two ways. ShowPackageUpdateUI requests the
 * version, then CheckPackageServerUpdateNew starts the routine that sizes, downloads and unpacks
 * one zip. CheckPackageServerUpdate instead fetches an md5 list, queues just the files that
 * PackageUpdateNeedDownload picks, and leaves its outcome in m_RequestWebStatus. Both ways need
 * the parsed version file first, and both clear the update data before they set the target
 * version.
 */
#include "update/zips/ZipStages.h"

#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5Check.h"
#include "update/files/UpdateFileMgr.h"
#include "update/flow/Reports.h"
#include "update/zips/internal/ZipStagesShared.h"

using namespace engine;

namespace BraskClient {

using namespace zips;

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
    // Set after ClearData, so that the clearing cannot undo it.
    m_session.m_UpFileMgr->m_tgtVersion = m_manager.Records().GetPackageVersion();
    // This function is no coroutine and cannot await the request, so it hands the routine to the
    // manager.
    m_manager.StartRoutine(RequestZipSize());
}

std::string ZipStages::GetPackageZipUrl() const {
    // Named by the version the device has, not the one it goes to: at 1.0.3 with package 1.0.5
    // this gives pkg_1.0.3.zip. Once DownloadWholeZip has recorded 1.0.5, the name changes.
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
    // DecompressZip() without arguments builds this same path, so the two must change together.
    const std::string tempPath = Define::DataPath() + TmpFolder + fmt::format("pkg_{0}.zip", curVer);
    co_await DownloadWholeZip(GetPackageZipUrl(), tempPath, false);
}

Routine ZipStages::CheckPackageServerUpdate() {
    // No dialog: its caller, not the flow, decides what follows.
    if (!m_manager.Fetcher().Has(FileIndex::SeverUpdateFile) || !ReadServerData()) {
        // The status does not become HAS_UPDATE on this way out; a version file that failed to
        // parse has set it to TIMEOUT.
        co_return;
    }
    Debugger::Log("curVersion  " + m_manager.Records().GetCurVersion());
    m_session.m_RequestWebStatus = WebResponseState::HAS_UPDATE;
    co_await CheckPackageUpdateMd5list();
    // The list check may have turned the status to TIMEOUT. The space is judged only when the sum
    // of sizes was really made.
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
    // Needs _serverUpdateData unless the internal path is in use, so the caller must have had true
    // from ReadServerData. With the internal path both addresses are the same, and the second
    // round asks that one again.
    const std::string back = m_session.m_useInternal ? cdn : m_session._serverUpdateData->CDNAddressBack;
    const std::string cur = m_manager.Records().GetCurVersion();
    const auto listUrl = [&](const std::string& base) {
        return fmt::format("{0}/{1}/pkg_{2}/{3}", base, PlatformFolder(), cur, "pkg_md5list.txt");
    };
    FileFetcher& fetcher = m_manager.Fetcher();
    // Drops an earlier list, so that the Has check below speaks of this request; an old list would
    // keep the second address from being asked.
    fetcher.Forget(FileIndex::PackageMd5List);
    Debugger::Log("FILE URL IS {0}", listUrl(cdn));
    co_await fetcher.GetWebFileContent(listUrl(cdn), FileIndex::PackageMd5List, kAttempts);
    if (!fetcher.Has(FileIndex::PackageMd5List)) {
        Debugger::Log("IP FILE URL IS {0}", listUrl(back));
        co_await fetcher.GetWebFileContent(listUrl(back), FileIndex::PackageMd5List, kAttempts);
    }
    const auto text = fetcher.Content(FileIndex::PackageMd5List);
    if (!text) {
        // The failure is passed on through the session: the caller sees TIMEOUT, and the error
        // code tells a missing list from a damaged one.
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
    // Starts from 0 because the walk adds to it: needed files of 100 and 300 bytes give 400, and a
    // repeated check gives 400 again, not 800.
    m_session.m_needAvailableSpace = 0;
    m_manager.ClearData(true);
    m_session.m_UpFileMgr->m_tgtVersion = m_manager.Records().GetPackageVersion();
    const std::vector<std::string> variants = BraskEngine::ResourcesManager::GetNotNeedVariants();
    // The lambda refers to locals of this routine; awaiting the walk keeps them alive until it
    // ends.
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
    // The cheapest test comes first: a matching record settles the question without reading the
    // file.
    if (AutoSaveDict::Find(info.saveName) == info.md5) {
        return false;
    }
    const std::string path = Files::JoinOutsideName(Define::DownLoadPath(), info.saveName);
    if (Files::IsFile(path)) {
        const std::string md5 = Storage::GetMD5HashFromFileShort(path);
        Debugger::Log(Concat(path, " md5:", md5, " im:", info.md5));
        if (md5 == info.md5) {
            // Records a file whose hash proved right, so the next check stops at the record and
            // need not hash it again.
            AutoSaveDict::SetString(info.saveName, info.md5);
            return false;
        }
    }
    // Reached when the file is missing or has another md5. It is then wanted, unless it is a
    // variant on the list of those not needed.
    return !Md5Check::IsVariant(info, variants);
}

}  // namespace BraskClient
