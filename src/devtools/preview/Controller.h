#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace BraskClient {

/// A camera that flies by touch: one finger turns it, two move it forward.
class Controller : public engine::Behaviour {
    BRASK_CLASS(Controller, engine::Behaviour)

public:
    float m_SensitivityX = 1;  ///< Degrees a pixel of drag.
    float m_SensitivityY = 1;
    float m_SpeedMultiplier = 1;
    /// (0, 0) for none.
    engine::Vector2 m_lastPosition;

protected:
    void Awake() override;
    void Update() override;
};

/// Two lists of addresses.
class ControllerData {
    BRASK_CLASS(ControllerData)

public:
    /// From a JSON object with the arrays "https" and "http"; with neither list from other JSON; null, with the
    /// failure logged, from text that is no JSON or an object without both arrays.
    static std::shared_ptr<ControllerData> Create(const std::string& json);

    std::vector<std::string> m_httpsArray;
    std::vector<std::string> m_httpArray;
};

}  // namespace BraskClient
