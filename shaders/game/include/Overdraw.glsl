// The overdraw count: every object adds _CellOverDraw of grey wherever it is drawn. Fragments whose vertex alpha is at
// or below _InvisibleThreshold do not count (at -1, all do), so that faded-out particles can be left out of the count.
// The including file gives the pass and its state; it should blend One One.

#include "engine/Object.glsl"

VARYING float v_alpha;

#ifdef VERTEX
void main() {
    v_alpha = a_color.a;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform float _CellOverDraw;
uniform float _InvisibleThreshold;
out vec4 o_color;

void main() {
    if (v_alpha <= _InvisibleThreshold) {
        discard;
    }
    o_color = vec4(vec3(_CellOverDraw), 1.0);
}
#endif
