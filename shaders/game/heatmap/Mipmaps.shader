// The mip-map heat map: the material's own texture, tinted by the mip level that it is read from. The colour texture
// _SceneViewMipcolorsTexture holds one colour a level, and is read with the main texture's coordinates scaled by how
// much larger the main texture is, so that both choose the same level.
#pragma shader "MorwenKit/Heatmap/Mipmaps"
#pragma tag RenderPipeline HVPipeline
#pragma property texture _MainTex white

#include "engine/Object.glsl"

#pragma pass

VARYING vec2 v_uv;
VARYING vec2 v_mipUv;

#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _MainTex_TexelSize;

// The size of the colour texture.
const float kMipColorsSize = 32.0;

void main() {
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
    v_mipUv = v_uv * _MainTex_TexelSize.zw / kMipColorsSize;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _SceneViewMipcolorsTexture;
out vec4 o_color;

void main() {
    vec4 base = texture(_MainTex, v_uv);
    vec4 mip = texture(_SceneViewMipcolorsTexture, v_mipUv);
    o_color = EncodeOutput(vec4(mix(base.rgb, mip.rgb, mip.a), 1.0));
}
#endif
