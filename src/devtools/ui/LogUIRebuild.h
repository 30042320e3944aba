#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// Writes to the engine's log which element makes which canvas rebuild its mesh, and how long the frame of that
/// rebuild took. It works by itself once placed on a scene object.
class LogUIRebuild : public engine::Behaviour {
    BRASK_CLASS(LogUIRebuild, engine::Behaviour)

protected:
    void Update() override;

private:
    /// True when it logged the element.
    bool LogRebuild(const engine::Handle<engine::Component>& element);

    bool _tag = false;  ///< A rebuild was seen in the frame before.
    float _timer = 0;   ///< Real seconds since start-up when it was seen.
};

}  // namespace BraskClient
