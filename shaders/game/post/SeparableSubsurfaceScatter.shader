// Skin's subsurface scattering as a separable blur. Skin is what wrote stencil bit 32. Pass 0 keeps the skin's colour
// with an alpha of 1; passes 1 and 2 blur it across and up with the kernel, taking only skin; pass 2 gives the whole
// picture, the scene's own colour where there is no skin.
#pragma shader "Hidden/Halvar/SeparableSubsurfaceScatter"

#pragma pass PrepareSkin
#pragma stencil ref 32 comp Equal readmask 32
#include "SubsurfaceScattering.glsl"
#ifdef FRAGMENT
void main() {
    o_color = vec4(texture(_MainTex, v_uv).rgb, 1.0);
}
#endif

#pragma pass BlurFirstDirection
#include "SubsurfaceScattering.glsl"
#ifdef FRAGMENT
void main() {
    o_color = BlurSkin(vec2(1.0, 0.0));
}
#endif

#pragma pass BlurSecondDirection
#include "SubsurfaceScattering.glsl"
#ifdef FRAGMENT
void main() {
    vec4 skin = BlurSkin(vec2(0.0, 1.0));
    vec3 scene = texture(_SSSSSceneTex, v_uv).rgb;
    o_color = vec4(skin.a > 0.5 ? skin.rgb : scene, 1.0);
}
#endif
