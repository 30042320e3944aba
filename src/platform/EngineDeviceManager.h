#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace BraskEngine {

/// Carries free-form messages between the scripts and the app's activity. A second one removes itself.
class EngineDeviceManager : public engine::Behaviour {
    BRASK_CLASS(EngineDeviceManager, engine::Behaviour)

public:
    /// Empty while there is none.
    static engine::Handle<EngineDeviceManager> Instance() { return SInstance; }

    /// Gives the activity's answer, and throws when it fails.
    static std::string EngineCallDevice(std::string_view message);
    /// The activity sends this message to the component's object.
    void DeviceCallEngine(std::string_view message);

protected:
    void Awake() override;

private:
    static inline engine::Handle<EngineDeviceManager> SInstance;
};

}  // namespace BraskEngine
