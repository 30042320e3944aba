// Draws a makeup record over a face map of 1024 units, a layer at a time. Pass 3 tints the base by the skin colour;
// passes 0 (a layer), 1 (the applique, turned by "_Rotate" radians about its centre) and 4 (the eyeliner, laid
// straight over the tinted face) each draw one layer's texture into its rectangle, in its colour and as opaque as its
// alpha times "_Density". "_FaceTex" is the tinted face, read where "_FaceTex_ST" places the layer on it. The colours
// are given in gamma space and are undeclared, as the skin shader's are.
#pragma shader "TA/BakeFace"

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
#else
uniform sampler2D _MainTex;
uniform sampler2D _FaceTex;
uniform vec4 _FaceTex_ST;
uniform vec4 _Color;
uniform vec4 _SkinColor;
uniform float _Density;
uniform float _SkinColorScale;
uniform float _Rotate;

out vec4 o_color;

// A layer texel in its colour, with the coverage in alpha for blending over what lies below.
vec4 Layer(vec4 texel) {
    return vec4(texel.rgb * GammaToLinear(_Color.rgb), clamp(texel.a * _Density, 0.0, 1.0));
}
#endif

#pragma pass Layer
#pragma blend SrcAlpha OneMinusSrcAlpha
#ifdef FRAGMENT
void main() {
    o_color = EncodeOutput(Layer(texture(_MainTex, v_uv)));
}
#endif

#pragma pass Applique
#pragma blend SrcAlpha OneMinusSrcAlpha
#ifdef FRAGMENT
void main() {
    vec2 centred = v_uv - 0.5;
    float c = cos(_Rotate);
    float s = sin(_Rotate);
    vec2 turned = vec2(c * centred.x - s * centred.y, s * centred.x + c * centred.y) + 0.5;
    bool inside = all(greaterThanEqual(turned, vec2(0.0))) && all(lessThanEqual(turned, vec2(1.0)));
    o_color = inside ? EncodeOutput(Layer(texture(_MainTex, turned))) : vec4(0.0);
}
#endif

#pragma pass Copy
#ifdef FRAGMENT
void main() {
    o_color = EncodeOutput(texture(_MainTex, v_uv));
}
#endif

#pragma pass SkinTint
#ifdef FRAGMENT
void main() {
    vec4 base = texture(_MainTex, v_uv);
    vec3 tinted = mix(base.rgb, base.rgb * GammaToLinear(_SkinColor.rgb), clamp(_SkinColorScale, 0.0, 1.0));
    o_color = EncodeOutput(vec4(tinted, base.a));
}
#endif

#pragma pass Eyeliner
#ifdef FRAGMENT
void main() {
    vec4 layer = Layer(texture(_MainTex, v_uv));
    vec3 face = texture(_FaceTex, v_uv * _FaceTex_ST.xy + _FaceTex_ST.zw).rgb;
    o_color = EncodeOutput(vec4(mix(face, layer.rgb, layer.a), 1.0));
}
#endif
