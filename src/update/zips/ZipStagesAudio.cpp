/*
 * Downloads the audio zip for the current version: a network check, the version request, a HEAD
 * request for the size, then the shared download and unpacking. Each routine awaits the next, so
 * the stage runs as one chain. A failure shows a dialog whose retry starts again at
 * ShowAudioUpdateUI.
 */
#include "update/zips/ZipStages.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"
#include "update/flow/Reports.h"
#include "update/zips/internal/ZipStagesShared.h"

using namespace engine;

namespace BraskClient {

using namespace zips;

Routine ZipStages::ShowAudioUpdateUI() {
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        OfferRetry(&ZipStages::ShowAudioUpdateUI, Trouble::NoNetwork);
        co_return;
    }
    // No result is taken here; RequestAudioZip finds out through HasServerData whether a usable
    // answer came.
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
    // A missing or unreadable length counts as 0 and does not stop the download.
    m_session.mTotleBytes =
        Text::TryParse<int32_t>(request->GetResponseHeader("Content-Length").value_or("0")).value_or(0);
    Debugger::Log("--------Zip Size : {0}", m_session.mTotleBytes);
    co_await DownloadAudioZip(url);
}

Routine ZipStages::DownloadAudioZip(std::string zipUrl) {
    ReportToSdk(ReportEvent::AudioZipBeginDownLoad);
    const std::string tempPath =
        Define::DataPath() + TmpFolder + fmt::format("audio_{0}.zip", m_manager.Records().GetCurVersion());
    // True picks the audio reports and the audio retry, and leaves the recorded version as it is.
    co_await DownloadWholeZip(std::move(zipUrl), tempPath, true);
}

}  // namespace BraskClient
