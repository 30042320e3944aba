// A floor that shows the mirror camera's picture of the frame through "_ReflectionTransformVP", while the pipeline's
// mirror switch is on for the frame.
#pragma shader "TR/Scene/MirrorFloor"
#pragma tag RenderPipeline HVPipeline
#pragma property float _Reflectivity 1
// In texels of the mirror's picture: 0 samples it sharp.
#pragma property float _BlurTexels 0

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma blend [_SrcBlend] [_DstBlend] One [_DstBlend]
#pragma zwrite [_ZWrite]

#include "../include/BaseMaterial.glsl"
#include "../include/Fog.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
void main() {
    v_position = WorldPosition(ObjectToWorld());
    PassBaseColor();
    PassFog(v_position);
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _RefTexture;
uniform vec4 _RefRtTexelSize;
uniform mat4 _ReflectionTransformVP;
uniform float _Disable_Mirror_Reflection;
uniform float _Reflectivity;
uniform float _BlurTexels;
out vec4 o_color;

vec3 MirrorColor() {
    vec4 clip = _ReflectionTransformVP * vec4(v_position, 1.0);
    vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
    vec2 offset = _RefRtTexelSize.xy * _BlurTexels;
    vec3 color = texture(_RefTexture, uv + vec2(offset.x, offset.y)).rgb;
    color += texture(_RefTexture, uv + vec2(-offset.x, offset.y)).rgb;
    color += texture(_RefTexture, uv + vec2(offset.x, -offset.y)).rgb;
    color += texture(_RefTexture, uv - offset).rgb;
    return color * 0.25;
}

void main() {
    vec4 color = BaseColor();
    // The pipeline sets the switch to 10 at the start of each frame, and a mirror's setup to 0 for the rest of it.
    if (_Disable_Mirror_Reflection < 0.5) {
        color.rgb = mix(color.rgb, MirrorColor(), _Reflectivity);
    }
    o_color = EncodeOutput(vec4(ApplyFog(color.rgb, v_position), color.a));
}
#endif

#include "../include/LitPasses.glsl"
