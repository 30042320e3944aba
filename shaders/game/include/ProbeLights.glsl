// A renderer's light from the probes around it, drawn out as a few directional lights and a constant ambient colour by
// the probe-lighting components and written into its property block. Colours are in the units of the ambient light: a
// light of colour c gives c * saturate(dot(n, direction)).
//
// _ZeravSH_H, _ZeravSH_D, _ZeravSH_A: the simple packing: the strongest light's colour, its direction and the ambient
//   colour, each with w = 1 once set. Read unless a keyword below picks another packing.
// _Slot1 to _Slot4 (_ZERAVSH_COMPACT): the first two lights' colours in _Slot1.rgb and _Slot2.rgb, the third light as a
//   grey light (its luminance times its direction) in _Slot3.xyz, the ambient colour in the three w, and the first two
//   directions as spherical angles (θ from +z, φ from +x towards +y) in _Slot4.
// _Slot1 to _Slot5 (_ZERAVSH_FAST): the colours as above, the first two directions in _Slot3.xyz and _Slot4.xyz, and the
//   grey third light in _Slot5 (w its luminance).
// _DAOStrength: how much of the probes' ambient colour reaches the surface (1 unless the component sets it).
// _SHLightScale: a character's share of the probes' light against the scene's ambient light, 0 to 1 (1 unless set; 0
//   once the character has let it go).
#pragma keywords _ZERAVSH_COMPACT _ZERAVSH_FAST
#pragma property float _DAOStrength 1
#pragma property float _SHLightScale 1

uniform vec4 _ZeravSH_H;
uniform vec4 _ZeravSH_D;
uniform vec4 _ZeravSH_A;
uniform vec4 _Slot1;
uniform vec4 _Slot2;
uniform vec4 _Slot3;
uniform vec4 _Slot4;
uniform vec4 _Slot5;
uniform float _DAOStrength;
uniform float _SHLightScale;

vec3 ProbeDirection(float theta, float phi) {
    return vec3(sin(theta) * cos(phi), sin(theta) * sin(phi), cos(theta));
}

vec3 ProbeLight(vec3 n, vec3 color, vec3 direction) {
    return color * saturate(dot(n, direction));
}

// Whether the renderer has probe lights; `light` is then their diffuse light at unit normal `n`.
bool ProbeLights(vec3 n, out vec3 light) {
#if defined(_ZERAVSH_COMPACT) || defined(_ZERAVSH_FAST)
    vec3 ambient = vec3(_Slot1.w, _Slot2.w, _Slot3.w);
#ifdef _ZERAVSH_COMPACT
    vec3 first = ProbeDirection(_Slot4.x, _Slot4.y);
    vec3 second = ProbeDirection(_Slot4.z, _Slot4.w);
    vec3 grey = _Slot3.xyz;
#else
    vec3 first = _Slot3.xyz;
    vec3 second = _Slot4.xyz;
    vec3 grey = _Slot5.xyz;
#endif
    float greyness = length(grey);
    light = ambient * _DAOStrength + ProbeLight(n, _Slot1.rgb, first) + ProbeLight(n, _Slot2.rgb, second) +
            (greyness > 1e-6 ? vec3(greyness * saturate(dot(n, grey / greyness))) : vec3(0.0));
    return true;
#else
    light = _ZeravSH_A.rgb * _DAOStrength + ProbeLight(n, _ZeravSH_H.rgb, _ZeravSH_D.xyz);
    return _ZeravSH_H.w > 0.5;
#endif
}

// The light from all around: the probe lights where the renderer has them, weighed against the scene's by
// _SHLightScale, else `around`.
vec3 LightAround(vec3 n, vec3 around) {
    vec3 probes;
    return ProbeLights(n, probes) ? mix(around, probes, saturate(_SHLightScale)) : around;
}
