// The surface of a planar reflection volume: it shows "_RefTexture", the picture of the main camera's view mirrored
// about the plane, at its own place on the screen.
#pragma shader "TR/Scene/PlaneReflectionVolume"
#pragma tag RenderPipeline HVPipeline
#pragma property texture _RefTexture black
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
uniform sampler2D _RefTexture;
uniform float _Reflectivity;
out vec4 o_color;

void main() {
    vec4 color = BaseColor();
    vec2 screenUv = gl_FragCoord.xy / _ScreenParams.xy;
    color.rgb = mix(color.rgb, texture(_RefTexture, screenUv).rgb, _Reflectivity);
    o_color = EncodeOutput(vec4(ApplyFog(color.rgb, v_position), color.a));
}
#endif

#include "../include/LitPasses.glsl"
