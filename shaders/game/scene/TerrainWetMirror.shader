// Wet ground that shows the mirror manager's picture, "_RT", at its own place on the screen. "_MMirrorColor" tints the
// ground to the mirror's clear colour.
#pragma shader "TR/Scene/terrain_wet_mirror"
#pragma tag RenderPipeline HVPipeline
#pragma property texture _RT black
#pragma property color _MMirrorColor 1 1 1 1
#pragma property float _Reflectivity 1

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma blend [_SrcBlend] [_DstBlend] One [_DstBlend]
#pragma zwrite [_ZWrite]

#include "../include/BaseMaterial.glsl"
#include "../include/Fog.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_position = WorldPosition(ObjectToWorld());
    PassBaseColor();
    PassFog(v_position);
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _RT;
uniform vec4 _MMirrorColor;
uniform float _Reflectivity;
out vec4 o_color;

void main() {
    vec4 color = BaseColor();
    color.rgb *= _MMirrorColor.rgb;
    vec2 screenUv = gl_FragCoord.xy / _ScreenParams.xy;
    color.rgb = mix(color.rgb, texture(_RT, screenUv).rgb, _Reflectivity);
    o_color = EncodeOutput(vec4(ApplyFog(color.rgb, v_position), color.a));
}
#endif

#include "../include/LitPasses.glsl"
