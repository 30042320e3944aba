#pragma once

#include "engine/math/Vector4.h"

namespace PostProcessing {

/// A filmic tone curve of three power segments (toe, linear middle, shoulder), after John Hable's piecewise power
/// curve. `Eval` maps a linear value; the uniforms carry the same curve to the shaders.
class HableCurve {
public:
    struct Segment {
        float offsetX = 0;
        float offsetY = 0;
        float scaleX = 1;
        float scaleY = 1;
        float lnA = 0;
        float B = 1;

        float Eval(float x) const;
    };

    struct Uniforms {
        engine::Vector4 curve;  ///< Inverse white point, x0, x1.
        engine::Vector4 toeSegmentA;
        engine::Vector4 toeSegmentB;
        engine::Vector4 midSegmentA;
        engine::Vector4 midSegmentB;
        engine::Vector4 shoSegmentA;
        engine::Vector4 shoSegmentB;
    };

    void Init(float toeStrength, float toeLength, float shoulderStrength, float shoulderLength, float shoulderAngle,
              float gamma);
    float Eval(float x) const;
    Uniforms GetUniforms() const;

    float whitePoint = 1;
    float inverseWhitePoint = 1;
    float x0 = 0;
    float x1 = 0;
    Segment segments[3];
};

}  // namespace PostProcessing
