#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class HostObject;
}

namespace Vantor {

/// The bridge to the performance-monitoring SDK, reached through the host. Until `VantorInit` has been given an
/// identity, every call but that one does nothing. A failing call is logged and goes no further. Main thread only.
class VantorClass {
    BRASK_CLASS(VantorClass)

public:
    static constexpr std::string_view CLASS_AGENT = "com.zelvane.vantor.Vantor";

    /// Also makes "VantorGameObject", whose `VantorProcessor` reports each frame's time.
    static void VantorInit(const std::string& appId, const std::string& appKey, const std::string& gameId,
                           int gameType);
    /// The last frame's time, in whole milliseconds. A failure is not caught.
    static void VantorUpdate();
    static void VantorSetUserId(const std::string& userId);
    static void VantorSetTargetFrameRate(int frameRate);
    static void VantorSetGlobalQuality(int globalQuality);
    static void VantorLoadLevel(const std::string& sceneName);
    static void VantorLoadLevelAndQuality(const std::string& sceneName, int quality);
    static void VantorLevelFinished();
    static void VantorLoadLevelComplete();
    /// The SDK has no switch for its log.
    static void VantorShowDebugLog() {}

    static inline bool _isInitialized = false;

private:
    /// Made on first use, and kept.
    static const std::shared_ptr<engine::HostObject>& mVantorAndroidObject();
    /// Runs `call`, and logs its failure after `failure`.
    template <class Call>
    static void Guard(std::string_view failure, Call call);

    static inline std::shared_ptr<engine::HostObject> _vantor_bridge;
};

/// Hands each frame's time to the SDK. Its object outlives scenes.
class VantorProcessor : public engine::Behaviour {
    BRASK_CLASS(VantorProcessor, engine::Behaviour)

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool m_hasBeenActive = false;
};

}  // namespace Vantor
