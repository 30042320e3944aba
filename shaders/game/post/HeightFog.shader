// How much fog lies before each place of the picture, from the depth alone: exponential in height, from the start
// distance on, up to the greatest opacity, and none beyond the cut-off.
#pragma shader "Hidden/PostProcessing/HeightFog"

#pragma pass HeightFog
#pragma keywords _FOGMASK
#include "PostCommon.glsl"

#ifdef FRAGMENT
uniform mat4 _FrustumRay;
uniform vec4 _FogParams2;  // density at the camera, fall-off, -, start distance
uniform vec4 _FogParams3;  // density, height, -, cut-off distance
uniform vec4 _FogColor;    // alpha: 1 - greatest opacity

out vec4 o_color;

void main() {
    float depth = textureLod(_CameraDepthTexture, v_uv, 0.0).r;
    vec3 toPlace = _Orthographic > 0.5 ? ScenePosition(v_uv, depth) - _WorldSpaceCameraPos
                                       : FrustumRay(_FrustumRay, v_uv) * Linear01Depth(depth);
    float distanceToPlace = length(toPlace);
    float falloff = max(_FogParams2.y, 0.0) * toPlace.y;
    // The integral of the density along the ray, which tends to its length over flat fog.
    float alongRay = abs(falloff) > 0.01 ? (1.0 - exp2(-falloff)) / falloff : log(2.0) - 0.5 * log(2.0) * log(2.0) * falloff;
    float integral = _FogParams2.x * alongRay / log(2.0) * max(distanceToPlace - _FogParams2.w, 0.0);
    float fog = 1.0 - saturate(exp2(-integral));
    fog = min(fog, 1.0 - _FogColor.a);
    if (_FogParams3.w > 0.0 && distanceToPlace > _FogParams3.w) {
        fog = 0.0;
    }
#ifdef _FOGMASK
    fog = 0.0;
#endif
    o_color = vec4(fog, 0.0, 0.0, 1.0);
}
#endif
