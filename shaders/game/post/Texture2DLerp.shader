// Blends two textures, or a texture and a colour, for the volumes.
#pragma shader "Hidden/PostProcessing/Texture2DLerp"

#pragma pass Lerp
#pragma keywords TO_COLOR
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _To;
uniform vec4 _TargetColor;
uniform float _Interp;
out vec4 o_color;
void main() {
    vec4 from = texture(_MainTex, v_uv);
#ifdef TO_COLOR
    vec4 to = vec4(GammaToLinear(_TargetColor.rgb), _TargetColor.a);
#else
    vec4 to = texture(_To, v_uv);
#endif
    o_color = mix(from, to, _Interp);
}
#endif
