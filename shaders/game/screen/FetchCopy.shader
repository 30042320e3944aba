// The unblurred result of the screen fetch.
#pragma shader "Hidden/MWFetch/Copy"

#pragma pass Copy
#include "../post/PostCommon.glsl"

#ifdef FRAGMENT
out vec4 o_color;

void main() {
    o_color = vec4(texture(_MainTex, v_uv).rgb, 1.0);
}
#endif
