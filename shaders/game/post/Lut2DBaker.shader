// Bakes the colour grading's strip table: 32 slices of 32 x 32, blue across the slices, red across each slice and
// green up. Pass 2 runs the colours through the custom filmic curve.
#pragma shader "Hidden/PostProcessing/Lut2DBaker"

#pragma pass Neutral
#include "Lut2DBaking.glsl"
#ifdef FRAGMENT
void main() {
    o_color = vec4(Grade(LutStripValue()), 1.0);
}
#endif

#pragma pass Linear
#include "Lut2DBaking.glsl"
#ifdef FRAGMENT
void main() {
    o_color = vec4(Grade(LutStripValue()), 1.0);
}
#endif

#pragma pass Custom
#pragma keywords TONEMAPPING_CUSTOM
#include "Lut2DBaking.glsl"
#ifdef FRAGMENT
void main() {
    vec3 color = Grade(LutStripValue());
#ifdef TONEMAPPING_CUSTOM
    color = vec3(CustomCurve(color.r), CustomCurve(color.g), CustomCurve(color.b));
#endif
    o_color = vec4(saturate(color), 1.0);
}
#endif
