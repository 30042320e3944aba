// Lets a shader take part in the UI's soft masks. A graphic under a soft mask is drawn with SOFTMASK on; without it
// the mask costs a fragment nothing, where a branch on the uniform alone would still sample the mask everywhere on a
// driver that shades many fragments at once.

#pragma keywords SOFTMASK
#pragma property texture _SoftMaskTex white
#pragma property vector _MaskInteraction 0 0 0 0

#ifdef FRAGMENT
#ifdef SOFTMASK
uniform sampler2D _SoftMaskTex;
uniform vec4 _MaskInteraction;
#endif

// How much of the fragment shows. `clipPosition` is the interpolated gl_Position.
float SoftMaskCoverage(vec4 clipPosition) {
#ifdef SOFTMASK
    if (_MaskInteraction.x < 0.5) {
        return 1.0;
    }
    return textureLod(_SoftMaskTex, clipPosition.xy / clipPosition.w * 0.5 + 0.5, 0.0).r;
#else
    return 1.0;
#endif
}
#endif
