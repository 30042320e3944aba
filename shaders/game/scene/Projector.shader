// What a projector throws onto the opaque objects in its frustum: its texture, tinted and blended over them. Drawn in
// place of their materials, with "_MWWorldToProjector" and "_MWWorldProjectDir" from the projector.
#pragma shader "Halvar/SRP/Projector"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _SrcBlend 5
#pragma property float _DstBlend 10

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma keywords MW_PROJECTOR_FOR_SRP
#pragma blend [_SrcBlend] [_DstBlend] Zero One
#pragma zwrite Off
// It lies on the surfaces that it covers.
#pragma offset -1 -1

#include "engine/Object.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;

#ifdef VERTEX
void main() {
    mat4 toWorld = ObjectToWorld();
    v_position = WorldPosition(toWorld);
    v_normal = WorldNormal(toWorld);
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform mat4 _MWWorldToProjector;
uniform vec4 _MWWorldProjectDir;

out vec4 o_color;

void main() {
#ifdef MW_PROJECTOR_FOR_SRP
    vec4 projected = _MWWorldToProjector * vec4(v_position, 1.0);
    vec2 uv = projected.xy / projected.w;
    bool inside = all(greaterThanEqual(vec3(uv, projected.z), vec3(0.0))) &&
                  all(lessThanEqual(vec3(uv, projected.z), vec3(1.0)));
    // Surfaces that turn away from the projector are left alone.
    bool faces = dot(normalize(v_normal), _MWWorldProjectDir.xyz) < 0.0;
    vec4 color = texture(_MainTex, uv) * _Color;
    o_color = EncodeOutput(vec4(color.rgb, inside && faces ? color.a : 0.0));
#else
    o_color = vec4(0.0);
#endif
}
#endif
