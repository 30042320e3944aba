// The rim that shows a model through what stands before it: only where something nearer hides it, added on top. The
// including shader starts the pass and names its light mode; the pass stays off until the model's x-ray effect turns
// it on, and its intensity is 0 until then too.

#pragma property color _RimXRayColor 0 0 1 1
#pragma property float _RimXRayPower 3
#pragma property float _RimXRayIntensity 0
#pragma ztest Greater
#pragma zwrite Off
#pragma blend One One

#include "engine/Object.glsl"

VARYING vec3 v_normal;
VARYING vec3 v_toCamera;

#ifdef VERTEX
void main() {
    mat4 toWorld = ObjectToWorld();
    vec3 position = WorldPosition(toWorld);
    v_normal = WorldNormal(toWorld);
    v_toCamera = _WorldSpaceCameraPos - position;
    gl_Position = WorldToClip(position);
}
#else
uniform vec4 _RimXRayColor;
uniform float _RimXRayPower;
uniform float _RimXRayIntensity;
out vec4 o_color;

void main() {
    float facing = saturate(dot(normalize(v_normal), normalize(v_toCamera)));
    float rim = pow(1.0 - facing, _RimXRayPower) * _RimXRayIntensity;
    o_color = EncodeOutput(vec4(_RimXRayColor.rgb * rim, 1.0));
}
#endif
