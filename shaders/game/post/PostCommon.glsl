// What the post effects' passes share: a pass that covers its target, the picture to read, and the scene's depth.

#include "../include/FullScreen.glsl"
#include "../include/SceneDepth.glsl"

uniform sampler2D _MainTex;

vec2 TexelSize(sampler2D tex) {
    return 1.0 / vec2(textureSize(tex, 0));
}

float Luminance(vec3 color) {
    return dot(color, vec3(0.2126, 0.7152, 0.0722));
}

// The depth buffer's value at a place of the screen, as a fraction of the far distance.
float SceneLinear01Depth(vec2 uv) {
    return Linear01Depth(textureLod(_CameraDepthTexture, uv, 0.0).r);
}

// From the camera to the far plane through a place of the screen; the rows of the matrix are the rays at the
// bottom left, bottom right, top left and top right.
vec3 FrustumRay(mat4 rays, vec2 uv) {
    vec3 bottomLeft = vec3(rays[0][0], rays[1][0], rays[2][0]);
    vec3 bottomRight = vec3(rays[0][1], rays[1][1], rays[2][1]);
    vec3 topLeft = vec3(rays[0][2], rays[1][2], rays[2][2]);
    vec3 topRight = vec3(rays[0][3], rays[1][3], rays[2][3]);
    return mix(mix(bottomLeft, bottomRight, uv.x), mix(topLeft, topRight, uv.x), uv.y);
}

// A number from 0 to 1 that looks random, for each place.
float Hash21(vec2 place) {
    return fract(sin(dot(place, vec2(12.9898, 78.233))) * 43758.5453);
}
