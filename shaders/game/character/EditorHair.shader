// The face editor's hair: the three colours of the hair style item, global shader colours that the colour picker sets,
// run from the tips (0) through the middle (1) to the crown (2) along the texture's v. They are not declared, so the
// editor's globals show where a material has none; they arrive in sRGB. The material's texture and colour tint them.
#pragma shader "TA/Character/EditorHair"
#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "../include/BaseMaterial.glsl"

#ifdef FRAGMENT
uniform vec4 _styleSelect_Color0;
uniform vec4 _styleSelect_Color1;
uniform vec4 _styleSelect_Color2;

vec4 HairBaseColor() {
    float along = clamp(MAINTEX_UV.y, 0.0, 1.0);
    vec3 tips = _styleSelect_Color2.rgb;
    vec3 middle = _styleSelect_Color1.rgb;
    vec3 crown = _styleSelect_Color0.rgb;
    vec3 gamma = along < 0.5 ? mix(tips, middle, along * 2.0) : mix(middle, crown, along * 2.0 - 1.0);
    return FinishBaseColor(vec4(GammaToLinear(gamma), 1.0) * texture(_MainTex, MAINTEX_UV) * v_color);
}
#endif

#define SURFACE_BASE_COLOR HairBaseColor
#include "../include/CharacterForward.glsl"

#include "../include/LitPasses.glsl"
