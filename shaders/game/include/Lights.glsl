// The camera's lights, as they arrive at a place in the world.

#include "engine/Object.glsl"

#pragma keywords _ADDITIONAL_LIGHTS _ADDITIONAL_LIGHTS_VERTEX

const int MAX_ADDITIONAL_LIGHTS = 4;

uniform vec4 _MainLightPosition;  // The direction to the light
uniform vec4 _MainLightColor;
uniform vec4 _AdditionalLightsCount;                             // x: how many an object may have
uniform vec4 _AdditionalLightsPosition[MAX_ADDITIONAL_LIGHTS];   // w: -RANGE_FADE / range squared
uniform vec4 _AdditionalLightsColor[MAX_ADDITIONAL_LIGHTS];
uniform vec4 _AdditionalLightsAttenuation[MAX_ADDITIONAL_LIGHTS];  // x: of distance squared; z, w: of the cone
uniform vec4 _AdditionalLightsSpotDir[MAX_ADDITIONAL_LIGHTS];

// A light fades out over the last fifth of its range.
const float RANGE_FADE = 2.778;

struct Light {
    vec3 direction;  // Towards it
    vec3 color;
};

Light MainLight() {
    // A sun that is not directional shines as an additional light.
    return _MainLightPosition.w > 0.0 ? Light(_MainLightPosition.xyz, _MainLightColor.rgb)
                                      : Light(vec3(0.0, 1.0, 0.0), vec3(0.0));
}

// A second directional light, while the keyword is on: _SecondDirLight.xyz is the way its light travels (w is 0),
// _SecondLightColor its linear colour and _SecondLightIndensity its intensity.
#pragma keywords _ADD_SECOND_DIRLIGHT
#ifdef _ADD_SECOND_DIRLIGHT
uniform vec4 _SecondDirLight;
uniform vec4 _SecondLightColor;
uniform float _SecondLightIndensity;

Light SecondLight() {
    return Light(-normalize(_SecondDirLight.xyz), _SecondLightColor.rgb * _SecondLightIndensity);
}
#endif

// Of this object.
int AdditionalLightCount() {
    return int(min(dot(step(0.0, _LightIndices), vec4(1.0)), _AdditionalLightsCount.x));
}

// The entry whose place in `choice` holds the 1. Far cheaper, pixel by pixel, than indexing.
vec4 Choose(vec4 entries[MAX_ADDITIONAL_LIGHTS], vec4 choice) {
    return mat4(entries[0], entries[1], entries[2], entries[3]) * choice;
}

// A point or spot light from its constants, in the layout of the additional lights.
Light LocalLight(vec4 place, vec4 color, vec4 attenuation, vec4 spotDirection, vec3 position) {
    vec3 toLight = place.xyz - position;
    float squared = max(dot(toLight, toLight), 1e-6);
    vec3 direction = toLight * inversesqrt(squared);

    float reach = saturate(squared * place.w + RANGE_FADE) / (1.0 + squared * attenuation.x);
    float cone = saturate(dot(spotDirection.xyz, direction) * attenuation.z + attenuation.w);
    return Light(direction, color.rgb * (reach * cone * cone));
}

// Black for a number that the object has no light for.
Light AdditionalLight(int number, vec3 position) {
    const ivec4 PLACES = ivec4(0, 1, 2, 3);
    float slot = number < AdditionalLightCount() ? dot(_LightIndices, vec4(equal(PLACES, ivec4(number)))) : -1.0;
    vec4 choice = vec4(equal(PLACES, ivec4(slot)));
    return LocalLight(Choose(_AdditionalLightsPosition, choice), Choose(_AdditionalLightsColor, choice),
                      Choose(_AdditionalLightsAttenuation, choice), Choose(_AdditionalLightsSpotDir, choice), position);
}

vec3 DirectionToCamera(vec3 position) {
    return _Orthographic > 0.5 ? _InverseViewMatrix[2].xyz : normalize(_WorldSpaceCameraPos - position);
}
