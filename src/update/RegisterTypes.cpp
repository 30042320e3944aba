/*
 * Registers the update's types with the engine and fills the hooks through which the asset code
 * reaches the update's dialogs, md5 store and repair. The hooks look up their singletons when
 * called, not when connected.
 */
#include "update/RegisterTypes.h"

#include "assets/AssetBundleFileManager.h"
#include "assets/AssetHooks.h"
#include "core/DamagedFiles.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5Check.h"
#include "update/playing/DWPRuntime.h"
#include "update/playing/RegisterPlayingTypes.h"
#include "update/screens/DlgTips.h"
#include "update/screens/LogoExtract.h"
#include "update/screens/UpdateDialogs.h"

namespace brask::update {
namespace {

/// A damaged download leaves the md5 store and the index of the download folder, and a file that comes while the game
/// runs is fetched again at once.
void ForgetDamaged(const std::string& path) {
    // The md5 entry goes in any case. The rest applies only to a file of the download folder that
    // is already gone from disk, so the damaged file has to be deleted before this call.
    BraskClient::Md5Check::ForgetDamaged(path);
    const std::string& folder = BraskEngine::AssetBundleFileManager::GetDownloadPath();
    if (!path.starts_with(folder) || engine::Files::IsFile(path)) {
        return;
    }
    // The index uses names relative to the folder: with the folder "dl/", "dl/ui/a.ab" becomes
    // "ui/a.ab".
    const std::string name = path.substr(folder.size());
    BraskEngine::AssetBundleFileManager::RemoveHashSet(name);
    BraskEngine::DWPRuntime::FetchAgain(name);
}

void ConnectAssetHooks() {
    using namespace BraskEngine::AssetHooks;
    using Text = const std::string&;

    Updates::GetStoredMd5 = [](Text bundleName) { return AutoSaveDict::GetString(bundleName); };
    Dialog::DeleteDlgTips = [] { DlgTipsBoot::Instance().DeleteDlgTips(); };
    Dialog::ResumeDlgTips = [] { DlgTipsBoot::Instance().ResumeDlgTips(); };
    Dialog::ShowErrorTips = [](Text title, Text text, Text ok, Text cancel) {
        DlgTipsBoot::Instance().ShowErrorTips(DlgTipsBoot::DlgTipsType::OK_Cancel, title, text, ok, cancel, {});
    };
    Dialog::OfferRepairOfDamage = &BraskClient::UpdateDialogs::OfferRepairOfDamage;
    DamagedFiles::Forget = &ForgetDamaged;
}

}  // namespace

void RegisterTypes() {
    engine::Register<BraskClient::UpdateManager, Md5Data::FileVerInfo, DlgTips, LogoExtract>();
    RegisterPlayingTypes();
    ConnectAssetHooks();
    // Writes the md5 store out on quitting, besides the flush in `UpdateManager::OnDestroy`.
    engine::Application::Quitting += &AutoSaveDict::Flush;
}

}  // namespace brask::update
