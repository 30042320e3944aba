// Adds one sample of a shadow mask, scaled by "_MultiParam", to the accumulated mask: to red in the first half of a
// bake, to green with "NEEDFILLG". "ISBUTTOM" marks the last sample of each half, which adds half to alpha.
#pragma shader "Hidden/Morwen/ShadowmaskMerge"

#pragma pass Merge
#pragma keywords NEEDFILLG ISBUTTOM
#pragma blend One One
#include "../include/FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _MultiParam;

out vec4 o_color;

void main() {
    float lit = texture(_MainTex, v_uv).r * _MultiParam;
#ifdef NEEDFILLG
    vec4 color = vec4(0.0, lit, 0.0, 0.0);
#else
    vec4 color = vec4(lit, 0.0, 0.0, 0.0);
#endif
#ifdef ISBUTTOM
    color.a = 0.5;
#endif
    o_color = color;
}
#endif
