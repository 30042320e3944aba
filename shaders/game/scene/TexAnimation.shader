// A texture moved, turned, scaled and tinted by its texture animation: the first entries of "_TransformBuffer" and
// "_ColorBuffer" transform the texture coordinates about the texture's middle and tint the texel.
#pragma shader "Morwen/TexAnimation"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1

#include "engine/Object.glsl"

#pragma pass
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform mat4 _TransformBuffer[4];
uniform vec4 _ColorBuffer[4];
out vec4 o_color;

void main() {
    // The transform moves the texture, so its inverse finds the texel that lands here. A scale of 0 on z leaves the
    // plane's own part invertible once z is put back.
    mat4 transform = _TransformBuffer[0];
    transform[2][2] = 1.0;
    vec2 uv = (inverse(transform) * vec4(v_uv - 0.5, 0.0, 1.0)).xy + 0.5;
    o_color = EncodeOutput(texture(_MainTex, uv) * _Color * _ColorBuffer[0]);
}
#endif
