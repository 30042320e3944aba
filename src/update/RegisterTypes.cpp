#include "update/RegisterTypes.h"

#include "assets/AssetHooks.h"
#include "core/DamagedFiles.h"
#include "engine/device/Application.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5Check.h"
#include "update/playing/RegisterPlayingTypes.h"
#include "update/screens/DlgTips.h"
#include "update/screens/LogoExtract.h"
#include "update/screens/UpdateDialogs.h"

namespace brask::update {
namespace {

void ConnectAssetHooks() {
    using namespace BraskEngine::AssetHooks;
    using Text = const std::string&;

    Updates::GetStoredMd5 = [](Text bundleName) { return AutoSaveDict::GetString(bundleName); };
    Dialog::DeleteDlgTips = [] { DlgTipsBoot::Instance().DeleteDlgTips(); };
    Dialog::ShowErrorTips = [](Text title, Text text, Text ok, Text cancel) {
        DlgTipsBoot::Instance().ShowErrorTips(DlgTipsBoot::DlgTipsType::OK_Cancel, title, text, ok, cancel, {});
    };
    Dialog::OfferRepairOfDamage = &BraskClient::UpdateDialogs::OfferRepairOfDamage;
    DamagedFiles::Forget = &BraskClient::Md5Check::ForgetDamaged;
}

}  // namespace

void RegisterTypes() {
    engine::Register<BraskClient::UpdateManager, Md5Data::FileVerInfo, DlgTips, LogoExtract>();
    RegisterPlayingTypes();
    ConnectAssetHooks();
    engine::Application::Quitting += &AutoSaveDict::Flush;
}

}  // namespace brask::update
