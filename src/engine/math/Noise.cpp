/*
 * Samples glm's Perlin noise in two or three dimensions and clamps it, so the header's ranges hold
 * exactly.
 */
#include "engine/math/Noise.h"

#include <glm/glm.hpp>
#include <glm/gtc/noise.hpp>

namespace engine::Noise {

float Perlin(float x, float y) {
    return Mathf::Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)));
}

float Signed(const Vector3& point) {
    return Mathf::Clamp(glm::perlin(glm::vec3(point.x, point.y, point.z)), -1.0f, 1.0f);
}

}  // namespace engine::Noise
