// What the passes of shaders/game/post/SeparableSubsurfaceScatter.shader share.

#include "PostCommon.glsl"

#ifdef FRAGMENT
const int KERNEL_SIZE = 25;

uniform vec4 _SSSSKernel[KERNEL_SIZE];  // red, green and blue weights; the offset; the centre first
uniform float _SSSScale;
uniform sampler2D _SSSSSceneTex;

out vec4 o_color;

// One direction of the blur, in texels of the blurred image for each unit of the kernel's offsets.
vec4 BlurSkin(vec2 direction) {
    vec4 centre = texture(_MainTex, v_uv);
    if (centre.a < 0.5) {
        return centre;
    }
    vec2 step = direction * TexelSize(_MainTex) * 2.0 * _SSSScale;
    vec3 sum = centre.rgb * _SSSSKernel[0].rgb;
    for (int i = 1; i < KERNEL_SIZE; ++i) {
        vec4 tap = texture(_MainTex, v_uv + step * _SSSSKernel[i].w);
        // Beyond the skin's edge the centre stands in, so that nothing else bleeds in.
        sum += (tap.a > 0.5 ? tap.rgb : centre.rgb) * _SSSSKernel[i].rgb;
    }
    return vec4(sum, 1.0);
}
#endif
