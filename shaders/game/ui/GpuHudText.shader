// HUD texts: one glyph of a distance-field atlas per instance, its left edge `position.w` right of the anchor and
// its foot on it. The record's UV rectangle starts "_Padding" texels before the glyph's corner; the quad takes in
// that margin on all sides, where the distance falls off, so the glyph keeps its shape and smooth edge.
// Record of 14 floats: anchor and left edge (4), glyph size (2), UV rectangle (4), colour (4).

#pragma shader "GpuHud/Text"
#pragma property float _Padding 5
#pragma property float _Softness 1

#include "../include/GpuHud.glsl"

#pragma queue Transparent+12
#pragma pass

VARYING vec4 v_faceColor;

#ifdef VERTEX
uniform vec4 _MainTex_TexelSize;
uniform float _Padding;

void main() {
    const int kStride = 14;
    vec4 anchor = HudVector(kStride, 0);
    vec2 size = vec2(HudWord(kStride, 4), HudWord(kStride, 5));
    vec4 uvRect = HudVector(kStride, 6);
    v_faceColor = HudVector(kStride, 10);
    v_faceColor.rgb = GammaToLinear(v_faceColor.rgb);

    vec2 texels = uvRect.zw * _MainTex_TexelSize.zw;  // The glyph and one margin
    vec2 glyph = max(texels - _Padding, vec2(0.0));
    float scale = glyph.x > 0.0 ? size.x / glyph.x : 0.0;
    vec2 corner = HudCorner();
    vec2 shown = (glyph + 2.0 * _Padding) * scale;
    v_corner = corner;
    v_uv = uvRect.xy + corner * (texels + _Padding) * _MainTex_TexelSize.xy;
    vec2 offset = vec2(anchor.w, 0.0) - _Padding * scale + corner * shown;
    gl_Position = HudClipPosition(anchor.xyz, size.x > 0.0 ? offset : vec2(0.0));
}
#else
uniform sampler2D _MainTex;
uniform float _Softness;
out vec4 o_color;

void main() {
    float distance = texture(_MainTex, v_uv).a;
    float width = max(fwidth(distance) * _Softness, 1e-4);
    float coverage = smoothstep(0.5 - width, 0.5 + width, distance);
    o_color = EncodeOutput(vec4(v_faceColor.rgb, v_faceColor.a * coverage));
}
#endif
