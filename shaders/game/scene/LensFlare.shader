// The sun's lens flare: a glow in _Color that always faces the camera, _FlareSize metres across (before the object's
// scale), added over what lies behind it and drawn over everything, since it stands for light in the lens.
#pragma shader "Halvar/SRP/LensFlare"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property color _Color 1 0.9 0.7 1
#pragma property float _FlareSize 1

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma blend One One
#pragma zwrite Off
#pragma ztest Always
#pragma cull Off
#include "engine/Object.glsl"

VARYING vec2 v_offset;

#ifdef VERTEX
uniform float _FlareSize;

void main() {
    mat4 toWorld = ObjectToWorld();
    vec4 centre = _ViewMatrix * (toWorld * vec4(0.0, 0.0, 0.0, 1.0));
    float scale = length(toWorld[0].xyz) * _FlareSize;
    // The quad's corners lie half a unit from its centre.
    v_offset = a_position.xy * 2.0;
    gl_Position = _ProjectionMatrix * (centre + vec4(a_position.xy * scale, 0.0, 0.0));
}
#else
uniform vec4 _Color;
out vec4 o_color;

void main() {
    float glow = pow(saturate(1.0 - length(v_offset)), 2.0);
    o_color = EncodeOutput(vec4(_Color.rgb * glow, 0.0));
}
#endif
