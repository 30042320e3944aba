#pragma once

#include "engine/scene/Behaviour.h"

/// Chunk content is baked with two lightmaps that the streamed map does not have: when it starts, every active mesh
/// renderer below it that points past them is moved down by two.
class ZONAR_LightmapTempFix : public engine::Behaviour {
    BRASK_CLASS(ZONAR_LightmapTempFix, engine::Behaviour)

public:
    static constexpr int kSkippedLightmaps = 2;

protected:
    void Start() override;
};
