/*
 * Receives what the PC host sends and passes it on to the scripts, after storing a user id that
 * came with it in NexoraManager. Awake publishes the component as the shared instance that scripts
 * reach through Instance. The other registered methods have empty bodies or fixed answers in the
 * header, so scripts can call them without checking the platform.
 */
#include "platform/channel/ZNSDKManager.h"

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "platform/NexoraManager.h"
#include "platform/common/Scripts.h"

using namespace BraskClient;
using namespace engine;

void ZNSDKManager::Awake() {
    // The first component stays the instance. A second one is reported but not destroyed here.
    if (s_instance) {
        Debugger::LogError("ZNSDKManager add twice");
        return;
    }
    s_instance = this;
}

void ZNSDKManager::OnSendJson(std::string_view paramJson, std::string_view userID) {
    // An empty id leaves the current user as it is. A new one is stored before the scripts are
    // notified, so their callback already finds it in the manager.
    if (!userID.empty()) {
        NexoraManager& manager = NexoraManager::Instance();
        manager.userid = userID;
        manager.SetIP();
    }
    // Only the log gets the masked text; the scripts receive paramJson unchanged.
    Debugger::Log("ZNSDK_Callback:" + MaskSecrets(paramJson));
    NotifyScripts("onZNSDKCallback", paramJson);
}

void ZNSDKManager::Describe(ClassBuilder<ZNSDKManager>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Field("TraceInfo", &TraceInfo, Scripted)
        .Method("OnSendJson", &ZNSDKManager::OnSendJson, Scripted)
        .Method("UpdateConfig", &ZNSDKManager::UpdateConfig, Scripted)
        .Method("Login", &ZNSDKManager::Login, Scripted)
        .Method("InitGame", &ZNSDKManager::InitGame, Scripted)
        .Method("UploadRole", &ZNSDKManager::UploadRole, Scripted)
        .Method("Pay", &ZNSDKManager::Pay, Scripted)
        .Method("Logout", &ZNSDKManager::Logout, Scripted)
        .Method("ShowFloatingWidget", &ZNSDKManager::ShowFloatingWidget, Scripted)
        .Method("HidePaymentView", &ZNSDKManager::HidePaymentView, Scripted)
        .Method("SetLocale", &ZNSDKManager::SetLocale, Scripted)
        .Method("SendGift", &ZNSDKManager::SendGift, Scripted)
        .Method("SetAchievement", &ZNSDKManager::SetAchievement, Scripted)
        .Method("ResetAchievement", &ZNSDKManager::ResetAchievement, Scripted)
        .Method("GetUserAge", &ZNSDKManager::GetUserAge, Scripted)
        .Method("IsSteamUser", &ZNSDKManager::IsSteamUser, Scripted)
        .Method("GetSteamLocale", &ZNSDKManager::GetSteamLocale, Scripted)
        .Method("GetCountry", &ZNSDKManager::GetCountry, Scripted)
        .Method("GetCurrency", &ZNSDKManager::GetCurrency, Scripted);
}
