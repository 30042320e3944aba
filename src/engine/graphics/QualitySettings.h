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

    /// How many refreshes of the display a frame waits for.
    static int VSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int refreshes);

private:
    static inline int s_vSyncCount = 1;
};

}  // namespace engine
