// The skin of a customised face, for the forward pass of "TA/Character/Skin_full". A high face layers its makeup over
// "_MainTex" as it is drawn (`_FACE_MAKEUP`); a low face reads the diffuse that its makeup was baked into from
// "_Diffuse" (`_FACE_DIFFUSE`); a face whose own baker keeps a baked copy reads "_BakedMainTex" (`_USING_BAKED_TEX`),
// which wins over both. Either way the material's colour tints the result, as it does any base texture.
//
// While the face editor has a bone chosen (the global keyword `_LALALA`), the region of the face map that
// "_SelectMaskTex" gives the value "_SELECTMASK" in its red is lit up.

#include "BaseMaterial.glsl"
#include "FaceMakeup.glsl"

#pragma property texture _Diffuse white
#pragma property texture _BakedMainTex white
#pragma property texture _SelectMaskTex black
#pragma keywords _FACE_MAKEUP _FACE_DIFFUSE _USING_BAKED_TEX
#pragma keywords _LALALA

#ifdef FRAGMENT

uniform sampler2D _Diffuse;
uniform sampler2D _BakedMainTex;

#ifdef _LALALA
uniform sampler2D _SelectMaskTex;
uniform float _SELECTMASK;

// Regions differ by a tenth; a texel of another region, or of none, stays dark.
const float kSelectTolerance = 0.02;
const vec3 kSelectGlow = vec3(0.2, 0.75, 1.0);
const float kSelectStrength = 0.45;

vec3 FaceSelection(vec3 color, vec2 uv) {
    float region = texture(_SelectMaskTex, uv).r;
    float chosen = region > 0.0 && abs(region - _SELECTMASK) < kSelectTolerance ? 1.0 : 0.0;
    return mix(color, kSelectGlow, chosen * kSelectStrength);
}
#endif

vec4 FaceBaseColor() {
#if defined(_USING_BAKED_TEX)
    vec4 texel = texture(_BakedMainTex, MAINTEX_UV);
#elif defined(_FACE_DIFFUSE)
    vec4 texel = texture(_Diffuse, MAINTEX_UV);
#else
    vec4 texel = texture(_MainTex, MAINTEX_UV);
#ifdef _FACE_MAKEUP
    texel.rgb = FaceMakeup(texel.rgb, MAINTEX_UV);
#endif
#endif
#ifdef _LALALA
    texel.rgb = FaceSelection(texel.rgb, MAINTEX_UV);
#endif
    return FinishBaseColor(texel * v_color);
}

#endif

#define SURFACE_BASE_COLOR FaceBaseColor
