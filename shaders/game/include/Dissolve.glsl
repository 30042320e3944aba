// Cuts a material away as "_Dissolve" goes from 0 (whole) to 1 (gone), by a noise over its texture coordinates, and
// lights the fresh edge of the cut. The shader defines `CHARACTER_DISSOLVE` before its first pass, so that every pass
// cuts the same holes.

#include "Noise.glsl"

#pragma property float _Dissolve 0
#pragma property color _DissolveEdgeColor 1 0.45 0.1 1

#ifndef VERTEX
uniform float _Dissolve;
uniform vec4 _DissolveEdgeColor;

const float DISSOLVE_EDGE = 0.06;
const float DISSOLVE_GRAIN = 9.0;

// Discards what is gone; returns how much of the edge's glow the fragment takes, from 0 to 1.
float DissolveCut(vec2 uv) {
    float noise = FractalNoise(uv * DISSOLVE_GRAIN);
    float threshold = _Dissolve * (1.0 + DISSOLVE_EDGE);
    if (noise < threshold) {
        discard;
    }
    return _Dissolve > 0.0 ? 1.0 - saturate((noise - threshold) / DISSOLVE_EDGE) : 0.0;
}
#endif
