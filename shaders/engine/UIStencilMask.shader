#pragma shader "UI/StencilMask"

#include "engine/UI.glsl"

#pragma pass
#pragma colormask 0

#ifdef FRAGMENT
void main() {
    o_color = GraphicColor();
    if (o_color.a < 0.001) {
        discard;
    }
}
#endif
