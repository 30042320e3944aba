// The colour picker's saturation and value square: white to the pure hue "_SVColor" across, black to full brightness
// up, blended in sRGB as the picker blends its colour. A material's colour arrives linear, so it goes back to sRGB for
// the blend.

#pragma shader "UI/ColorPickerSV"
#pragma property color _SVColor 1 0 0 1

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform vec4 _SVColor;

void main() {
    vec2 sv = clamp(v_uv, 0.0, 1.0);
    vec3 saturated = mix(vec3(1.0), LinearToGamma(_SVColor.rgb), sv.x);
    vec3 color = mix(vec3(0.0), saturated, sv.y);
    vec4 graphic = GraphicColor();
    o_color = EncodeOutput(vec4(GammaToLinear(color) * graphic.rgb, graphic.a));
}
#endif
