// Physically based shading by metalness and roughness. A light of colour 1 shows a matt surface that faces it in its
// own colour.

#include "engine/Environment.glsl"
#include "Lights.glsl"
#include "EnvironmentLights.glsl"

#pragma keywords _REFLECTION_MAP

uniform vec4 _GlossyEnvironmentColor;
#ifdef CHARACTER_LIT
// The environment that a character shows in, where one is set (the face editor's): a picture all around, u turning
// about y from +z, v from straight down to straight up. Unset, its size reads 1 and the scene's reflections stand.
uniform sampler2D _EnvironmentMap;
uniform vec4 _EnvironmentMap_TexelSize;
#endif

const float DIELECTRIC_REFLECTANCE = 0.04;
// Below this, highlights are smaller than a pixel and flicker.
const float LEAST_ROUGHNESS = 0.08;

struct Surface {
    vec3 position;
    vec3 normal;
    vec3 toCamera;
    vec3 diffuse;
    vec3 specular;
    float roughness;
    float occlusion;
    vec3 emission;
    float alpha;
};

Surface MakeSurface(vec3 position, vec3 normal, vec4 albedo, float metallic, float roughness) {
    return Surface(position, normal, DirectionToCamera(position), albedo.rgb * (1.0 - metallic),
                   mix(vec3(DIELECTRIC_REFLECTANCE), albedo.rgb, metallic), clamp(roughness, LEAST_ROUGHNESS, 1.0), 1.0,
                   vec3(0.0), albedo.a);
}

// The GGX distribution, with masking and Fresnel folded into one fitted term.
float Highlight(vec3 normal, vec3 toLight, vec3 toCamera, float roughness) {
    vec3 sum = toLight + toCamera;
    vec3 halfway = sum * inversesqrt(max(dot(sum, sum), 1e-6));
    float alongNormal = saturate(dot(normal, halfway));
    float alongLight = dot(toLight, halfway);
    float width = roughness * roughness;
    float spread = alongNormal * alongNormal * (width * width - 1.0) + 1.00001;
    return width * width / (spread * spread * max(0.1, alongLight * alongLight) * (4.0 * width + 2.0));
}

vec3 DirectLight(Surface surface, Light light) {
    float highlight = Highlight(surface.normal, light.direction, surface.toCamera, surface.roughness) * HighlightScale();
    float facing = saturate(dot(surface.normal, light.direction));
    return (surface.diffuse + surface.specular * highlight) * light.color * facing;
}

// The second directional light's share, where the keyword turns it on.
vec3 SecondDirectLight(Surface surface) {
#ifdef _ADD_SECOND_DIRLIGHT
    return DirectLight(surface, SecondLight());
#else
    return vec3(0.0);
#endif
}

// What a mirror of this roughness shows in a direction.
vec3 EnvironmentReflection(vec3 direction, float roughness) {
    if (_ObjectParams.y < 0.5) {
        return _EnvIBLFakeColor.w > 0.5 ? _EnvIBLFakeColor.rgb : _GlossyEnvironmentColor.rgb;
    }
#ifdef CHARACTER_LIT
    if (_EnvironmentMap_TexelSize.z > 1.5) {
        vec2 around = vec2(atan(direction.x, direction.z) / (2.0 * PI) + 0.5, asin(clamp(direction.y, -1.0, 1.0)) / PI + 0.5);
        return textureLod(_EnvironmentMap, around, roughness * log2(_EnvironmentMap_TexelSize.z)).rgb;
    }
#endif
#ifdef _REFLECTION_MAP
    float lastLevel = log2(float(textureSize(_ReflectionMap, 0).x));
    return textureLod(_ReflectionMap, direction, roughness * lastLevel).rgb * _ReflectionIntensity;
#else
    // The ambient light's slope from the ground to the sky, with a horizon as sharp as the surface is smooth.
    float height = clamp(direction.y / max(roughness * roughness, 0.05), -1.0, 1.0);
    vec3 gradient = _AmbientProbe[1].rgb / max(_AmbientProbe[0].rgb, 1e-4);
    return _GlossyEnvironmentColor.rgb * max(1.0 + gradient * height, 0.0);
#endif
}

float Grazing(vec3 normal, vec3 toCamera) {
    float away = 1.0 - saturate(dot(normal, toCamera));
    return away * away * away * away * away;
}

// `irradiance` is the diffuse light from all around.
vec3 IndirectLight(Surface surface, vec3 irradiance) {
    vec3 reflection = EnvironmentReflection(reflect(-surface.toCamera, surface.normal), surface.roughness);
    vec3 atRim = max(surface.specular, 1.0 - surface.roughness);
    vec3 reflectance = mix(surface.specular, atRim, Grazing(surface.normal, surface.toCamera));
    reflection *= 1.0 - saturate(_OneMinusDayNightIBLFactor);
    return (surface.diffuse * irradiance + reflection * reflectance) * surface.occlusion;
}
