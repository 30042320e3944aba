// Lays the fetched UI over the fetched scene, by the UI's own alpha.
#pragma shader "Hidden/MWFetch/UIOverlay"

#pragma pass Overlay
#pragma blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
#include "../post/PostCommon.glsl"

#ifdef FRAGMENT
out vec4 o_color;

void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif
