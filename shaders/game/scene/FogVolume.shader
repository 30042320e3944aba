// A fog volume: its box, laid over what lies behind it, thinning towards its sides. The volume's component sets, each frame, _BoundsCenter and
// _BoundsExtents (its world box, w 0) and _BoundsBorder: (x inside which the fog is full along x, the width of the band
// along x in which it thins to nothing, the same two along z). The fog takes the colour of _HeightFogColor where the
// scene's fog parameters have set it (w above 0), else its own _Color; _FarFogColor.w scales its opacity where set.
// Unused here: MainLightDirection, _SunScatterColor, _SunScatterParams, _DepthFogParams and _HeightFogParams, which
// are for the full-screen fog.
#pragma shader "Halvar/SRP/FogVolume"
#pragma queue Transparent
#pragma tag RenderPipeline HVPipeline
#pragma property color _Color 0.8 0.85 0.9 0.7
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off

#pragma pass Forward
#pragma tag LightMode HVForward

#include "engine/Object.glsl"
#include "engine/Environment.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_position = WorldPosition(ObjectToWorld());
    gl_Position = WorldToClip(v_position);
}
#else
uniform vec4 _Color;
uniform vec4 _BoundsCenter;
uniform vec4 _BoundsExtents;
uniform vec4 _BoundsBorder;
uniform vec4 _HeightFogColor;
uniform vec4 _FarFogColor;

out vec4 o_color;

// 1 within the full part, falling to 0 across the band.
float Thinning(float offset, float full, float band) {
    return 1.0 - saturate((abs(offset) - full) / max(band, 1e-4));
}

void main() {
    // Where the view ray through this point passes the box's centre, so that the box's own faces show the fog within.
    vec3 ray = normalize(v_position - _WorldSpaceCameraPos);
    vec3 middle = _WorldSpaceCameraPos + ray * dot(_BoundsCenter.xyz - _WorldSpaceCameraPos, ray);
    vec3 offset = middle - _BoundsCenter.xyz;
    float amount = Thinning(offset.x, _BoundsBorder.x, _BoundsBorder.y) * Thinning(offset.z, _BoundsBorder.z, _BoundsBorder.w);
    vec3 color = _HeightFogColor.w > 0.0 ? _HeightFogColor.rgb : _Color.rgb;
    float opacity = _Color.a * (_FarFogColor.w > 0.0 ? _FarFogColor.w : 1.0);
    o_color = EncodeOutput(vec4(color, opacity * amount));
}
#endif
