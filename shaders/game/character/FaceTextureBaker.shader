// Bakes a face's makeup into its diffuse: the main texture with the makeup layered over it as the skin shader layers
// it live (FaceMakeup.glsl), drawn over the whole target, so that a low face that reads the result shows the same.
#pragma shader "TA/FaceTextureBaker"

#include "engine/Attributes.glsl"
#include "engine/Common.glsl"

#pragma pass Bake
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

#include "../include/FaceMakeup.glsl"

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = vec4(a_position, 1.0);
}
#else
uniform sampler2D _MainTex;

out vec4 o_color;

void main() {
    vec4 texel = texture(_MainTex, v_uv);
    o_color = EncodeOutput(vec4(FaceMakeup(texel.rgb, v_uv), texel.a));
}
#endif
