// Shows how often each pixel is drawn: every object adds _CellOverDraw of grey wherever it covers, whatever stands
// before it. Fragments whose vertex alpha is at or below _InvisibleThreshold do not count (at -1, all do), so that
// faded-out particles can be left out of the count. Cameras use it as their replacement shader.
#pragma shader "Morwen/Debug/Overdraw"
#pragma tag RenderPipeline HVPipeline

#include "engine/Object.glsl"

#pragma pass
#pragma blend One One
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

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
