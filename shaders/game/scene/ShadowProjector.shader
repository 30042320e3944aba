// Darkens what a shadow projector covers where its map holds a caster. Drawn by the projector in place of the covered
// materials, it reads the map "_ShadowProjectorMap", white where a caster is, through "_WorldToProjector", the light
// camera's clip space.
#pragma shader "Halvar/SRP/ShadowProjector"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property color _Color 0 0 0 1

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma keywords MW_PROJECTOR_FOR_SRP
#pragma blend SrcAlpha OneMinusSrcAlpha Zero One
#pragma zwrite Off
#pragma offset -1 -1

#include "engine/Object.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_position = WorldPosition(ObjectToWorld());
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _ShadowProjectorMap;
uniform mat4 _WorldToProjector;
uniform vec4 _Color;  // The shadow's colour, and in alpha its strength

out vec4 o_color;

void main() {
#ifdef MW_PROJECTOR_FOR_SRP
    vec4 clip = _WorldToProjector * vec4(v_position, 1.0);
    vec3 ndc = clip.xyz / clip.w;
    bool inside = all(lessThan(abs(ndc), vec3(1.0)));
    float caster = texture(_ShadowProjectorMap, ndc.xy * 0.5 + 0.5).r;
    o_color = EncodeOutput(vec4(_Color.rgb, inside ? caster * _Color.a : 0.0));
#else
    o_color = vec4(0.0);
#endif
}
#endif
