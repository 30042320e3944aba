// The state and the vertex stage of a level water surface, and its shading for a given depth of water.

#include "Fog.glsl"
#include "Lighting.glsl"

#pragma blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
#pragma zwrite Off

VARYING vec3 v_position;
VARYING vec4 v_clipPosition;

#ifdef VERTEX

void main() {
    v_position = WorldPosition(ObjectToWorld());
    v_clipPosition = WorldToClip(v_position);
    PassFog(v_position);
    gl_Position = v_clipPosition;
}

#else

uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform vec4 _ReflectionColor;
uniform float _WaveLength;
uniform float _WaveSpeed;
uniform float _WaveSlope;
uniform float _PlanarReflection;
uniform sampler2D _RefTexture;

out vec4 o_color;

const float WATER_REFLECTANCE = 0.02;
const float WATER_ROUGHNESS = 0.2;
// How far, as a share of the screen, the ripples shift the mirrored picture.
const float REFLECTION_RIPPLE = 0.04;

// Four trains of ripples at odd angles, which flatten with distance before they would shimmer.
vec3 RippleNormal() {
    const vec4 ALONG_X = vec4(1.0, -0.93, 0.59, -2.71);
    const vec4 ALONG_Z = vec4(0.31, 1.17, -2.03, -1.63);
    const vec4 WEIGHTS = vec4(0.4, 0.25, 0.13, 0.08);
    vec2 place = v_position.xz * (2.0 * PI / _WaveLength);
    place += 1.3 * sin(place.yx * vec2(0.37, 0.29) + place * 0.13);
    vec4 slopes = WEIGHTS * cos(place.x * ALONG_X + place.y * ALONG_Z + _Time.y * _WaveSpeed * vec4(1.0, 1.2, 1.5, 1.8));
    float steepness = _WaveSlope / (1.0 + 0.08 * v_clipPosition.w / _WaveLength);
    return normalize(vec3(dot(slopes, ALONG_X) * steepness, 1.0, dot(slopes, ALONG_Z) * steepness));
}

// The light that falls on the surface.
vec3 WaterIrradiance(Light sun) {
    return AmbientLight(vec3(0.0, 1.0, 0.0)) + sun.color * saturate(sun.direction.y);
}

// What the surface mirrors: the picture of its planar reflection, shaken by the ripples, or else the sky's colour.
vec3 Reflected(vec3 normal) {
    if (_PlanarReflection < 0.5) {
        return _ReflectionColor.rgb;
    }
    vec2 screenUv = gl_FragCoord.xy / _ScreenParams.xy + normal.xz * REFLECTION_RIPPLE;
    return texture(_RefTexture, screenUv).rgb;
}

// `murk` runs from 0, where the bed shows clearly, to 1.
vec4 ShadeWater(Light sun, vec3 normal, float murk) {
    vec3 toCamera = DirectionToCamera(v_position);
    vec4 body = mix(_ShallowColor, _DeepColor, murk);
    float mirror = mix(WATER_REFLECTANCE, 1.0, Grazing(normal, toCamera));
    float glitter = WATER_REFLECTANCE * Highlight(normal, sun.direction, toCamera, WATER_ROUGHNESS);

    float alpha = mix(body.a, 1.0, mirror);
    vec3 light = mix(body.rgb * body.a * WaterIrradiance(sun), Reflected(normal), mirror) +
                 sun.color * (glitter * saturate(dot(normal, sun.direction)));
    return vec4(light / max(alpha, 0.01), alpha);
}

void WriteWater(vec4 color) {
    o_color = EncodeOutput(vec4(ApplyFog(color.rgb, v_position), color.a));
}

#endif
