// The character's own shadow map, which its caster fits tightly around it. Where the map covers a surface it replaces
// the main light's cascades there.

#include "Shadows.glsl"

#pragma keywords _UNIQUE_CHAR_SHADOW SELFSHADOW

#ifdef _UNIQUE_CHAR_SHADOW

uniform ShadowMap _ShadowCasterMap;
uniform mat4 _WorldToShadowUnique;
#ifndef _SHADOWS_ENABLED
uniform vec4 _ShadowData;  // x: the strength
#endif

// The taps lie half a texel apart. The map's size is read from the map itself, as the main light's constants of the
// same name are written after it.
float UniqueShadow(vec3 coordinate) {
    vec3 tap = vec3(0.5 / vec2(textureSize(_ShadowCasterMap, 0)), 0.0);
    vec3 across = vec3(tap.x, -tap.y, 0.0);
    return 0.25 * (CompareShadow(_ShadowCasterMap, coordinate - tap) +
                   CompareShadow(_ShadowCasterMap, coordinate + tap) +
                   CompareShadow(_ShadowCasterMap, coordinate - across) +
                   CompareShadow(_ShadowCasterMap, coordinate + across));
}

#endif

// How much of the main light reaches the surface; `shadow` is what the cascades give.
float CharacterShadow(Surface surface, float shadow) {
#ifdef _UNIQUE_CHAR_SHADOW
    vec3 coordinate = (_WorldToShadowUnique * vec4(surface.position, 1.0)).xyz;
    if (IsOn(_Disable_Uniq_Shadow) && IsInsideShadowMap(coordinate) && _ObjectParams.x > 0.5) {
        bool facesLight = dot(surface.normal, _MainLightPosition.xyz) > 0.0;
        shadow = facesLight ? mix(1.0, UniqueShadow(coordinate), _ShadowData.x) : 1.0;
    }
#endif
    return shadow;
}

// With "SELFSHADOW" a character's own shadow also takes away half of the light from around it.
void ApplySelfShadow(inout Surface surface, float shadow) {
#if defined(_UNIQUE_CHAR_SHADOW) && defined(SELFSHADOW)
    surface.occlusion *= mix(1.0, shadow, 0.5);
#endif
}
