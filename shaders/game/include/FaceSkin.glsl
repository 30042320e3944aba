// The skin of a customised face, for the forward pass of "TA/Character/Skin_full". A high face layers its makeup over
// "_MainTex" as it is drawn (`_FACE_MAKEUP`); a low face reads the diffuse that its makeup was baked into from
// "_Diffuse" (`_FACE_DIFFUSE`); a face whose own baker keeps a baked copy reads "_BakedMainTex" (`_USING_BAKED_TEX`),
// which wins over both. Either way the material's colour tints the result, as it does any base texture.

#include "BaseMaterial.glsl"
#include "FaceMakeup.glsl"

#pragma property texture _Diffuse white
#pragma property texture _BakedMainTex white
#pragma keywords _FACE_MAKEUP _FACE_DIFFUSE _USING_BAKED_TEX

#ifdef FRAGMENT

uniform sampler2D _Diffuse;
uniform sampler2D _BakedMainTex;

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
    return FinishBaseColor(texel * v_color);
}

#endif

#define SURFACE_BASE_COLOR FaceBaseColor
