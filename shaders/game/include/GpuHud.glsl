// What the HUD's three shaders share: the records of "_data", read by instance, and quads that face the camera.
// The mesh is a quad one unit across, centred on its origin; each instance stretches it over its element.

#include "engine/Attributes.glsl"
#include "engine/Common.glsl"

#pragma queue Transparent
#pragma property texture _MainTex white
#pragma blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_uv;
VARYING vec2 v_corner;

#ifdef VERTEX
layout(std430, binding = 0) readonly buffer _data {
    float hudWords[];
};
uniform float _DataOffset;  // The first record of this draw

// Float `index` of this instance's record of `stride` floats.
float HudWord(int stride, int index) {
    return hudWords[(gl_InstanceID + int(_DataOffset)) * stride + index];
}

vec4 HudVector(int stride, int index) {
    return vec4(HudWord(stride, index), HudWord(stride, index + 1), HudWord(stride, index + 2),
                HudWord(stride, index + 3));
}

// 0 to 1 across the quad.
vec2 HudCorner() {
    return clamp(a_position.xy + 0.5, 0.0, 1.0);
}

// A point `offset` from `anchor` in the plane that faces the camera, in world units.
vec4 HudClipPosition(vec3 anchor, vec2 offset) {
    vec3 right = _InverseViewMatrix[0].xyz;
    vec3 up = _InverseViewMatrix[1].xyz;
    return WorldToClip(anchor + right * offset.x + up * offset.y);
}
#endif
