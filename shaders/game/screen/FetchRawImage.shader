// Shows the fetched backdrop on a raw image. With "_EnableGamma" the texture holds linear colour, which is written
// as the target wants it; without, its values go out as they are.
#pragma shader "UI/MWFetch/RawImage"
#pragma property float _EnableGamma 0

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform float _EnableGamma;

void main() {
    vec4 color = GraphicColor();
    o_color = _EnableGamma > 0.5 ? EncodeOutput(color) : color;
}
#endif
