#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaTable.h"

/// The moment at which a role's data is submitted.
enum class ReportSubmitEvent {
    SelectServer = 1,
    CreateRole = 2,
    EnterGame = 3,
    LevelUp = 4,
    Quit = 5,
    EnterDungeon = 6,
    ExitDungeon = 7,
    VipLevelUp = 8,
};

/// The game's front to the channel SDK, which serves login, payment and exit while `NexoraManager::isVQSDK` is set.
/// A call that fails is logged. Main thread only.
class VQSDKManager {
    BRASK_CLASS(VQSDKManager)

public:
    static VQSDKManager& getInstance();

    void init();
    void login();
    void queryPreventAddiction();
    void logout();
    void switchAccount();
    void submitExtraData(std::string_view argJson);
    void pay(std::string_view argJson);
    void exitGame();
    std::optional<std::string> getDeviceID();

    void submitByType(ReportSubmitEvent reportSubmitEvent, const engine::LuaTable& tab);
    void payByLuaTable(const engine::LuaTable& tab);

    /// Takes an answer of the SDK. Throws when it is no JSON.
    void onCallback(std::string_view paramStr);

    bool isInited = false;
};
