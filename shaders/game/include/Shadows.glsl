// The main light's shadow, from the cascades of its map.

#include "engine/Common.glsl"
#include "Switches.glsl"

#pragma keywords _SHADOWS_ENABLED _SHADOWS_SOFT _SHADOWS_CASCADE _SUPPORT_SHADOWMAP_FORMAT

#ifdef _SUPPORT_SHADOWMAP_FORMAT
#define ShadowMap highp sampler2DShadow
#else
#define ShadowMap highp sampler2D
#endif

// 1 where nothing in the map is nearer to the light than coordinate.z.
float CompareShadow(ShadowMap map, vec3 coordinate) {
#ifdef _SUPPORT_SHADOWMAP_FORMAT
    return textureLod(map, coordinate, 0.0);
#else
    return step(coordinate.z, textureLod(map, coordinate.xy, 0.0).r);
#endif
}

bool IsInsideShadowMap(vec3 coordinate) {
    return all(lessThan(abs(coordinate - 0.5), vec3(0.5)));
}

#ifdef _SHADOWS_ENABLED

uniform ShadowMap _DirectionalShadowmapTexture;
uniform mat4 _WorldToShadow[5];
uniform vec4 _ShadowData;     // x: the strength
uniform vec4 _ShadowmapSize;  // 1 / width, 1 / height, width, height
uniform float _ShadowDistance;
uniform vec4 _DirShadowSplitSpheres0;
uniform vec4 _DirShadowSplitSpheres1;
uniform vec4 _DirShadowSplitSpheres2;
uniform vec4 _DirShadowSplitSpheres3;
uniform vec4 _DirShadowSplitSphereRadii;  // Squared
uniform vec4 _ShadowOffset0;
uniform vec4 _ShadowOffset1;
uniform vec4 _ShadowOffset2;
uniform vec4 _ShadowOffset3;

// Shadows fade out over this last share of the shadow distance.
const float SHADOW_FADE = 0.15;

float SquaredDistance(vec3 position, vec4 sphere) {
    vec3 offset = position - sphere.xyz;
    return dot(offset, offset);
}

// In the first cascade whose sphere holds the position. Outside them all it is zero, which lies in no map.
vec3 ShadowCoordinate(vec3 position) {
    vec4 point = vec4(position, 1.0);
#ifdef _SHADOWS_CASCADE
    vec4 distances = vec4(SquaredDistance(position, _DirShadowSplitSpheres0),
                          SquaredDistance(position, _DirShadowSplitSpheres1),
                          SquaredDistance(position, _DirShadowSplitSpheres2),
                          SquaredDistance(position, _DirShadowSplitSpheres3));
    bvec4 inside = lessThan(distances, _DirShadowSplitSphereRadii);
    // Choosing among results is far cheaper, pixel by pixel, than indexing the array.
    vec3 coordinate = _WorldToShadow[4][3].xyz;
    coordinate = inside.w ? (_WorldToShadow[3] * point).xyz : coordinate;
    coordinate = inside.z ? (_WorldToShadow[2] * point).xyz : coordinate;
    coordinate = inside.y ? (_WorldToShadow[1] * point).xyz : coordinate;
    return inside.x ? (_WorldToShadow[0] * point).xyz : coordinate;
#else
    return (_WorldToShadow[0] * point).xyz;
#endif
}

// The comparisons with the four texels around, blended as a filter blends colours. A texel that covers several pixels
// then shows no step along the shadow's edge.
float CompareFiltered(vec3 coordinate) {
#ifdef _SUPPORT_SHADOWMAP_FORMAT
    return CompareShadow(_DirectionalShadowmapTexture, coordinate);
#else
    vec2 texel = coordinate.xy * _ShadowmapSize.zw - 0.5;
    vec2 first = floor(texel);
    vec2 blend = texel - first;
    vec2 low = (first + 0.5) * _ShadowmapSize.xy;
    vec2 high = low + _ShadowmapSize.xy;
    float below = mix(CompareShadow(_DirectionalShadowmapTexture, vec3(low, coordinate.z)),
                      CompareShadow(_DirectionalShadowmapTexture, vec3(high.x, low.y, coordinate.z)), blend.x);
    float above = mix(CompareShadow(_DirectionalShadowmapTexture, vec3(low.x, high.y, coordinate.z)),
                      CompareShadow(_DirectionalShadowmapTexture, vec3(high, coordinate.z)), blend.x);
    return mix(below, above, blend.y);
#endif
}

float FilterShadow(vec3 coordinate) {
#ifdef _SHADOWS_SOFT
    return 0.25 * (CompareFiltered(coordinate + _ShadowOffset0.xyz) + CompareFiltered(coordinate + _ShadowOffset1.xyz) +
                   CompareFiltered(coordinate + _ShadowOffset2.xyz) + CompareFiltered(coordinate + _ShadowOffset3.xyz));
#else
    // One filtered tap: the edge is a texel wide.
    return CompareFiltered(coordinate);
#endif
}

// How much of the main light reaches a place in the world, from 0 to 1.
float MainLightShadow(vec3 position) {
    vec3 coordinate = ShadowCoordinate(position);
    if (!IsOn(_Disable_Shadow) || !IsInsideShadowMap(coordinate)) {
        return 1.0;
    }
    float depth = -(_ViewMatrix * vec4(position, 1.0)).z;
    float fade = saturate((1.0 - depth / _ShadowDistance) / SHADOW_FADE);
    return mix(1.0, FilterShadow(coordinate), _ShadowData.x * fade);
}

#else

float MainLightShadow(vec3 position) {
    return 1.0;
}

#endif
