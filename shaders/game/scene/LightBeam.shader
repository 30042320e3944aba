// A fake volumetric beam and its wick, added onto what lies behind: the beam's colour times its intensity, brightest
// at the narrow end (texture v 0.05) and gone at the far one (v 1.05), and softer where the surface turns away from
// the eye. The wick, a disc of v 0.5 at the centre, glows as the beam's start. _LightPos and _LightAngle (the
// half-opening in radians) place the beam for effects that need them.
#pragma shader "Morwen/VolumetricLightBeam"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property color _Color 1 0 0 1
#pragma property float _Intensity 5
#pragma property vector _LightPos 0 0 0 1
#pragma property float _LightAngle 0

#include "engine/Object.glsl"

#pragma pass
#pragma blend One One
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_uv;
VARYING vec3 v_normal;
VARYING vec3 v_toCamera;

#ifdef VERTEX
void main() {
    mat4 toWorld = ObjectToWorld();
    vec3 position = WorldPosition(toWorld);
    v_uv = a_uv0.xy;
    v_normal = WorldNormal(toWorld);
    v_toCamera = _WorldSpaceCameraPos - position;
    gl_Position = WorldToClip(position);
}
#else
uniform vec4 _Color;
uniform float _Intensity;
uniform float _LightAngle;
out vec4 o_color;

void main() {
    float along = saturate(1.05 - v_uv.y);
    float facing = abs(dot(normalize(v_normal), normalize(v_toCamera)));
    // A wider beam spreads the same light thinner.
    float spread = 1.0 / (1.0 + 2.0 * abs(_LightAngle));
    float glow = along * facing * spread * _Intensity * 0.1;
    o_color = EncodeOutput(vec4(_Color.rgb * glow, 1.0));
}
#endif
