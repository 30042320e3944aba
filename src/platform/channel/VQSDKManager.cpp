/*
 * Connects scripts and the channel SDK in both directions. Outgoing calls pass through the
 * VQSDKCallAndroid singleton, except init, which calls the current activity. Two helpers turn
 * script tables into the JSON that submitExtraData and pay expect. Answers come back as JSON text
 * through onCallback, which marks the SDK as initialized or hands the logged-in user to
 * NexoraManager.
 */
#include "platform/channel/VQSDKManager.h"

#include "core/Debugger.h"
#include "engine/device/Host.h"
#include "platform/NexoraManager.h"
#include "platform/channel/VQSDKCallAndroid.h"
#include "platform/common/Fields.h"

using namespace BraskClient;
using namespace engine;

namespace {

constexpr std::string_view kInitAnswer = "0";
constexpr std::string_view kLoginAnswer = "1";

}  // namespace

VQSDKManager& VQSDKManager::getInstance() {
    static VQSDKManager instance;
    return instance;
}

void VQSDKManager::init() {
    try {
        Host::CurrentActivity()->Call("initVQSDK");
        // Says only that the call returned without an exception. isInited stays false until the
        // SDK's own answer reaches onCallback.
        Debugger::Log("initVQSDK success");
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("Nexora_Init initVQSDK", error.what()));
    }
}

void VQSDKManager::login() {
    VQSDKCallAndroid::getInstance().login();
}

void VQSDKManager::queryPreventAddiction() {
    VQSDKCallAndroid::getInstance().queryPreventAddiction();
}

void VQSDKManager::logout() {
    VQSDKCallAndroid::getInstance().logout();
}

void VQSDKManager::switchAccount() {
    VQSDKCallAndroid::getInstance().switchAccount();
}

void VQSDKManager::submitExtraData(std::string_view argJson) {
    VQSDKCallAndroid::getInstance().submitExtraData(argJson);
}

void VQSDKManager::pay(std::string_view argJson) {
    VQSDKCallAndroid::getInstance().pay(argJson);
}

void VQSDKManager::exitGame() {
    VQSDKCallAndroid::getInstance().exitGame();
}

std::optional<std::string> VQSDKManager::getDeviceID() {
    return VQSDKCallAndroid::getInstance().getDeviceID();
}

void VQSDKManager::submitByType(ReportSubmitEvent reportSubmitEvent, const LuaTable& tab) {
    // Checked before the table is read, so in this mode even a nil table passes without an
    // exception and nothing is logged.
    if (NexoraManager::IsMubao) {
        return;
    }
    const ScriptFields role(tab);
    // Renames the script's keys to those sent to the SDK, such as balance to moneyNum and roleId
    // to roleID. The event goes out as its number, so LevelUp gives a dataType of 4. A key that
    // the script has not set is sent as null.
    const Json data = Json::Object{
        {"dataType", static_cast<int>(reportSubmitEvent)},
        {"roleID", role["roleId"]},
        {"roleName", role["roleName"]},
        {"roleLevel", role["roleLevel"]},
        {"moneyNum", role["balance"]},
        {"serverName", role["serverName"]},
        {"serverID", role["serverId"]},
        {"roleCreateTime", role["roleCreateTime"]},
        {"power", role["power"]},
        {"vip", role["vip"]},
    };
    submitExtraData(data.Dump());
    Debugger::Log("VQSDKManager reportSubmitEvent: " + EnumName(reportSubmitEvent));
}

void VQSDKManager::payByLuaTable(const LuaTable& tab) {
    const ScriptFields order(tab);
    // Only the product id is read as text, so it goes out as a string even if the script holds a
    // number. The other values keep the type they have in the table. Here the role's id comes from
    // roleId and the product's from id, so the two must not be mixed up.
    const Json data = Json::Object{
        {"coinNum", order["balance"]},   {"extension", order["extra"]},           {"price", order["price"]},
        {"productId", order.Text("id")}, {"productName", order["name"]},          {"productDesc", order["desc"]},
        {"roleID", order["roleId"]},     {"roleName", order["roleName"]},         {"roleLevel", order["roleLevel"]},
        {"vip", order["vip"]},           {"payNotifyUrl", order["payNotifyUrl"]}, {"serverName", order["serverName"]},
        {"serverID", order["serverId"]},
    };
    pay(data.Dump());
}

void VQSDKManager::onCallback(std::string_view paramStr) {
    const Json answer = Json::Parse(paramStr);
    // Read as text, so the number 1 and the string "1" both count as the login answer.
    const std::string type = TextOf(answer.At("type"));
    if (type == kInitAnswer) {
        isInited = true;
    } else if (type == kLoginAnswer && !answer["result"].IsNull()) {
        NexoraManager& manager = NexoraManager::Instance();
        manager.userid = TextOf(answer["result"].At("userId"));
        manager.SetIP();
    }
}

void VQSDKManager::Describe(ClassBuilder<VQSDKManager>& type) {
    BRASK_ENUM(ReportSubmitEvent, SelectServer, CreateRole, EnterGame, LevelUp, Quit, EnterDungeon, ExitDungeon,
               VipLevelUp);
    // isInited is registered without ReadOnly, unlike the Hash field of MD5, so it is not declared
    // as protected from writes by scripts.
    type.Method("getInstance", &getInstance, Scripted)
        .Field("isInited", &VQSDKManager::isInited, Scripted)
        .Method("init", &VQSDKManager::init, Scripted)
        .Method("login", &VQSDKManager::login, Scripted)
        .Method("queryPreventAddiction", &VQSDKManager::queryPreventAddiction, Scripted)
        .Method("logout", &VQSDKManager::logout, Scripted)
        .Method("switchAccount", &VQSDKManager::switchAccount, Scripted)
        .Method("submitExtraData", &VQSDKManager::submitExtraData, Scripted)
        .Method("pay", &VQSDKManager::pay, Scripted)
        .Method("exitGame", &VQSDKManager::exitGame, Scripted)
        .Method("getDeviceID", &VQSDKManager::getDeviceID, Scripted)
        .Method("submitByType", &VQSDKManager::submitByType, Scripted)
        .Method("payByLuaTable", &VQSDKManager::payByLuaTable, Scripted)
        .Method("onCallback", &VQSDKManager::onCallback, Scripted);
}
