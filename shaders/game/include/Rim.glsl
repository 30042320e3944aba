// The rim light that a hit flashes: "_RimColor" at "_RimPower", added to what the surface gives off, a fifth of it where
// the surface faces the camera and all of it on the edges that turn away. A power of 0 leaves the surface as it is.

#pragma property float _RimPower 0
#pragma property color _RimColor 0 0 0 0

#ifdef FRAGMENT
uniform float _RimPower;
uniform vec4 _RimColor;

void ApplyRim(inout Surface surface) {
    float edge = 1.0 - saturate(dot(surface.normal, surface.toCamera));
    surface.emission += _RimColor.rgb * (_RimPower * (0.2 + 0.8 * edge * edge));
}
#endif
