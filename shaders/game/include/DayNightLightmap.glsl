// The day-night cycle's baked shadows, in the variant _DAYNIGHTLIGHTMAP that the day-night manager turns on. A slice's
// shadow mask holds in red, green and blue the sun's share at the start of its first step, of its second step and at
// its end; the manager's globals pick and blend them:
//
// _ShadowStates: the phase, one of Dwan (1,0,0,0), Day (0,1,0,0), Evening (0,0,1,0) and Night (0,0,0,1).
// _ShadowStates1: in the day, (1,0,0,0) during the first step of a slice (red to green) and (0,1,0,0) during the
//   second (green to blue).
// _ShadowLerpValue: how far the phase or the step has gone, 0 to 1. The dawn fades from no shadow to the first slice's
//   red, the evening from the last slice's blue to no shadow, and the night has none.
// Unused here: _ShadowLerpParam, the fraction of the day, which the cycle writes for other shaders.

#pragma keywords _DAYNIGHTLIGHTMAP

uniform vec4 _ShadowStates;
uniform vec4 _ShadowStates1;
uniform float _ShadowLerpValue;

// The sun's share at a lightmapped point, from its mask texel.
float DayNightShadow(vec3 mask) {
    float weight = saturate(_ShadowLerpValue);
    if (_ShadowStates.x > 0.5) {
        return mix(1.0, mask.r, weight);
    }
    if (_ShadowStates.y > 0.5) {
        return _ShadowStates1.x > 0.5 ? mix(mask.r, mask.g, weight) : mix(mask.g, mask.b, weight);
    }
    if (_ShadowStates.z > 0.5) {
        return mix(mask.b, 1.0, weight);
    }
    return 1.0;
}
