#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"

/// The front to a PC store's SDK. The client has none, so scripts that call it get nothing done and fixed answers; only
/// what the PC host sends in is passed on.
class ZNSDKManager : public engine::Behaviour {
    BRASK_CLASS(ZNSDKManager, engine::Behaviour)

public:
    static engine::Handle<ZNSDKManager> Instance() { return s_instance; }
    /// Held for the scripts.
    static inline bool TraceInfo = false;

    /// Takes an answer of the PC host. A user id that is not empty logs that user in.
    void OnSendJson(std::string_view paramJson, std::string_view userID);

    void UpdateConfig(std::string_view /*appid*/, std::string_view /*appSec*/, int /*gameid*/,
                      std::string_view /*pcCid*/) {}
    void Login() {}
    void InitGame() {}
    void UploadRole(std::string_view /*serverID*/, std::string_view /*serverName*/, std::string_view /*roleID*/,
                    std::string_view /*roleName*/, int /*roleType*/, std::string_view /*level*/) {}
    void Pay(std::string_view /*jsonData*/) {}
    void Logout() {}
    void ShowFloatingWidget() {}
    void HidePaymentView() {}
    void SetLocale(int /*value*/) {}
    void SendGift() {}
    void SetAchievement(std::string_view /*name*/) {}
    void ResetAchievement() {}

    int GetUserAge() const { return 1; }
    bool IsSteamUser() const { return false; }
    std::string GetSteamLocale() const { return {}; }
    std::string GetCountry() const { return {}; }
    std::string GetCurrency() const { return {}; }

protected:
    void Awake() override;

private:
    static inline engine::Handle<ZNSDKManager> s_instance;
};
