/*
 * Finds the ground height at a point by casting a sphere, with the masks and radius that
 * InitPhysicsInfo must have stored first.
 */
#include "character/PerfTuner.h"
#include "engine/base/Text.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

constexpr float kLongestCast = 100'000;

}  // namespace

void PerfTuner::InitPhysicsInfo(std::string_view waterMask, std::string_view terrainMask, float sphereCastRadius,
                                std::string_view terrainFloorMask) {
    // Several layer names may be given in one string, separated by "|".
    WaterMask = Layers::GetMask(Text::Split(waterMask, '|'));
    TerrianMask = Layers::GetMask(Text::Split(terrainMask, '|'));
    TerrianFloorMask = Layers::GetMask(Text::Split(terrainFloorMask, '|'));
    SphereCastRadius = sphereCastRadius;
}

float PerfTuner::GetPosSphereCast(float oriX, float oriY, float oriZ, bool bUp) {
    // Starts two radii up, so the sphere begins clear of the given point: with y 10 and radius 0.5
    // its centre is at 11 and its lowest point at 10.5.
    const Vector3 origin(oriX, oriY + 2 * SphereCastRadius, oriZ);
    RaycastHit hit;
    const bool hasHit = Physics::SphereCast(origin, SphereCastRadius, bUp ? Vector3::Up() : Vector3::Down(), hit,
                                            kLongestCast, bUp ? TerrianFloorMask : TerrianMask);
    // Returns the height of the contact point, not of the sphere's centre; kNoGround stands for no
    // hit.
    return hasHit ? hit.point.y : kNoGround;
}
