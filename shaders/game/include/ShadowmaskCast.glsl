// A mesh that a shadow-mask drawer took over. It shows the baked mask "ShadowMaskFinal" at its lightmap coordinates,
// from "_Lightmap_ST", and still casts the main light's shadow, for the next samples of a bake. The including file
// names the shader, and defines _ALPHATEST_ON for cut-outs.

#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma keywords LIGHTMAP_ON
#include "BaseMaterial.glsl"

VARYING vec2 v_maskUv;

#ifdef VERTEX
uniform vec4 _Lightmap_ST;

void main() {
    PassBaseColor();
#ifdef LIGHTMAP_ON
    v_maskUv = TransformUv(a_uv1.xy, _Lightmap_ST);
#else
    v_maskUv = a_uv0.xy;
#endif
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D ShadowMaskFinal;

out vec4 o_color;

// The first half of a bake's samples went to red and the second to green.
void main() {
    BaseColor();
    vec2 mask = texture(ShadowMaskFinal, v_maskUv).rg;
    o_color = EncodeOutput(vec4(vec3(saturate(mask.r + mask.g)), 1.0));
}
#endif

#include "LitPasses.glsl"
