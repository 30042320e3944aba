/*
 * Builds a tone curve from three pieces that share one power form, and evaluates it. Init turns
 * six controls into two joints, fits the toe and the shoulder so that value and slope match the
 * middle at those joints, then scales the output so that white gives 1. Eval and GetUniforms only
 * read what Init stored, so Init has to run again after a control changes.
 */
#include "render/post/effects/HableCurve.h"

#include <algorithm>
#include <cmath>

namespace PostProcessing {
namespace {

constexpr float kEpsilon = 0.00001f;

/// The line through two points, as slope and intercept.
void AsSlopeIntercept(float& m, float& b, float x0, float x1, float y0, float y1) {
    const float dy = y1 - y0;
    const float dx = x1 - x0;
    m = dx == 0 ? 1 : dy / dx;
    b = y0 - x0 * m;
}

/// The slope of (m x + b)^g at x.
float EvalDerivativeLinearGamma(float m, float b, float g, float x) {
    return g * m * std::pow(m * x + b, g - 1);
}

/// The power curve A x^B through (x0, y0) with slope m there.
void SolveAB(float& lnA, float& B, float x0, float y0, float m) {
    // From y0 = A x0^B the slope is B y0 / x0, which gives B, and the logarithm of the same
    // equation gives lnA. With x0 0.5, y0 0.25 and m 1, B is 2 and lnA is 0, the curve x^2.
    B = (m * x0) / y0;
    lnA = std::log(y0) - B * std::log(x0);
}

}  // namespace

float HableCurve::Segment::Eval(float x) const {
    const float x0 = (x - offsetX) * scaleX;
    // The logarithm needs a positive input, so at or before the segment's start the result is just
    // offsetY.
    const float y0 = x0 > 0 ? std::exp(lnA + B * std::log(x0)) : 0;
    return y0 * scaleY + offsetY;
}

void HableCurve::Init(float toeStrength, float toeLength, float shoulderStrength, float shoulderLength,
                      float shoulderAngle, float gamma) {
    toeLength = std::pow(std::clamp(toeLength, 0.0f, 1.0f), 2.2f);
    toeStrength = std::clamp(toeStrength, 0.0f, 1.0f);
    shoulderAngle = std::clamp(shoulderAngle, 0.0f, 1.0f);
    // Kept off both ends: 1 would put the two joints on one point, and 0 could leave the shoulder
    // no height to fit.
    shoulderLength = std::clamp(shoulderLength, kEpsilon, 1 - kEpsilon);
    shoulderStrength = std::max(shoulderStrength, 0.0f);
    gamma = std::max(gamma, kEpsilon);

    float px0 = toeLength * 0.5f;
    float py0 = (1 - toeStrength) * px0;
    const float remainingY = 1 - py0;
    const float initialW = px0 + remainingY;
    const float y1Offset = (1 - shoulderLength) * remainingY;
    float px1 = px0 + y1Offset;
    float py1 = py0 + y1Offset;
    const float extraW = std::exp2(shoulderStrength) - 1;
    const float W = initialW + extraW;
    float overshootX = (W * 2) * shoulderAngle * shoulderStrength;
    float overshootY = 0.5f * shoulderAngle * shoulderStrength;

    whitePoint = W;
    inverseWhitePoint = 1 / W;
    // The curve is worked out on 0 to 1, which the white point then scales.
    px0 /= W;
    px1 /= W;
    overshootX /= W;

    float m = 0;
    float b = 0;
    AsSlopeIntercept(m, b, px0, px1, py0, py1);
    const float g = gamma;

    Segment& mid = segments[1];
    // This is (m x + b)^g rewritten as exp(g ln m + g ln(x + b / m)), so it needs the joints'
    // heights from before the gamma is applied to them below.
    mid = {-(b / m), 0, 1, 1, g * std::log(m), g};

    const float toeM = EvalDerivativeLinearGamma(m, b, g, px0);
    const float shoulderM = EvalDerivativeLinearGamma(m, b, g, px1);
    py0 = std::max(kEpsilon, std::pow(py0, g));
    py1 = std::max(kEpsilon, std::pow(py1, g));
    overshootY = std::pow(1 + overshootY, g) - 1;

    Segment& toe = segments[0];
    toe = {};
    SolveAB(toe.lnA, toe.B, px0, py0, toeM);

    Segment& shoulder = segments[2];
    // The scales of -1 turn the power curve round, so that it starts at the overshoot point and
    // runs back to the upper joint. Flipping both axes keeps the sign of the slope.
    shoulder = {1 + overshootX, 1 + overshootY, -1, -1, 0, 1};
    SolveAB(shoulder.lnA, shoulder.B, (1 + overshootX) - px1, (1 + overshootY) - py1, shoulderM);

    // White maps to white.
    const float invScale = 1 / shoulder.Eval(1);
    for (Segment& segment : segments) {
        segment.offsetY *= invScale;
        segment.scaleY *= invScale;
    }
    x0 = px0;
    x1 = px1;
}

float HableCurve::Eval(float x) const {
    const float normX = x * inverseWhitePoint;
    const int index = normX < x0 ? 0 : (normX < x1 ? 1 : 2);
    return segments[index].Eval(normX);
}

HableCurve::Uniforms HableCurve::GetUniforms() const {
    const auto a = [](const Segment& s) { return engine::Vector4(s.offsetX, s.offsetY, s.scaleX, s.scaleY); };
    const auto b = [](const Segment& s) { return engine::Vector4(s.lnA, s.B, 0, 0); };
    return {{inverseWhitePoint, x0, x1, 0},
            a(segments[0]),
            b(segments[0]),
            a(segments[1]),
            b(segments[1]),
            a(segments[2]),
            b(segments[2])};
}

}  // namespace PostProcessing
