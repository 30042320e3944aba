/*
 * Holds what the zip stages share: the retry dialog, the parsed version file, the base address and
 * the download with its unpacking. The audio and package stages ask HasServerData, build their
 * address from ContentBase and end in DownloadWholeZip, which unpacks the zip and tells the
 * manager that the update is over. On failure the routine ends, and OfferRetry gives the dialog a
 * fresh start of the whole stage. Progress and status pass through the session taken from the
 * UpdateManager.
 */
#include "update/zips/ZipStages.h"

#include "core/Debugger.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"
#include "update/flow/Reports.h"
#include "update/screens/UpdateDialogs.h"
#include "update/zips/internal/ZipStagesShared.h"

using namespace engine;

namespace BraskClient {

using namespace zips;

namespace {

using enum EUpdateState;
using Step = StartUpProcess::FUNC_PROC_ID;

}  // namespace

ZipStages::ZipStages(UpdateManager& manager) : m_manager(manager), m_session(manager.Session()) {}

void ZipStages::Push(float step) {
    // The running total is passed on, not the step: 0.2 after 0.2 sends about 0.4.
    process += step;
    StartUpProcess::Instance().PushProcess(Step::ExtractAllRes, process);
}

void ZipStages::OfferRetry(Routine (ZipStages::*stage)(), Trouble trouble) {
    // A routine that has returned cannot be resumed, so the retry calls the stage anew and runs
    // its checks again from the top.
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
    // A parsed file stays in the session, so later calls neither parse again nor replace it.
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
        // A text that does not parse counts as no answer. Without any text the status stays as it
        // was.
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

Routine ZipStages::DownloadWholeZip(std::string zipUrl, std::string tempPath, bool isAudio) {
    m_session.mEUpdateState = EUpdateState_DownLoadUpdateFile;
    Debugger::Log("---------download tarpath :" + tempPath);
    MakeFolderOf(tempPath);
    const std::shared_ptr<WebRequest> request = WebRequest::Get(zipUrl);
    request->SetDownloadFile(tempPath);
    request->Send();
    while (!request->IsDone() && !request->HasError()) {
        const auto now = static_cast<uint64_t>(request->DownloadedBytes());
        // Adds what came since the last reading. The counter outlives the attempt, so a retry
        // takes back what the failed one had counted: going from 500 to 0 adds -500.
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
    // DecompressZip returns nothing and deletes the zip only on success, so a zip still here means
    // that unpacking failed.
    if (Files::IsFile(tempPath)) {
        // The zip stays, to be unpacked again; the next attempt downloads it whole over it.
        Debugger::LogError(isAudio ? "UpdateManager DownloadAudioZip UnZip fail"
                                   : "UpdateManager DownloadZip UnZip fail");
        OfferRetry(stage, Trouble::DownloadFailed);
        co_return;
    }
    if (!isAudio) {
        // The version moves on only after unpacking. The zip's address and temporary name are
        // built from the current version, so a failure before this point makes the retry ask for
        // the same zip. Audio leaves the version alone.
        RecordStep("115");
        m_manager.Records().UpdateCurVersion(m_manager.Records().GetPackageVersion());
    }
    m_manager.DispposeRequestState();
    m_manager.UpdateOver(true);
}

}  // namespace BraskClient
