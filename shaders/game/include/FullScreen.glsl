// The state and the vertex stage of a pass that covers its target. The including file writes the fragment stage.

#include "engine/Attributes.glsl"
#include "engine/Common.glsl"

#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = vec4(a_position, 1.0);
}
#endif
