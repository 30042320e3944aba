/*
 * Gives scripts their logging, their calls into Lua, memory clearing and the ways back to the
 * login or update stage, and registers the class with the script binding. Describe is the entry
 * point for registration: it runs the four group functions and then adds the members implemented
 * here. The log wrappers read ShowLuaLog at each call, so a script that changes the flag silences
 * or restores them at once. TurnToLogin, TurnToUpdate and ReconnectClear stop the tweens first and
 * then close network channels; they differ in how much loaded state they drop.
 */
#include "boot/util/BKUtil.h"

#include "assets/ResourcesManager.h"
#include "boot/GameManager.h"
#include "character/animator/AnimatorOverrideNameAsset.h"
#include "character/animator/AnimatorRuntimeAssets.h"
#include "core/Define.h"
#include "core/LocalSave.h"
#include "core/PerformanceUtils.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/Text.h"
#include "engine/content/Resources.h"
#include "engine/tween/Tweens.h"
#include "lua/LuaCalls.h"
#include "lua/LuaLoader.h"
#include "net/NetSwitches.h"
#include "net/NetworkManager.h"
#include "net/PCSDKNetworkManager.h"
#include "update/UpdateManager.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;
using namespace BraskEngine;

namespace BraskClient {
namespace {

constexpr UpdateDialogs::Texts kRepairKeepingSettings = {10057, 10063, 10003, 10004};

// The log function is a template argument, so each instance is a plain function of one text, which
// can be registered by address, and the test of the flag is written once.
template <void (*write)(std::string_view, bool)>
void LogForScripts(std::string_view text) {
    if (BKUtil::ShowLuaLog) {
        write(text, false);
    }
}

void LogUser(std::string_view text) {
    if (BKUtil::ShowLuaLog) {
        Debugger::UserLog(text);
    }
}

// Instance() may give null, which means there is nothing to close, so the ways back can also run
// when no channel has been made.
template <class Channel>
void CloseIfAny() {
    if (Channel* channel = Channel::Instance()) {
        channel->Close();
    }
}

// The flag is a template argument because the unary plus turns both accessors into plain function
// pointers, and a lambda that captured a reference could not be converted so.
template <std::atomic<bool>& flag>
void DescribeSwitch(ClassBuilder<BKUtil>& type, const char* name) {
    type.Property(name, +[] { return flag.load(); }, +[](bool value) { flag = value; }, Scripted);
}

/// For members that scripts still call, and that have no work left.
void DoNothing() {}

}  // namespace

void BKUtil::CallMethod(std::string_view module, std::string_view function) {
    CallLuaMethod(module, function);
}

// The script host collects before the unused assets are unloaded, so that whatever it lets go of
// can already count as unused in the same call. The logged time covers both steps.
void BKUtil::ClearMemory() {
    const Stopwatch watch;
    if (const LuaScriptMgr* host = LuaScriptMgr::Instance()) {
        host->CollectObject();
    }
    Resources::UnloadUnusedAssets();
    Debugger::Log(Concat("<color=#ffff00>ClearMemory is ", watch.WholeMilliseconds(), "毫秒</color>"));
}

std::optional<std::string> BKUtil::ReadFileWithLuaLoader(std::string_view fileName) {
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    return host ? host->Loader().ReadFile(fileName) : std::nullopt;
}

// The extension has to go before the dots are replaced: "ui.Main.lua" becomes "ui.Main", then
// "ui/Main", and ends as ".../Scripts/lua/ui/Main.lua". Left in place, its own dot would turn into
// a slash as well. The test ignores case, so "ui.Main.LUA" gives the same path.
std::string BKUtil::LuaPath(std::string_view moduleName) {
    constexpr std::string_view kExtension = ".lua";
    if (Assets::Scripts::Tool::PerformanceUtils::EndsWithIgnoreCase(moduleName, kExtension)) {
        moduleName.remove_suffix(kExtension.size());
    }
    return Concat(Application::DataPath(), "/Scripts/lua/", Text::Replace(moduleName, ".", "/"), kExtension);
}

void BKUtil::TurnToLogin() {
    Tweens::KillAll();
    ResourcesManager::ClearResourceQueue();
    CloseIfAny<Net::NetworkManager>();
    CallMethod("BraskManager", "logout");
}

// The handover to the game manager comes last, once tweens, queued loads, animator data and both
// channels have been dealt with. TurnToLogin leaves the depot and the animator data alone.
void BKUtil::TurnToUpdate() {
    Tweens::KillAll();
    ResourcesManager::ClearResourceQueue();
    AssetDepot::ResetLoad();
    AnimatorOverrideNameAsset::ResetData();
    AnimatorRuntimeAssets::Instance()->Reset();
    CloseIfAny<Net::NetworkManager>();
    CloseIfAny<Net::PCSDKNetworkManager>();
    GameManager::Instance()->TurnToUpdate();
}

void BKUtil::ReconnectClear() {
    Tweens::KillAll();
    CloseIfAny<Net::NetworkManager>();
}

void BKUtil::RepairGame(std::string_view) {
    UpdateDialogs::OfferRepair();
}

// Restores CatchMsg only. Setting that property from a script changes the running flag and does
// not write the preference.
void BKUtil::LoadSwitches() {
    Net::NetSwitches::CatchMsg = LocalSave::GetBool("BKUtil_CatchMsg");
}

// The callback holds its own copy of msg, since it may run after the caller's string has gone.
// WriteFileInfo logs a failed write instead of throwing, so the repair starts even when the file
// could not be written.
void BKUtil::RepairGameTwo(const std::string& msg) {
    UpdateDialogs::Show(kRepairKeepingSettings, [msg] {
        WriteFileInfo(Define::InUserData("AdsServerId.txt"), msg);
        UpdateManager::Instance()->RepairGame(msg, false);
    });
}

void BKUtil::Describe(ClassBuilder<BKUtil>& type) {
    DescribeFiles(type);
    DescribeText(type);
    DescribeScene(type);
    DescribeDevice(type);
    DescribeSwitch<Net::NetSwitches::CatchMsg>(type, "CatchMsg");
    DescribeSwitch<Net::NetSwitches::TestDebugLog>(type, "TestDebugLog");
    type.Method("RepairGame", &RepairGame, Scripted).Defaults({""});
    type.Method("RepairGameTwo", &RepairGameTwo, Scripted).Defaults({""});
    type.Field("ShowLuaLog", &ShowLuaLog, Scripted)
        .Field("TestSDK", &TestSDK, Scripted)
        .Field("IsEnterScene", &IsEnterScene, Scripted)
        .Field("IsYunGame", &IsYunGame, Scripted)
        .Method("Log", &LogForScripts<&Debugger::Log>, Scripted)
        .Method("LogWarning", &LogForScripts<&Debugger::LogWarning>, Scripted)
        .Method("LogError", &LogForScripts<&Debugger::LogError>, Scripted)
        .Method("ClearUserLog", &Debugger::ClearUserLog, Scripted)
        .Method("LogUser", &LogUser, Scripted)
        .Method("CallMethod", &CallMethod, Scripted)
        .Method("ClearMemory", &ClearMemory, Scripted)
        .Method("ReadFileWithLuaLoader", &ReadFileWithLuaLoader, Scripted)
        .Method("LuaPath", &LuaPath, Scripted)
        .Method("TurnToLogin", &TurnToLogin, Scripted)
        .Method("TurnToUpdate", &TurnToUpdate, Scripted)
        .Method("ReconnectClear", &ReconnectClear, Scripted)
        .Method("Logout", &DoNothing, Scripted)
        .Method("Test", &DoNothing, Scripted);
}

}  // namespace BraskClient
