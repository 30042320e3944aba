// The blur of shaders/game/post/MotionBlur.shader, for each of its passes.

#include "PostCommon.glsl"

#ifdef FRAGMENT
uniform mat4 _FrustumRay;
uniform mat4 _CurrVP;
uniform mat4 _PrevVP;
uniform vec4 _BlurParam;  // offset, depth threshold

out vec4 o_color;

vec4 Blur(int samples) {
    float depth = SceneLinear01Depth(v_uv);
    vec3 place = _WorldSpaceCameraPos + FrustumRay(_FrustumRay, v_uv) * depth;
    vec4 previous = _PrevVP * vec4(place, 1.0);
    vec4 current = _CurrVP * vec4(place, 1.0);
    vec2 velocity = current.xy / current.w * 0.5 - previous.xy / previous.w * 0.5;
    velocity *= _BlurParam.x * 1000.0 / float(samples);
    vec4 sum = texture(_MainTex, v_uv);
    float weight = 1.0;
    for (int i = 1; i < samples; ++i) {
        vec2 uv = v_uv - velocity * float(i);
        float w = step(abs(SceneLinear01Depth(uv) - depth), _BlurParam.y);
        sum += texture(_MainTex, uv) * w;
        weight += w;
    }
    return sum / weight;
}
#endif
