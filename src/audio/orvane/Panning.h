#pragma once

#include <span>
#include <vector>

#include "audio/orvane/BankData.h"
#include "audio/orvane/OrvaneTypes.h"

namespace Orvane {

/// Where and how a listener hears.
struct ListenerPose {
    engine::Vector3 position;
    engine::Vector3 forward = {0, 0, 1};
    engine::Vector3 up = {0, 1, 0};
};

/// A sound as one listener hears it: dry gains of the two channels and the attenuation by distance alone.
struct HeardGains {
    float left = 0;
    float right = 0;
    float attenuation = 0;  ///< Also what reaches the sends.
    float distance = 0;     ///< To the nearest position.
};

/// Equal-power gains for a direction: -1 fully left, 0 ahead, 1 fully right. Their squares sum to 1.
HeardGains EqualPowerPan(float side);

/// Gain by distance: the curve, and silence beyond `maxRadius` (0 for no limit).
float Attenuate(const std::vector<CurvePoint>& curve, float maxRadius, float distance);

/// Pans and attenuates a sound that sounds from `positions`, towards the listener's right (its up crossed with its
/// forward). Several positions make one sound whose power is no more than that of the nearest alone; a single source
/// takes only the nearest. No position at all is the origin.
HeardGains Spatialise(std::span<const SoundPosition> positions, MultiPositionType type, const ListenerPose& listener,
                      const std::vector<CurvePoint>& curve, float maxRadius);

}  // namespace Orvane
