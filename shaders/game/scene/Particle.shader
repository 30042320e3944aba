// Particles in the world: a texture tinted by the vertex colour, blended over the scene and left in its fog. Where the
// camera's depth can be read, SOFTPARTICLES_ON fades them out as they come near what lies behind them.
#pragma shader "Halvar/SRP/Particle"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
// Effects tint by twice this, so that its grey middle leaves the colours as they are.
#pragma property color _TintColor 0.5 0.5 0.5 0.5
#pragma property float _SrcBlend 5
#pragma property float _DstBlend 1
// One over the depth across which a particle fades into what lies behind it.
#pragma property float _InvFade 1

#include "engine/Object.glsl"
#include "../include/Fog.glsl"
#include "../include/SceneDepth.glsl"

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma keywords SOFTPARTICLES_ON
#pragma blend [_SrcBlend] [_DstBlend] Zero One
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_uv;
VARYING vec4 v_color;
VARYING vec3 v_position;

#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _TintColor;

// The tint as it was picked, before it reached the shader linear, so that its grey middle is exactly 1.
vec4 TintFactor() {
    return vec4(LinearToGamma(_TintColor.rgb), _TintColor.a) * 2.0;
}

void main() {
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
    v_color = a_color * _Color * TintFactor();
    v_position = WorldPosition(ObjectToWorld());
    PassFog(v_position);
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _MainTex;
uniform float _InvFade;
uniform float _HasDepthTarget;
out vec4 o_color;

void main() {
    vec4 color = texture(_MainTex, v_uv) * v_color;
#ifdef SOFTPARTICLES_ON
    // Only a depth target of the camera's own can be read; the window's cannot.
    if (IsOn(_Disable_Depth) && _HasDepthTarget > 0.5) {
        float behind = LinearEyeDepth(texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r);
        color.a *= saturate(_InvFade * (behind - LinearEyeDepth(gl_FragCoord.z)));
    }
#endif
    o_color = EncodeOutput(vec4(ApplyFog(color.rgb, v_position), color.a));
}
#endif
