#pragma once

#include "engine/scene/Behaviour.h"

namespace BraskEngine {

/// The story camera's switch for depth of field in every post volume, with the values that Lua gives.
class PostProcessForPlotCamera : public engine::Behaviour {
    BRASK_CLASS(PostProcessForPlotCamera, engine::Behaviour)

public:
    void SetMWDepthOfField(bool enable, float focusDistance, float focusRange, float bokehRadius, float nearBlend);
};

}  // namespace BraskEngine
