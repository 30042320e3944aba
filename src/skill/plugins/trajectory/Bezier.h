#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

/// Bezier curves of degree one to three. `t` is not clamped, so a caller may run past either end.
class Bezier {
    BRASK_CLASS(Bezier)

public:
    static engine::Vector3 BezierCurve(const engine::Vector3& P0, const engine::Vector3& P1, float t);
    static engine::Vector3 BezierCurve(const engine::Vector3& P0, const engine::Vector3& P1, const engine::Vector3& P2,
                                       float t);
    static engine::Vector3 BezierCurve(const engine::Vector3& P0, const engine::Vector3& P1, const engine::Vector3& P2,
                                       const engine::Vector3& P3, float t);
};

}  // namespace SkillsEditor::Framework
