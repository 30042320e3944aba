#pragma shader "UI/SoftMask"

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
void main() {
    o_color = vec4(1.0, 1.0, 1.0, GraphicColor().a);
}
#endif
