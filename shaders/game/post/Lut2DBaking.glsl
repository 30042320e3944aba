// What the passes of shaders/game/post/Lut2DBaker.shader share.

#include "PostCommon.glsl"

#ifdef FRAGMENT
uniform vec4 _Lut2D_Params;  // size, 0.5 / width, 0.5 / height, size / (size - 1)
uniform vec4 _HueSatCon;     // hue shift, saturation, contrast
uniform vec4 _CustomToneCurve;  // 1 / white point, x0, x1
uniform vec4 _ToeSegmentA;      // offset x, offset y, scale x, scale y
uniform vec4 _ToeSegmentB;      // ln A, B
uniform vec4 _MidSegmentA;
uniform vec4 _MidSegmentB;
uniform vec4 _ShoSegmentA;
uniform vec4 _ShoSegmentB;

out vec4 o_color;

// The colour that this texel of the strip stands for.
vec3 LutStripValue() {
    vec2 uv = v_uv - _Lut2D_Params.yz;
    vec3 color;
    color.r = fract(uv.x * _Lut2D_Params.x);
    color.b = uv.x - color.r / _Lut2D_Params.x;
    color.g = uv.y;
    return color * _Lut2D_Params.w;
}

vec3 Grade(vec3 color) {
    float grey = Luminance(color);
    color = mix(vec3(grey), color, _HueSatCon.y);
    color = (color - 0.5) * _HueSatCon.z + 0.5;
    if (_HueSatCon.x != 0.0) {
        // A turn about the grey axis.
        const vec3 k = vec3(0.57735);
        float angle = _HueSatCon.x * 6.2831853;
        color = color * cos(angle) + cross(k, color) * sin(angle) + k * dot(k, color) * (1.0 - cos(angle));
    }
    return max(color, 0.0);
}

float EvalSegment(float x, vec4 a, vec4 b) {
    float x0 = (x - a.x) * a.z;
    float y0 = x0 > 0.0 ? exp(b.x + b.y * log(x0)) : 0.0;
    return y0 * a.w + a.y;
}

float CustomCurve(float x) {
    float normX = x * _CustomToneCurve.x;
    if (normX < _CustomToneCurve.y) {
        return EvalSegment(normX, _ToeSegmentA, _ToeSegmentB);
    }
    if (normX < _CustomToneCurve.z) {
        return EvalSegment(normX, _MidSegmentA, _MidSegmentB);
    }
    return EvalSegment(normX, _ShoSegmentA, _ShoSegmentB);
}
#endif
