// The shared material of soft particle effects. Custom data 1 carries the main texture as in the common kind; custom
// data 2 the colour's blue and alpha levels in x and y, and in z the inverse fade in hundredths: how quickly a
// particle fades in as it stands out from what is behind it, read from the camera's depth.
#pragma shader "Morwen/Batched/SoftParticle"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white

#include "engine/Object.glsl"
#include "../include/SceneDepth.glsl"

#pragma pass
#pragma blend One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_mainUv;
VARYING vec4 v_color;
VARYING vec4 v_mainRect;
VARYING float v_invFade;
VARYING float v_blend;

#include "../include/BatchedEffect.glsl"

#ifdef VERTEX
void main() {
    v_blend = BlendOf(a_uv1);
    v_mainUv = TiledUv(a_uv0.xy, a_uv1);
    v_mainRect = RectOfScaleOffset(a_uv1);
    v_color = ColorOf(a_uv1, a_uv2);
    v_invFade = OffsetOf(a_uv2.z);
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform float _HasDepthTarget;
out vec4 o_color;

void main() {
    vec4 color = AtlasTexel(_MainTex, v_mainRect, v_mainUv) * v_color;
    // Only a depth target of the camera's own can be read; the window's cannot.
    if (IsOn(_Disable_Depth) && _HasDepthTarget > 0.5) {
        float behind = LinearEyeDepth(texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r);
        color.a *= saturate(v_invFade * (behind - LinearEyeDepth(gl_FragCoord.z)));
    }
    o_color = BatchedOutput(color, v_blend);
}
#endif
