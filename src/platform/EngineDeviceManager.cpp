/*
 * Passes text both ways between the game and the Android activity. A static call goes out and
 * returns the activity's answer; a message coming in goes to the script function registered under
 * the same table and name. The text itself travels unchanged, and only the logged copies have
 * secrets masked.
 */
#include "platform/EngineDeviceManager.h"

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "engine/device/Host.h"
#include "lua/LuaScriptMgr.h"

using namespace BraskClient;
using namespace engine;

namespace BraskEngine {

void EngineDeviceManager::Awake() {
    // The first component to awake keeps the slot. A later one must return here, or it would
    // replace `SInstance` with an object just destroyed.
    if (SInstance) {
        DestroyImmediate(this);
        return;
    }
    SInstance = this;
}

std::string EngineDeviceManager::EngineCallDevice(std::string_view message) {
    const auto answer = Host::CurrentActivity()->Call<std::string>("engineCallAndroid", message);
    Debugger::Log("EngineCallDevice:{0} answer:{1}", MaskSecrets(message), MaskSecrets(answer));
    return answer;
}

void EngineDeviceManager::DeviceCallEngine(std::string_view message) {
    Debugger::Log("DeviceCallEngine:" + MaskSecrets(message));
    LuaScriptMgr::FindFunction("EngineDeviceManager", "DeviceCallEngine").Call(message);
}

void EngineDeviceManager::Describe(ClassBuilder<EngineDeviceManager>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Method("DeviceCallEngine", &EngineDeviceManager::DeviceCallEngine, Scripted);
}

}  // namespace BraskEngine
