#pragma once

#include "engine/graphics/lighting/SphericalHarmonics.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

/// A baked set of light probes, saved with its scene. Every enabled group adds its probes to `LightProbes`, which
/// blends between them; a change to the lists counts once `MarkChanged` is called, or the group is enabled again.
class LightProbeGroup : public Component {
    BRASK_CLASS(LightProbeGroup, Component)

public:
    /// Tells `LightProbes` to read the lists again.
    void MarkChanged();

    /// In world space.
    std::vector<Vector3> probePositions;
    /// One for each position, in linear colour and in the form `SphericalHarmonics` describes.
    std::vector<SphericalHarmonics> bakedProbes;
    /// One for each position: how much of the main light's direct light reaches it, from 0 to 1. May be empty for
    /// all 1.
    std::vector<float> occlusion;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
