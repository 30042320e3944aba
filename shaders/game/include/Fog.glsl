// The scene's fog, and the vertex fog that stands in for the height fog at the lowest post quality.

#include "engine/Common.glsl"
#include "engine/Environment.glsl"

#pragma keywords _VERTEX_FOG

#ifdef _VERTEX_FOG
VARYING vec4 v_vertexFog;  // The colour, and how much of it
#endif

#ifdef VERTEX

uniform vec4 _m_FogColor;  // sRGB
uniform float _m_FogStartDistance;
uniform float _m_FogCutoffDistance;

// A vertex stage calls this if its fragment stage calls ApplyFog.
void PassFog(vec3 position) {
#ifdef _VERTEX_FOG
    float span = _m_FogCutoffDistance - _m_FogStartDistance;
    float amount = span > 0.0 ? (distance(position, _WorldSpaceCameraPos) - _m_FogStartDistance) / span : 0.0;
    v_vertexFog = vec4(GammaToLinear(_m_FogColor.rgb), amount);
#endif
}

#else

vec3 ApplyFog(vec3 color, vec3 position) {
    color = mix(color, _SceneFogColor.rgb, SceneFogAmount(distance(position, _WorldSpaceCameraPos)));
#ifdef _VERTEX_FOG
    color = mix(color, v_vertexFog.rgb, saturate(v_vertexFog.a));
#endif
    return color;
}

#endif
