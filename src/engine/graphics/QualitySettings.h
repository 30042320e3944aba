#pragma once

#include "engine/object/ClassBuilder.h"

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

/// What the picture may cost, for all cameras.
class QualitySettings {
    BRASK_CLASS(QualitySettings)

public:
    /// Limits the shadows of the visible lights.
    static inline ShadowQuality shadows = ShadowQuality::All;
    /// How far from a camera shadows reach, unless the pipeline says otherwise.
    static inline float shadowDistance = 40;
    /// Extra room between a cascade's near plane and its nearest caster.
    static inline float shadowNearPlaneOffset = 3;
    /// Multiplies the share of the view that every `LODGroup` is taken to fill: above 1 keeps detail further away.
    static inline float lodBias = 1;
    /// How many bones move a vertex of a skinned renderer that leaves the choice to the quality: 1, 2 or 4.
    static inline int skinWeights = 4;

    /// How many refreshes of the display a frame waits for.
    static int VSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int refreshes);

private:
    static inline int s_vSyncCount = 1;
};

}  // namespace engine
