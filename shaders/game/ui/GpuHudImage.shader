// HUD images: a sprite of "_MainTex" centred on the record's position.
// Record of 9 floats: position (3), size (2), UV rectangle (4).

#pragma shader "GpuHud/Image"
#pragma property color _Color 1 1 1 1

#include "../include/GpuHud.glsl"

#pragma queue Transparent+10
#pragma pass

#ifdef VERTEX
void main() {
    const int kStride = 9;
    vec3 position = vec3(HudWord(kStride, 0), HudWord(kStride, 1), HudWord(kStride, 2));
    vec2 size = vec2(HudWord(kStride, 3), HudWord(kStride, 4));
    vec4 uvRect = HudVector(kStride, 5);
    v_corner = HudCorner();
    v_uv = uvRect.xy + v_corner * uvRect.zw;
    gl_Position = HudClipPosition(position, (v_corner - 0.5) * size);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;

void main() {
    vec4 color = texture(_MainTex, v_uv) * _Color;
    o_color = EncodeOutput(color);
}
#endif
