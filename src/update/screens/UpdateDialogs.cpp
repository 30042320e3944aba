/*
 * Puts the update's questions to the player through the start-up dialog and ties the answers to
 * actions. Show looks the message up by id, ShowMessage fills the dialog, and the other functions
 * supply texts and callbacks. Nothing here keeps state: what happens next lies in the callbacks.
 */
#include "update/screens/UpdateDialogs.h"

#include "core/startup/KVconfig.h"
#include "engine/device/Application.h"
#include "platform/AppActivity.h"
#include "update/UpdateManager.h"
#include "update/flow/Reports.h"
#include "update/screens/DlgTipsBoot.h"

using namespace engine;

namespace BraskClient::UpdateDialogs {
namespace {

// The message comes as finished text, so texts.message is not read here; ShowUnknownStatus relies
// on that and leaves it 0. Any answer but YES runs onCancel.
void ShowMessage(const Texts& texts, std::string message, Action<> onOk, Action<> onCancel) {
    using enum DlgTipsBoot::DlgTipsType;
    const bool canCancel = texts.cancel != 0;
    DlgTipsBoot::Instance().ShowErrorTips(canCancel ? OK_Cancel : OK, KVconfig::GetStrById(texts.title),
                                          std::move(message), KVconfig::GetStrById(texts.ok),
                                          canCancel ? KVconfig::GetStrById(texts.cancel) : std::string(),
                                          [onOk, onCancel](DlgTipsBoot::DlgCallBackType answer) {
                                              (answer == DlgTipsBoot::DlgCallBackType::YES ? onOk : onCancel)();
                                          });
}

}  // namespace

void Show(const Texts& texts, Action<> onOk, Action<> onCancel) {
    ShowMessage(texts, KVconfig::GetStrById(texts.message), std::move(onOk), std::move(onCancel));
}

void RetryOrQuit(const Texts& texts, Action<> retry) {
    Show(texts, std::move(retry), &AppActivity::ForceQuit);
}

Action<> QuitWith(ReportEvent report) {
    return [report] {
        // The report goes first, because ForceQuit ends the process.
        ReportToSdk(report);
        AppActivity::ForceQuit();
    };
}

bool RequireNetwork(Action<> retry) {
    // Taken before the dialog opens, so a caller gets false even if the retry later succeeds, and
    // must leave the rest to the retry.
    const bool isReachable = Application::InternetReachability() != NetworkReachability::NotReachable;
    if (!isReachable) {
        RetryOrQuit(kNoNetwork, std::move(retry));
    }
    return isReachable;
}

void ShowNoSpace() {
    Show(kNoSpace, QuitWith(ReportEvent::SpaceNotEnoughAndQuit));
}

void ShowUnknownStatus(int status) {
    constexpr Texts kFrame = {10039, 0, 10003, 10004};
    ShowMessage(kFrame, Concat("Error WebStatus : ", status), &AppActivity::ForceQuit, &AppActivity::ForceQuit);
}

void OfferRepairOfDamage() {
    RetryOrQuit(kRepairDamage, [] { UpdateManager::Instance()->RepairGame({}, false); });
}

void OfferRepair() {
    Show(kRepair, [] { UpdateManager::Instance()->RepairGame({}, true); });
}

}  // namespace BraskClient::UpdateDialogs
