// Lets a shader take part in the UI's soft masks.

#pragma property texture _SoftMaskTex white
#pragma property vector _MaskInteraction 0 0 0 0

#ifdef FRAGMENT
uniform sampler2D _SoftMaskTex;
uniform vec4 _MaskInteraction;

// How much of the fragment shows. `clipPosition` is the interpolated gl_Position.
float SoftMaskCoverage(vec4 clipPosition) {
    if (_MaskInteraction.x < 0.5) {
        return 1.0;
    }
    return textureLod(_SoftMaskTex, clipPosition.xy / clipPosition.w * 0.5 + 0.5, 0.0).r;
}
#endif
