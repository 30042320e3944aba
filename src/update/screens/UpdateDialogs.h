#pragma once

#include "engine/object/Delegate.h"
#include "platform/ReportEvent.h"

/// The questions that the update puts to the player, through the start-up dialog.
namespace BraskClient::UpdateDialogs {

/// Ids in the string table. Without a cancel label the dialog has one button.
struct Texts {
    int title;
    int message;
    int ok;
    int cancel = 0;
};

constexpr Texts kNoNetwork = {10039, 10002, 10026, 10025};
constexpr Texts kNoNetworkForDownload = {10039, 10002, 10003};
constexpr Texts kNoAnswer = {10039, 10018, 10026, 10004};
/// A server that answers with a damaged file is no network failure, though it is retried as one.
constexpr Texts kDamagedVersionFile = {10039, 10054, 10026, 10004};
constexpr Texts kDamagedFileList = {10039, 10056, 10026, 10004};
constexpr Texts kNoStoreAddress = {10039, 10021, 10003, 10004};
constexpr Texts kDownloadFailed = {10039, 10006, 10026, 10025};
constexpr Texts kMobileData = {10040, 10001, 10027, 10025};
constexpr Texts kNoSpace = {10041, 10000, 10003};
constexpr Texts kServerIsOlder = {10043, 10017, 10003};
constexpr Texts kRepair = {10057, 10058, 10003, 10004};
constexpr Texts kRepairDamage = {10057, 10064, 10003, 10004};
constexpr Texts kNewPackage = {10050, 10020, 10003};

void Show(const Texts& texts, engine::Action<> onOk, engine::Action<> onCancel = {});
/// Cancelling ends the process.
void RetryOrQuit(const Texts& texts, engine::Action<> retry);
/// An answer that reports and ends the process.
engine::Action<> QuitWith(ReportEvent report);

/// True when there is a network. Otherwise it offers to retry.
bool RequireNetwork(engine::Action<> retry);
void ShowNoSpace();
void ShowUnknownStatus(int status);
/// OK repairs the game, and also clears the player's preferences.
void OfferRepair();
/// For a start that cannot read what it must have: OK repairs, keeping the player's preferences; Cancel ends the
/// process, and the next start fetches the files that proved damaged.
void OfferRepairOfDamage();

}  // namespace BraskClient::UpdateDialogs
