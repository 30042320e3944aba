/*
 * Holds the helpers that scripts use on scene objects and the device, and publishes them together
 * with the shared flags. Scene helpers accept loosely typed or empty input and mostly turn it into
 * a quiet no-op. Device helpers ask the Android activity or the publishing SDK, and fall back to
 * fixed answers on other platforms. Brightness calls catch their failures and log them, while a
 * battery failure passes on to the caller.
 */
#include "platform/Global.h"

#include "core/Debugger.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/device/SystemInfo.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "platform/publishing/Nexora.h"

using namespace engine;

namespace BraskEngine {
namespace {

// Serves both as the answer for an unknown charge and as the factor from a fraction to a
// percentage.
constexpr int kFullBattery = 100;
constexpr float kFullBrightness = 1;

// Tested before each direct call to the activity in this class, since the other platforms have
// none.
bool HasActivity() {
    return Application::Platform() == RuntimePlatform::Android;
}

// Finds the scene object behind a script's value. Behaviours and transforms are components, so
// they lead to the object that owns them; an empty value, a failed conversion or a destroyed
// object gives null, which callers must check.
Handle<GameObject> SceneObjectOf(const Value& value) {
    Handle<Object> object;
    if (value.IsEmpty() || !Convert(*value.GetType(), value.Address(), TypeOf<Handle<Object>>(), &object) || !object) {
        return nullptr;
    }
    if (object->Is<Behaviour>() || object->Is<Transform>()) {
        return object->As<Component>()->GetGameObject();
    }
    return object->As<GameObject>();
}

}  // namespace

void Global::SetPlayerName(std::string_view name) {
    PlayerName = name;
}

void Global::SetLayer(Handle<GameObject> go, int layer) {
    if (!go) {
        return;
    }
    // The `true` takes in inactive children as well, so a hidden branch already has the right
    // layer when it is shown later.
    for (const Handle<Transform> node : go->GetComponentsInChildren<Transform>(true)) {
        node->GetGameObject()->SetLayer(layer);
    }
}

// Takes a reference, so the caller must already have a live object. `SetActiveGOForLua` is the
// form for values that may be empty or of another type.
void Global::SetActive(GameObject& go, bool active) {
    go.SetActive(active);
}

void Global::SetActiveGOForLua(const Value& go, bool show) {
    if (const Handle<GameObject> target = SceneObjectOf(go)) {
        target->SetActive(show);
    }
}

void Global::SetEnableBehaviourForLua(Component& component, bool enable) {
    component.SetEnabled(enable);
}

void Global::GetNodePath(const Transform& trans, std::string& path, std::string_view endNodeName) {
    // An empty `endNodeName` matches no node, so the walk then runs up to the root even past
    // unnamed nodes.
    const auto isEnd = [&](const Transform& node) { return !endNodeName.empty() && node.Name() == endNodeName; };
    for (const Transform* node = &trans; node && !isEnd(*node); node = node->Parent()) {
        // Each name goes in front of what is there. For c below b below a, an empty path grows to
        // "c", "b/c" and "a/b/c"; with "a" as the end name it stops at "b/c". A path that already
        // holds "x" would end as "a/b/c/x", so pass an empty string for a plain path.
        path = path.empty() ? node->Name() : Concat(node->Name(), "/", path);
    }
}

Handle<GameObject> Global::Control(std::string_view name, Handle<GameObject> parent, bool includeInactive) {
    if (!parent) {
        return nullptr;
    }
    // The lookup by path comes first and wins over any deeper object of the same name.
    // `includeInactive` has no part in it and only governs the search below.
    if (const Handle<Transform> child = parent->GetTransform()->Find(name)) {
        return child->GetGameObject();
    }
    for (const Handle<Transform> node : parent->GetComponentsInChildren<Transform>(includeInactive)) {
        if (node->Name() == name) {
            return node->GetGameObject();
        }
    }
    return nullptr;
}

int Global::GetBatteryLevel() {
    if (!HasActivity()) {
        const float charge = SystemInfo::BatteryLevel();
        // The engine gives a fraction, or a negative number when it can't tell. So 0.57 becomes
        // 57, and an unknown charge counts as full, which keeps desktops from looking empty.
        return charge < 0 ? kFullBattery : Mathf::RoundToInt(charge * kFullBattery);
    }
    const std::shared_ptr<HostObject> activity = Host::CurrentActivity();
    const int level = activity->Call<int>("getBatteryLevel");
    const int total = activity->Call<int>("getBatteryTotalLevel");
    Debugger::Log("Android TotalBatteryValue is {0}   val = {1}", total, level);
    return level;
}

void Global::SetBrightnessLua(float val) {
    // A failure ends in the log, so a script's change of brightness can't break off the script.
    try {
        NexoraV4::Nexora::getInstance().Invoke("tools", "setScreenLight", Json::Object{{"value", val}});
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
    }
}

float Global::GetBrightnessLua() {
    try {
        // Without an activity the answer is full brightness, 1. A failed call gives 0 instead, so
        // 0 can mean either a dark screen or an error.
        return HasActivity() ? Host::CurrentActivity()->Call<float>("GetBrightness") : kFullBrightness;
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        return 0;
    }
}

void Global::ResetBrightnessLua() {
    // Sends whatever `LocalBrightnessValue` holds, which is 0 until it has been set.
    SetBrightnessLua(LocalBrightnessValue);
}

bool Global::IsNetConnectSuccess() {
    // Tells only that the device has some network route, not that a server answers.
    return Application::InternetReachability() != NetworkReachability::NotReachable;
}

void Global::EnableLog(bool isEnable) {
    Log::SetEnabled(isEnable);
}

void Global::Describe(ClassBuilder<Global>& type) {
    // Scripts find members by these strings, so changing one breaks the scripts that use it, even
    // when the C++ name stays.
    type.Field("NORMALL1_MONSTER_POOL_INDEX", &NORMALL1_MONSTER_POOL_INDEX, Scripted)
        .Field("NORMALL2_MONSTER_POOL_INDEX", &NORMALL2_MONSTER_POOL_INDEX, Scripted)
        .Field("GENIUS_MONSTER_POOL_INDEX", &GENIUS_MONSTER_POOL_INDEX, Scripted)
        .Field("BOSS_MONSTER_POOL_INDEX", &BOSS_MONSTER_POOL_INDEX, Scripted)
        .Field("EXTRA_MONSTER_POOL_INDEX", &EXTRA_MONSTER_POOL_INDEX, Scripted)
        .Field("REWARDTHAT_MONSTER_POOL_INDEX", &REWARDTHAT_MONSTER_POOL_INDEX, Scripted)
        .Field("MAX_MONSTER_POOL_INDEX", &MAX_MONSTER_POOL_INDEX, Scripted)
        .Field("PauseAll", &PauseAll, Scripted)
        .Field("ON_PVP_IGNORE_ACTIONLEVEL", &ON_PVP_IGNORE_ACTIONLEVEL, Scripted)
        .Field("IsInCutscene", &IsInCutscene, Scripted)
        .Field("OnAutoFighting", &OnAutoFighting, Scripted)
        .Field("TotalMonster", &TotalMonster, Scripted)
        .Field("GuideMode", &GuideMode, Scripted)
        .Field("IsASO_Pack", &IsASO_Pack, Scripted)
        .Field("IsChangeNamePack", &IsChangeNamePack, Scripted)
        .Field("PlayerName", &PlayerName, Scripted)
        .Field("IsCameraInCollider", &IsCameraInCollider, Scripted)
        .Field("FastUIPrefabName", &FastUIPrefabName, Scripted)
        .Field("MoveForward", &MoveForward, Scripted)
        .Field("LocalBrightnessValue", &LocalBrightnessValue, Scripted)
        .Field("IsLoginSuccess", &IsLoginSuccess, Scripted);
    // The default of true belongs to `Control`, the method before it, and fills in
    // `includeInactive` when a script leaves it out.
    type.Method("SetPlayerName", &SetPlayerName, Scripted)
        .Method("SetLayer", &SetLayer, Scripted)
        .Method("SetActive", &SetActive, Scripted)
        .Method("SetActiveGOForLua", &SetActiveGOForLua, Scripted)
        .Method("SetEnableBehaviourForLua", &SetEnableBehaviourForLua, Scripted)
        .Method("Control", &Control, Scripted)
        .Defaults({true})
        .Method("GetBatteryLevel", &GetBatteryLevel, Scripted)
        .Method("SetBrightnessLua", &SetBrightnessLua, Scripted)
        .Method("GetBrightnessLua", &GetBrightnessLua, Scripted)
        .Method("ResetBrightnessLua", &ResetBrightnessLua, Scripted)
        .Method("IsNetConnectSuccess", &IsNetConnectSuccess, Scripted)
        .Method("EnableLog", &EnableLog, Scripted)
        .Method("InitSetUpBugly", &InitSetUpBugly, Scripted);
}

}  // namespace BraskEngine
