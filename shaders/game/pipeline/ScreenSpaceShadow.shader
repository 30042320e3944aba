// For each pixel of the depth texture, how much of the main light reaches what it shows.
#pragma shader "Hidden/Halvar/ScreenSpaceShadow"

#pragma pass Resolve
#include "../include/FullScreen.glsl"
#include "../include/SceneDepth.glsl"
#include "../include/Shadows.glsl"

#ifdef FRAGMENT
uniform mat4 _invProjMartix;
uniform mat4 _invViewMartix;

out vec4 o_color;

void main() {
    vec4 inView = _invProjMartix * vec4(vec3(v_uv, SceneDepth(v_uv)) * 2.0 - 1.0, 1.0);
    vec3 position = (_invViewMartix * (inView / inView.w)).xyz;
    o_color = vec4(vec3(IsOn(_Disable_Depth) ? MainLightShadow(position) : 1.0), 1.0);
}
#endif
