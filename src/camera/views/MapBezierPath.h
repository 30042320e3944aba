#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

/// Lays copies of an object along the Bézier curve through 2, 3 or 4 points, for paths on maps and in editors.
class MapBezierPath : public engine::Behaviour {
    BRASK_CLASS(MapBezierPath, engine::Behaviour)

public:
    void Excute() { Draw(); }
    /// Replaces the children of `parentTrans` with `count` copies at equal steps of the curve, its end left out.
    void Draw();

    /// The point at `t` of the curve through these points, in Bernstein form; only 2, 3 or 4 points make a curve.
    static engine::Vector3 Bezier(const std::vector<engine::Vector3>& points, float t);

    engine::Handle<engine::Transform> cloneTrans;
    engine::Handle<engine::Transform> parentTrans;
    std::vector<engine::Handle<engine::Transform>> pointList;
    int count = 0;
};
