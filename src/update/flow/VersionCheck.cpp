/*
 * Fetches the server's version file and decides from it what the update has to do. RequestVersion
 * reads the file into the shared session; CheckServerUpdate then weighs it against the installed
 * versions and leaves its verdict in m_RequestWebStatus. The first test that applies decides: an
 * exemption, a required new package, a server older than the installation, and last the comparison
 * of files. Only that comparison can lead on to the md5 list and the question of free space.
 */
#include "update/flow/VersionCheck.h"

#include "core/Debugger.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "core/log/Secrets.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "platform/NexoraManager.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/UpdateFileMgr.h"
#include "update/flow/Reports.h"
#include "update/flow/VersionUtil.h"
#include "update/playing/DWPRuntime.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;

namespace BraskClient {
namespace {

using enum WebResponseState;

// They are spent on the server's name and, if that yields nothing, again on its address, so one
// server may be asked up to twelve times.
constexpr int kAttempts = 6;
const std::string kNewAddressKey = "NewAddress";

// Code that calls this must run after a version file has been read. The throw turns a wrong order
// of calls into an Error instead of a read from an empty optional.
const ServerUpdateData& OfferOf(const UpdateSession& session) {
    if (!session._serverUpdateData) {
        throw Error("The server's version file has not been read yet.");
    }
    return *session._serverUpdateData;
}

bool IsOnInternalServer(std::string_view url) {
    // The scheme is cut off, so the match does not depend on it. The added slash closes the port:
    // "host:8090/" is not found in a URL on port 80901.
    const std::string hostAndPort = Text::Split(UpdateConfig::InternalServer(), "://").back();
    return Text::Contains(url, hostAndPort + "/");
}

}  // namespace

Routine VersionCheck::RequestVersion() {
    Debugger::Log("------Request Version-----");
    m_session.mEUpdateState = EUpdateState::EUpdateState_GetVersionUpdateFile;
    co_await m_config.InitUpdateConfig();
    if (!m_config.ChooseServer(m_session.m_useInternal)) {
        co_return;
    }
    Debugger::Log("RequestVersion start");
    RecordStep("40");
    co_await m_config.GetWebFileFromURLOrIP(UpdateManager::SeverUpdateFile, FileIndex::SeverUpdateFile, kAttempts);
    if (!ReadVersionFile()) {
        ReportToSdk(ReportEvent::GetVersionFileFail);
        co_return;
    }

    // A copy, because the nested request below puts another object into the session while this
    // call is still waiting.
    const ServerUpdateData offer = OfferOf(m_session);
    if (offer.NewAddress.empty()) {
        NexoraManager::Instance().mHotUpdateVersion = offer.CurPatchVer;
        NexoraManager::Instance().mCdnLink = offer.CDNAddress;
        ReportToSdk(ReportEvent::GetVersionFileSuccess);
    } else if (offer.NewAddress != AutoSaveDict::GetString(kNewAddressKey)) {
        // Stored before asking again, since this is what ends the recursion: if the second file
        // names the same address, it equals the stored one and no third request follows.
        AutoSaveDict::SetString(kNewAddressKey, offer.NewAddress);
        co_await RequestVersion();
    }
}

bool VersionCheck::ReadVersionFile() {
    const auto text = m_fetcher.Content(FileIndex::SeverUpdateFile);
    if (!text) {
        Debugger::LogError(Concat("RequestVersion ", UpdateManager::SeverUpdateFile, " is null"));
        m_session.mErrorCodeID = StartUpError::NoVersionFile;
        return false;
    }
    // The result replaces the session's earlier data even when it is empty, so after a malformed
    // file no check goes on with an old offer.
    m_session._serverUpdateData = ServerUpdateData::Create(Text::Trim(*text));
    if (!m_session._serverUpdateData) {
        Debugger::LogError("获取更新服务器失败!!!");
        m_session.mErrorCodeID = StartUpError::BadVersionFile;
        return false;
    }
    return true;
}

Routine VersionCheck::CheckServerUpdate(bool bIsFirst, bool bSendEvent) {
    if (!HasAnswer(bSendEvent)) {
        ReportToSdk(ReportEvent::CheckUpdateFail);
        co_return;
    }
    // Must follow HasAnswer, which makes sure that the session holds data; OfferOf would throw
    // here without it.
    ConfigureDownloadWhilePlaying();
    Debugger::Log("curVersion  " + m_records.GetCurVersion());
    ReportToSdk(ReportEvent::CheckUpdateSuccess);

    if (IsExemptFromUpdates()) {
        SetNoUpdate(bSendEvent);
    } else if (HasNewPackage()) {
        m_session.m_RequestWebStatus = HAS_NEWPAKCAGE;
    } else if (!CheckVersionCorrect()) {
        SetReversion();
    } else if (IsComparisonDue(bIsFirst)) {
        co_await WeighDownload();
    } else {
        SetNoUpdate(bSendEvent);
    }
}

bool VersionCheck::HasAnswer(bool bSendEvent) {
    // The slot is tested before the session's data, so data left from an earlier request does not
    // hide a failed download.
    if (!m_fetcher.Has(FileIndex::SeverUpdateFile)) {
        Debugger::LogError("下载更新失败!!!");
        m_session.m_RequestWebStatus = TIMEOUT;
        if (bSendEvent) {
            RecordStep("110");
        }
        return false;
    }
    if (!RequireServerData()) {
        RecordStep("61");
        return false;
    }
    return true;
}

bool VersionCheck::RequireServerData() {
    const auto text = m_fetcher.Content(FileIndex::SeverUpdateFile);
    // RequestVersion has normally parsed the text already; this catches up if the slot is filled
    // but the session holds nothing. Text that cannot be parsed gets the same TIMEOUT as a file
    // that never came.
    if (!m_session._serverUpdateData && text) {
        m_session._serverUpdateData = ServerUpdateData::Create(*text);
    }
    if (!m_session._serverUpdateData) {
        Debugger::LogError("获取更新服务器失败!!! ");
        m_session.m_RequestWebStatus = TIMEOUT;
        return false;
    }
    return true;
}

void VersionCheck::ConfigureDownloadWhilePlaying() {
    using BraskEngine::DWPRuntime;
    using ZelvaneGT::HttpDownload;
    const ServerUpdateData& offer = OfferOf(m_session);
    const auto prefixOn = [this](const std::string& server) {
        return Format("{0}/dwp_{1}/", UpdateConfig::PlatformRoot(server), m_records.GetPackageVersion());
    };
    DWPRuntime::HTTP_PREFIX = prefixOn(offer.CDNAddress);
    // The list comes from the chosen update server, while the prefix above points to the CDN that
    // the version file names.
    DWPRuntime::PLIST_HTTP_PREFIX = UpdateConfig::PlatformRoot(m_config.ServerUrl()) + "/";
    DWPRuntime::package_version = m_records.GetPackageVersion();
    Debugger::Log("DWPRuntime  " + LoggedBody(DWPRuntime::HTTP_PREFIX));
    Debugger::Log("DWPRuntime  " + LoggedBody(prefixOn(offer.CDNAddressBack)));
    Debugger::Log("DWPRuntime  " + LoggedBody(DWPRuntime::PLIST_HTTP_PREFIX));

    // With the internal server as the CDN, the offered number is ignored and PRIORITY_COUNT keeps
    // the value it had.
    if (!IsOnInternalServer(DWPRuntime::HTTP_PREFIX)) {
        HttpDownload::PRIORITY_COUNT = offer.DWPNumber;
    }
    Debugger::Log(Concat("PRIORITY_COUNT  ", HttpDownload::PRIORITY_COUNT));
}

bool VersionCheck::IsExemptFromUpdates() {
    if (OfferOf(m_session).CheckVersionNoNeedUpdate(m_records.GetCurVersion())) {
        return true;
    }
    // Before a record exists, IsGuangGaoServer cannot be true and the advertising type cannot be
    // chosen, so no update is made until the player has entered a server.
    const bool awaitsRecord = m_config.AwaitsAdsRecord();
    if (awaitsRecord) {
        Debugger::Log("AdsServerId.txt is empty, So NO_UPDATE");
    }
    return awaitsRecord;
}

bool VersionCheck::IsComparisonDue(bool bIsFirst) {
    // This result alone decides; bIsFirst and the first-load flag are only logged.
    const bool isDue = m_comparison.CaculateAllUpdateInfo();
    Debugger::Log(Concat("isUpdateInfo  ", isDue));
    Debugger::Log(Concat("bIsFirst  ", bIsFirst));
    Debugger::Log(Concat("mIsFirst  ", GameState::IsFirstLoadGame));
    Debugger::Log("patch_zip download success");
    return isDue;
}

Routine VersionCheck::WeighDownload() {
    // Set before the list is checked, because it doubles as a marker: if CheckMd5list puts another
    // status in its place, the test below ends the check and keeps that status.
    m_session.m_RequestWebStatus = HAS_UPDATE;
    co_await m_comparison.CheckMd5list();
    RecordStep("64");
    // A list that could not be fetched or read queues nothing either, but it is a failure to retry, not an update
    // that has nothing left to do.
    if (m_session.m_RequestWebStatus != HAS_UPDATE) {
        co_return;
    }
    if (m_session.m_needAvailableSpace == 0) {
        // All that the list names is in place, put there by a patch or by a download that a kill cut short before
        // its version was written; else each start would compare again, and the version would never move on. A
        // bundle that the script rule set aside is not in place, and with the version recorded no later start that
        // allows it would compare again and fetch it; but when a download of this very version went ahead without
        // it and was cut short, the version is recorded, as that download would have done.
        if (m_session.m_UpFileMgr->GetWaitCount() == 0 &&
            (!m_comparison.HasSetAsideBundle() || m_comparison.WasFetchCutShort())) {
            m_comparison.RecordComparedVersion();
        }
        m_session.m_RequestWebStatus = NO_UPDATE;
        co_return;
    }
    Debugger::Log(Concat("needDownloadBytes:", m_session.m_needAvailableSpace));
    // If there is room enough, the HAS_UPDATE set at the top stands as the verdict.
    if (!Storage::IsEnoughSpace(m_session.m_needAvailableSpace)) {
        m_session.m_RequestWebStatus = NO_ENOUGTH_SPACE;
        RecordStep("65");
    }
}

void VersionCheck::SetNoUpdate(bool bSendEvent) {
    m_session.m_RequestWebStatus = NO_UPDATE;
    if (bSendEvent) {
        RecordStep("100");
    }
}

void VersionCheck::SetReversion() {
    Debugger::LogError(Concat("VersionCorrect: ", false, "curVersion: ", m_records.GetCurVersion(),
                              " _serverUpdateData.CurVersion : ", GetRecentVer()));
    m_session.m_RequestWebStatus = ReversionException;
    RecordStep("62");
}

bool VersionCheck::HasNewPackage() {
    m_records.GetCurVersion();
    const std::string& required = OfferOf(m_session).CurNewPackageVer;
    Debugger::Log("强制更新的整包版本 HasNewPackage serverUpdateData.CurNewPackageVer  " + LoggedBody(required));
    Debugger::Log("HasNewPackage m_FullPackageVer  " + m_records.FullPackageVersion());
    // Only a required version above the installed package's counts. An equal or lower one lets the
    // check go on to the tests that follow.
    return VersionUtil::Compare(required, m_records.FullPackageVersion()) > 0;
}

bool VersionCheck::CheckVersionCorrect() {
    return VersionUtil::Compare(OfferOf(m_session).CurVersion, m_records.GetCurVersion()) >= 0;
}

// Unlike the checks that go through OfferOf, this query and the two after it may be called before
// a version file has been read, and then give an empty result.
std::string VersionCheck::GetRecentVer() const {
    return m_session._serverUpdateData ? m_session._serverUpdateData->CurVersion : std::string();
}

std::string VersionCheck::GetCurPatchVer() const {
    return m_session._serverUpdateData ? m_session._serverUpdateData->CurPatchVer : std::string();
}

std::vector<std::string> VersionCheck::GetArraignedServerId(bool containDefaultServerIds) const {
    if (!m_session._serverUpdateData) {
        return {};
    }
    const std::string& opId = NexoraManager::Instance().opid();
    Debugger::Log("GetArraignedServer opId:" + opId);
    auto ids = m_session._serverUpdateData->GetStandAloneServerIds(opId, containDefaultServerIds);
    Debugger::Log("GetArraignedServer serverIds:" + Text::Join(ids, ", "));
    return ids;
}

}  // namespace BraskClient
