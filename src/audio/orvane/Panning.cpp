/*
 * Turns sound positions and a listener's pose into left and right gains. `Spatialise` measures
 * each position's distance, gets a gain from `Attenuate` and a direction from `SideOf` and
 * `EqualPowerPan`, then sums the channels as powers. Nothing is kept between calls.
 */
#include "audio/orvane/Panning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvane {
namespace {

using engine::Vector3;

/// How far to the side a point lies, from -1 to 1. A point on the listener is straight ahead.
float SideOf(const Vector3& point, const ListenerPose& listener) {
    const Vector3 offset = point - listener.position;
    const float length = offset.Magnitude();
    const Vector3 right = Vector3::Cross(listener.up, listener.forward).Normalized();
    // Up parallel to forward leaves no right-hand direction, and a zero length would divide by
    // zero below.
    if (length <= 1e-6f || right.SqrMagnitude() == 0) {
        return 0;
    }
    return std::clamp(Vector3::Dot(offset, right) / length, -1.0f, 1.0f);
}

}  // namespace

HeardGains EqualPowerPan(float side) {
    // Maps -1 to 1 onto 0 to a quarter turn: side 0 gives pi/4, so about 0.707 in both channels.
    const float angle = (std::clamp(side, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    return {std::cos(angle), std::sin(angle), 1, 0};
}

float Attenuate(const std::vector<CurvePoint>& curve, float maxRadius, float distance) {
    if (maxRadius > 0 && distance > maxRadius) {
        return 0;
    }
    // A curve may dip below zero, and squaring in `Spatialise` would make such a gain audible
    // again.
    return std::max(0.0f, EvaluateCurve(curve, distance));
}

HeardGains Spatialise(std::span<const SoundPosition> positions, MultiPositionType type, const ListenerPose& listener,
                      const std::vector<CurvePoint>& curve, float maxRadius) {
    const SoundPosition origin;
    if (positions.empty()) {
        positions = {&origin, 1};
    }
    size_t nearest = 0;
    std::vector<float> distances(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        distances[i] = Vector3::Distance(positions[i].position, listener.position);
        if (distances[i] < distances[nearest]) {
            nearest = i;
        }
    }
    if (type == MultiPositionType::SingleSource) {
        positions = positions.subspan(nearest, 1);
        // Must come before `nearest` is reset, which still indexes the full list here.
        distances = {distances[nearest]};
        nearest = 0;
    }
    float powerLeft = 0;
    float powerRight = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const float gain = Attenuate(curve, maxRadius, distances[i]);
        const HeardGains pan = EqualPowerPan(SideOf(positions[i].position, listener));
        powerLeft += gain * gain * pan.left * pan.left;
        powerRight += gain * gain * pan.right * pan.right;
    }
    const float loudest = Attenuate(curve, maxRadius, distances[nearest]);
    const float power = powerLeft + powerRight;
    // With gain 1, one position fully left and one equally far fully right sum to power 2; the
    // scale of 0.5 leaves about 0.707 in each channel.
    const float scale = power > loudest * loudest && power > 0 ? loudest * loudest / power : 1.0f;
    return {std::sqrt(powerLeft * scale), std::sqrt(powerRight * scale), loudest, distances[nearest]};
}

}  // namespace Orvane
