// Both stages of a pass that writes no colour: only where a material is solid. A shader that places its vertices in
// its own way defines `VERTEX_TO_WORLD` before its first pass, as LitForward.glsl takes it.

#include "BaseMaterial.glsl"
#ifdef CHARACTER_DISSOLVE
#include "Dissolve.glsl"
#endif

#pragma colormask 0

#ifdef VERTEX

#ifndef VERTEX_TO_WORLD
#define VERTEX_TO_WORLD ObjectToWorld
#endif

#ifdef SHADOW_CASTER
uniform vec4 _ShadowBias;  // Along the light in clip space; along the normal in world space
uniform vec4 _LightDirection;

vec4 PlaceVertex(mat4 toWorld) {
    vec3 normal = WorldNormal(toWorld);
    float slant = 1.0 - saturate(dot(normal, _LightDirection.xyz));
    vec4 position = WorldToClip(WorldPosition(toWorld) + normal * (slant * _ShadowBias.y));
    // What lies before the near plane is pressed onto it, and still casts.
    position.z = max(position.z + _ShadowBias.x, -position.w);
    return position;
}
#else
vec4 PlaceVertex(mat4 toWorld) {
    return WorldToClip(WorldPosition(toWorld));
}
#endif

void main() {
    PassBaseColor();
    gl_Position = PlaceVertex(VERTEX_TO_WORLD());
}

#else

void main() {
#ifdef CHARACTER_DISSOLVE
    DissolveCut(v_uv);
#endif
#if defined(_ALPHATEST_ON) || defined(_ALPHABLEND_ON)
    if (BaseColor().a < _Cutoff) {
        discard;
    }
#endif
}

#endif
