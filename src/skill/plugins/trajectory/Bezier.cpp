/*
 * Computes points on Bezier curves as weighted sums of their control points. The overload chosen
 * by the number of points sets the degree, and nothing is kept between calls.
 */
#include "skill/plugins/trajectory/Bezier.h"

using namespace engine;

namespace SkillsEditor::Framework {

// The weights add up to 1 for any t: at 1.5 they are -0.5 and 1.5, which lands beyond P1.
Vector3 Bezier::BezierCurve(const Vector3& P0, const Vector3& P1, float t) {
    return P0 * (1 - t) + P1 * t;
}

Vector3 Bezier::BezierCurve(const Vector3& P0, const Vector3& P1, const Vector3& P2, float t) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25.
    const float u = 1 - t;
    return P0 * (u * u) + P1 * (2 * u * t) + P2 * (t * t);
}

Vector3 Bezier::BezierCurve(const Vector3& P0, const Vector3& P1, const Vector3& P2, const Vector3& P3, float t) {
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    return P0 * (u * u * u) + P1 * (3 * u * u * t) + P2 * (3 * u * t * t) + P3 * (t * t * t);
}

void Bezier::Describe(ClassBuilder<Bezier>& type) {
    using Linear = Vector3 (*)(const Vector3&, const Vector3&, float);
    using Quadratic = Vector3 (*)(const Vector3&, const Vector3&, const Vector3&, float);
    using Cubic = Vector3 (*)(const Vector3&, const Vector3&, const Vector3&, const Vector3&, float);
    // The casts pick one overload each; the bare name would be ambiguous.
    type.Method("BezierCurve", static_cast<Linear>(&Bezier::BezierCurve), Scripted)
        .Method("BezierCurve", static_cast<Quadratic>(&Bezier::BezierCurve), Scripted)
        .Method("BezierCurve", static_cast<Cubic>(&Bezier::BezierCurve), Scripted);
}

}  // namespace SkillsEditor::Framework
