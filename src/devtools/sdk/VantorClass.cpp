#include "devtools/sdk/VantorClass.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/device/Host.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Vantor {

using namespace engine;

namespace {

constexpr std::string_view kTag = "vantor";

void LogInfo(std::string_view text) {
    Log::Info(Format("[{0}]:{1}", kTag, text));
}

std::string OrNA(const std::string& text) {
    return text.empty() ? "NA" : text;
}

}  // namespace

const std::shared_ptr<HostObject>& VantorClass::mVantorAndroidObject() {
    if (!_vantor_bridge) {
        _vantor_bridge = Host::New(CLASS_AGENT);
    }
    return _vantor_bridge;
}

template <class Call>
void VantorClass::Guard(std::string_view failure, Call call) {
    try {
        call(*mVantorAndroidObject());
    } catch (const std::exception& error) {
        LogInfo(std::string(failure) + error.what());
    }
}

void VantorClass::VantorInit(const std::string& appId, const std::string& appKey, const std::string& gameId,
                             int gameType) {
    if (_isInitialized || appId.empty() || appKey.empty() || gameId.empty()) {
        return;
    }
    // Marked first: an SDK that fails here is not asked again.
    _isInitialized = true;
    Guard("invoke InitContext failed :", [&](const HostObject& sdk) {
        LogInfo("current version is: 1.0.1");
        sdk.Call("init", appId, appKey, gameId, gameType, OrNA(GraphicsDevice::Vendor()), OrNA(GraphicsDevice::Name()),
                 OrNA(GraphicsDevice::Version()));
        GameObject::Create("VantorGameObject")->AddComponent<VantorProcessor>();
    });
}

void VantorClass::VantorUpdate() {
    if (!_isInitialized) {
        return;
    }
    mVantorAndroidObject()->Call("VantorUpdate", static_cast<int64_t>(Time::UnscaledDeltaTime() * 1000));
}

void VantorClass::VantorSetUserId(const std::string& userId) {
    if (!_isInitialized || userId.empty()) {
        return;
    }
    Guard("invoke SetUserId failed :", [&](const HostObject& sdk) { sdk.Call("setUserId", userId); });
}

void VantorClass::VantorSetTargetFrameRate(int frameRate) {
    if (!_isInitialized) {
        return;
    }
    Guard("invoke SetTargetFrameRate failed :",
          [&](const HostObject& sdk) { sdk.Call("setTargetFrameRate", frameRate); });
}

void VantorClass::VantorSetGlobalQuality(int globalQuality) {
    if (!_isInitialized) {
        return;
    }
    Guard("invoke SetGlobalQuality failed :",
          [&](const HostObject& sdk) { sdk.Call("setGlobalQuality", globalQuality); });
}

void VantorClass::VantorLoadLevel(const std::string& sceneName) {
    if (!_isInitialized || sceneName.empty()) {
        return;
    }
    Guard("invoke LoadLevel failed :", [&](const HostObject& sdk) { sdk.Call("loadLevel", sceneName); });
}

void VantorClass::VantorLoadLevelAndQuality(const std::string& sceneName, int quality) {
    if (!_isInitialized || sceneName.empty()) {
        return;
    }
    Guard("invoke LoadLevelAndQuality failed :",
          [&](const HostObject& sdk) { sdk.Call("loadLevelAndQuality", sceneName, quality); });
}

void VantorClass::VantorLevelFinished() {
    if (!_isInitialized) {
        return;
    }
    Guard("invoke LevelFinished failed :", [](const HostObject& sdk) { sdk.Call("levelFinished"); });
}

void VantorClass::VantorLoadLevelComplete() {
    if (!_isInitialized) {
        return;
    }
    Guard("invoke LoadLevelComplete failed :", [](const HostObject& sdk) { sdk.Call("loadLevelComplete"); });
}

void VantorClass::Describe(ClassBuilder<VantorClass>& type) {
    type.Property(
            "CLASS_AGENT", +[] { return std::string(CLASS_AGENT); }, Scripted)
        .Field("_isInitialized", &_isInitialized, Scripted)
        .Method("VantorInit", &VantorClass::VantorInit, Scripted)
        .Method("VantorUpdate", &VantorClass::VantorUpdate, Scripted)
        .Method("VantorSetUserId", &VantorClass::VantorSetUserId, Scripted)
        .Method("VantorSetTargetFrameRate", &VantorClass::VantorSetTargetFrameRate, Scripted)
        .Method("VantorSetGlobalQuality", &VantorClass::VantorSetGlobalQuality, Scripted)
        .Method("VantorLoadLevel", &VantorClass::VantorLoadLevel, Scripted)
        .Method("VantorLoadLevelAndQuality", &VantorClass::VantorLoadLevelAndQuality, Scripted)
        .Method("VantorLevelFinished", &VantorClass::VantorLevelFinished, Scripted)
        .Method("VantorLoadLevelComplete", &VantorClass::VantorLoadLevelComplete, Scripted)
        .Method("VantorShowDebugLog", &VantorClass::VantorShowDebugLog, Scripted);
}

void VantorProcessor::OnEnable() {
    if (!m_hasBeenActive) {
        m_hasBeenActive = true;
        DontDestroyOnLoad(GetGameObject());
    }
}

void VantorProcessor::Update() {
    VantorClass::VantorUpdate();
}

void VantorProcessor::Describe(ClassBuilder<VantorProcessor>& /*type*/) {}

}  // namespace Vantor
