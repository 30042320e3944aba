// The colour picker's hue ring: the hue at each angle from the top, clockwise, on a ring "_RingWidth" of the image's
// half width wide at its edge; inside and outside it is clear. The channels are the picker's own triangle waves.

#pragma shader "UI/ColorPickerHue"
#pragma property float _RingWidth 0.2

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform float _RingWidth;

float HueChannel(float angle) {
    return clamp(asin(cos(angle)) * (2.0 / PI) * 1.5 + 0.5, 0.0, 1.0);
}

void main() {
    vec2 away = v_uv * 2.0 - 1.0;
    float distance = length(away);
    float hue = atan(away.x, away.y);
    vec3 color = vec3(HueChannel(hue), HueChannel(4.1887903 - hue), HueChannel(2.0943952 - hue));
    float ring = step(1.0 - _RingWidth, distance) * step(distance, 1.0);
    vec4 graphic = GraphicColor();
    o_color = EncodeOutput(vec4(GammaToLinear(color) * graphic.rgb, graphic.a * ring));
}
#endif
