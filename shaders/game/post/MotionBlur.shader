// Camera motion blur: each place is followed back to where the last frame's camera saw it, and the picture is
// averaged along that way. Places whose depth differs from the centre's by more than the threshold do not count.
#pragma shader "Morwen/PostEffects/MWMotionBlur"

#pragma pass Low
#include "MotionBlurSampling.glsl"
#ifdef FRAGMENT
void main() {
    o_color = Blur(4);
}
#endif

#pragma pass Medium
#include "MotionBlurSampling.glsl"
#ifdef FRAGMENT
void main() {
    o_color = Blur(8);
}
#endif

#pragma pass High
#include "MotionBlurSampling.glsl"
#ifdef FRAGMENT
void main() {
    o_color = Blur(12);
}
#endif
