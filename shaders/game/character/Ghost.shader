// A translucent copy of a character: its texture in the tint "_TintColor", brightest at its silhouette, added over the
// scene without writing depth. The tint's alpha fades it.
#pragma shader "TA/Character/Ghost"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _TintColor 0.5 0.5 0.5 0.5

#include "engine/Object.glsl"

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off

VARYING vec2 v_uv;
VARYING vec3 v_normal;
VARYING vec3 v_position;

#ifdef VERTEX
uniform vec4 _MainTex_ST;

void main() {
    mat4 toWorld = ObjectToWorld();
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
    v_normal = WorldNormal(toWorld);
    v_position = WorldPosition(toWorld);
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
out vec4 o_color;

void main() {
    vec4 texel = texture(_MainTex, v_uv);
    vec3 toCamera = normalize(_WorldSpaceCameraPos - v_position);
    float edge = 1.0 - abs(dot(normalize(v_normal), toCamera));
    // Half the tint for the body, the whole of it towards the edges; a tint alpha of 0.25 shows the copy plainly.
    vec3 color = _TintColor.rgb * (0.5 + 0.5 * dot(texel.rgb, vec3(0.333))) + _TintColor.rgb * edge * edge;
    o_color = EncodeOutput(vec4(color, saturate(_TintColor.a * 2.0 * texel.a * (0.6 + edge))));
}
#endif
