// The depth of the camera's opaque picture. It is there while IsOn(_Disable_Depth).

#include "engine/Common.glsl"
#include "Switches.glsl"

uniform sampler2D _CameraDepthTexture;
uniform mat4 _InvCameraViewProj;

vec2 ScreenUv(vec4 clipPosition) {
    return clipPosition.xy / clipPosition.w * 0.5 + 0.5;
}

// As the depth buffer holds it.
float SceneDepth(vec2 screenUv) {
    return textureLod(_CameraDepthTexture, screenUv, 0.0).r;
}

vec3 ScenePosition(vec2 screenUv, float depth) {
    vec4 position = _InvCameraViewProj * vec4(vec3(screenUv, depth) * 2.0 - 1.0, 1.0);
    return position.xyz / position.w;
}
