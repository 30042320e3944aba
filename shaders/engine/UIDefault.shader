#pragma shader "UI/Default"

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
void main() {
    o_color = EncodeOutput(GraphicColor());
}
#endif
