// A tinted texture that takes no light, but lies in the fog and casts a shadow.
#pragma shader "Halvar/SRP/Unlit"
#pragma tag RenderPipeline HVPipeline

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
out vec4 o_color;

void main() {
    vec4 color = BaseColor();
    o_color = EncodeOutput(vec4(ApplyFog(color.rgb, v_position), color.a));
}
#endif

#include "../include/LitPasses.glsl"
