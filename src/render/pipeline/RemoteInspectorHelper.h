#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskEngine {

/// A switch for the remote inspector: while it is on, the UI post pass clears its whole target, colour and depth,
/// instead of the depth only. The component itself does nothing.
class RemoteInspectorHelper : public engine::Behaviour {
    BRASK_CLASS(RemoteInspectorHelper, engine::Behaviour)

public:
    static inline bool isMainCamUIOptmizeOn = false;
};

}  // namespace BraskEngine
