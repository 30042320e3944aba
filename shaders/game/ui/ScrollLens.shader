// A raw image seen through a round lens at ("_PosX", "_PosY") in 0..1 across it: magnified inside, dimmed outside.
// "_Radius" is a fraction of the image's height; the lens stays round on a picture of any shape.

#pragma shader "UI/ScrollLens"
#pragma property float _PosX 0.5
#pragma property float _PosY 0.5
#pragma property float _Radius 0.15
#pragma property float _Magnify 1.6
#pragma property float _OutsideDim 0.6

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform float _PosX;
uniform float _PosY;
uniform float _Radius;
uniform float _Magnify;
uniform float _OutsideDim;

void main() {
    vec2 centre = vec2(_PosX, _PosY);
    vec2 away = v_uv - centre;
    float widthOverHeight = fwidth(v_uv.y) / max(fwidth(v_uv.x), 1e-6);
    float inside = 1.0 - smoothstep(_Radius * 0.95, _Radius, length(vec2(away.x * widthOverHeight, away.y)));
    vec2 uv = mix(v_uv, centre + away / max(_Magnify, 1e-3), inside);
    vec4 color = texture(_MainTex, uv) * v_color;
    color.rgb *= mix(_OutsideDim, 1.0, inside);
    o_color = EncodeOutput(vec4(color.rgb, color.a * MaskCoverage()));
}
#endif
