// One round of the blurred screen fetch: a tent of nine taps two texels apart.
#pragma shader "Hidden/MWFetch/Blur"

#pragma pass Blur
#include "../post/PostCommon.glsl"

#ifdef FRAGMENT
out vec4 o_color;

void main() {
    vec2 texel = TexelSize(_MainTex) * 2.0;
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float weight = (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
            sum += texture(_MainTex, v_uv + texel * vec2(x, y)) * weight;
        }
    }
    o_color = vec4((sum / 16.0).rgb, 1.0);
}
#endif
