// A raw image that dissolves: a noise threshold eats it away, from a direction ("_VecOrPos" 0) or outwards from a
// point (1), with a coloured, soft edge. "_DisappearIfOn" 1 runs the other way; "_Break" shatters it into cells.

#pragma shader "UI/RawImage/KeyFrameDissolve"
#pragma property float _EnableLinear 0
#pragma property color _TintColor 1 1 1 1
#pragma property float _SamplerScale 1
#pragma property float _SamplerOffset 0
#pragma property float _OpacityFactor 1
#pragma property float _Threshold 0.2
#pragma property float _EdgeShape 1.2
#pragma property float _EdgeWidth 0.05
#pragma property float _DirX 0.6
#pragma property float _DirY 0.2
#pragma property float _PosX 0.5
#pragma property float _PosY 0.5
#pragma property float _DisappearIfOn -1
#pragma property float _VecOrPos 0
#pragma property float _Break 0
#pragma property float _EdgeColorIfOn 0
#pragma property color _EdgeColorA 0 0 0 1

#include "engine/UI.glsl"
#include "../include/Noise.glsl"

#pragma pass

#ifdef FRAGMENT
uniform float _EnableLinear;
uniform vec4 _TintColor;
uniform float _SamplerScale;
uniform float _SamplerOffset;
uniform float _OpacityFactor;
uniform float _Threshold;
uniform float _EdgeShape;
uniform float _EdgeWidth;
uniform float _DirX;
uniform float _DirY;
uniform float _PosX;
uniform float _PosY;
uniform float _DisappearIfOn;
uniform float _VecOrPos;
uniform float _Break;
uniform float _EdgeColorIfOn;
uniform vec4 _EdgeColorA;

float DissolveNoise(vec2 uv) {
    vec2 place = uv * _SamplerScale * 8.0 + _SamplerOffset;
    return ValueNoise(_Break > 0.5 ? floor(place) : place);
}

void main() {
    vec4 color = GraphicColor() * _TintColor;
    // How far the dissolve has reached at this place, from 0 to 1.
    float sweep = _VecOrPos > 0.5 ? length(v_uv - vec2(_PosX, _PosY)) / 0.7071
                                  : dot(v_uv - 0.5, normalize(vec2(_DirX, _DirY) + 1e-6)) + 0.5;
    float field = mix(sweep, DissolveNoise(v_uv), 1.0 / max(_EdgeShape, 1e-3));
    float threshold = _DisappearIfOn > 0.5 ? 1.0 - _Threshold : _Threshold;
    float kept = _DisappearIfOn > 0.5 ? step(field, threshold) : step(threshold, field);
    float edge = 1.0 - smoothstep(0.0, max(_EdgeWidth, 1e-4), abs(field - threshold));
    if (_EdgeColorIfOn > 0.5) {
        // A project in gamma space blends its edge as its artists saw it.
        float blend = edge * _EdgeColorA.a;
        color.rgb = _EnableLinear > 0.5 ? mix(color.rgb, _EdgeColorA.rgb, blend)
                                        : GammaToLinear(mix(LinearToGamma(color.rgb), LinearToGamma(_EdgeColorA.rgb), blend));
    }
    o_color = EncodeOutput(vec4(color.rgb, color.a * _OpacityFactor * max(kept, edge * kept)));
}
#endif
