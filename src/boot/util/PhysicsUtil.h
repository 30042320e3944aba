#pragma once

#include <optional>

#include "engine/object/ClassBuilder.h"

/// Probes the ground along a straight walk from (curX, curY, curZ) to (posX, posZ), `step` by `step`.
class PhysicsUtil {
    BRASK_CLASS(PhysicsUtil)

public:
    /// Whether the ground is missing anywhere, or lies more than `deep` below the start. Without a step, only the end
    /// counts.
    static bool CheckDitch(float posX, float posZ, float curX, float curY, float curZ, float deep, float step);
    /// The ground's height at the end for one who follows it there; -999 where there is none.
    static float GetMovePosY(float posX, float posZ, float curX, float curY, float curZ, float step);
    static std::optional<float> GetPosY(float x, float y, float z);
};
