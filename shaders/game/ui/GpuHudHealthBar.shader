// HUD health bars, "_Size" world units across, centred on the record's position. Left of the fill's edge the bar's
// sprite is drawn over the background's, squeezed into the filled part; right of it only the background shows.
// Record of 12 floats: position (3), fill edge as a u of the background (1), background UVs (4), bar UVs (4).

#pragma shader "GpuHud/HealthBar"
#pragma property vector _Size 1 0.12 0 0

#include "../include/GpuHud.glsl"

#pragma queue Transparent+11
#pragma pass

VARYING vec2 v_backgroundUv;
VARYING float v_fillEdge;
VARYING vec4 v_barRect;

#ifdef VERTEX
uniform vec4 _Size;

void main() {
    const int kStride = 12;
    vec3 position = vec3(HudWord(kStride, 0), HudWord(kStride, 1), HudWord(kStride, 2));
    v_fillEdge = HudWord(kStride, 3);
    vec4 background = HudVector(kStride, 4);
    v_barRect = HudVector(kStride, 8);
    v_corner = HudCorner();
    v_backgroundUv = background.xy + v_corner * background.zw;
    v_uv = v_corner;
    gl_Position = HudClipPosition(position, (v_corner - 0.5) * _Size.xy);
}
#else
uniform sampler2D _MainTex;
out vec4 o_color;

void main() {
    vec4 color = texture(_MainTex, v_backgroundUv);
    if (v_backgroundUv.x < v_fillEdge) {
        vec2 barUv = v_barRect.xy + v_corner * v_barRect.zw;
        vec4 bar = texture(_MainTex, barUv);
        color = vec4(mix(color.rgb, bar.rgb, bar.a), max(color.a, bar.a));
    }
    o_color = EncodeOutput(color);
}
#endif
