// Unwraps each mesh onto its lightmap coordinates and writes there how much of the main light reaches it: one sample
// of a shadow mask. The main light's map is the one that the game camera drew earlier in the frame.
#pragma shader "Hidden/Morwen/ShadowmaskReplace"

#pragma pass Sample
#pragma cull Off
#pragma ztest Always
#pragma zwrite Off
#include "../include/BaseMaterial.glsl"
#include "../include/Shadows.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
uniform vec4 _Lightmap_ST;

void main() {
    PassBaseColor();
    v_position = WorldPosition(ObjectToWorld());
    gl_Position = vec4(TransformUv(a_uv1.xy, _Lightmap_ST) * 2.0 - 1.0, 0.0, 1.0);
}
#else
out vec4 o_color;

void main() {
    // What the drawer gives a cut-out: its own texture and threshold.
    if (texture(_MainTex, v_uv).a * v_color.a < _Cutoff) {
        discard;
    }
    o_color = vec4(MainLightShadow(v_position), 0.0, 0.0, 1.0);
}
#endif
