// Instanced grass blades, placed by the grass renderer: each instance is one blade whose local y runs from its root
// (0) to its tip (the mesh's height, which a_uv0.y gives as 0 to 1). The blades sway in the wind, shrink away toward the
// grass's view distance, and bend away from the collision target ("_GrassCollPosition", "_GrassCollParam").
// Define GRASS_INDIRECT before including it to read the instances from the three buffers of an indirect draw.

#pragma tag RenderPipeline HVPipeline
#pragma property texture _LightmapColor white
#pragma property vector _LightmapColorST 0 0 0 0
#pragma property color _WavingTint 0.7 0.6 0.5 1
#pragma property color _EmissiveColor 0 0 0 1
#pragma property color _BaseColor 0.35 0.62 0.2 1

#include "engine/Environment.glsl"
#include "Lights.glsl"

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma cull Off

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec3 v_color;
VARYING vec2 v_lightmapUv;

#ifdef VERTEX
uniform vec4 _WaveAndDistance;    // wind phase, wave speed, wave amount, view distance squared
uniform vec4 _CameraPosition;     // xyz, and 1 / view distance squared
uniform vec4 _GrassCollPosition;  // the collision target
uniform vec4 _GrassCollParam;     // range squared, fall strength, height
uniform vec4 _WavingTint;
uniform vec4 _LightmapColorST;

#ifdef GRASS_INDIRECT
layout(std430, binding = 0) readonly buffer _MatrixBuffer {
    mat4 grassMatrices[];
};
layout(std430, binding = 1) readonly buffer _NormalBuffer {
    vec4 grassNormals[];
};
layout(std430, binding = 2) readonly buffer _ColorBuffer {
    vec4 grassColors[];
};

mat4 BladeToWorld() { return grassMatrices[gl_InstanceID]; }
vec4 BladeNormal() { return grassNormals[gl_InstanceID]; }
vec4 BladeColor() { return grassColors[gl_InstanceID]; }
#else
const int GRASS_BATCH_SIZE = 1000;
uniform vec4 _Terrain_Normal[GRASS_BATCH_SIZE];
uniform vec4 _Color[GRASS_BATCH_SIZE];

mat4 BladeToWorld() { return ObjectToWorld(); }
vec4 BladeNormal() { return _Terrain_Normal[gl_InstanceID]; }
vec4 BladeColor() { return _Color[gl_InstanceID]; }
#endif

const float WIND_PHASE_RATE = 40.0;
const float WIND_REACH = 0.06;

void main() {
    mat4 toWorld = BladeToWorld();
    vec3 root = toWorld[3].xyz;
    vec3 position = (toWorld * vec4(a_position, 1.0)).xyz;
    float bend = clamp(a_uv0.y, 0.0, 1.0);

    // The wind: a wave that runs over the field, stronger toward the tips.
    float phase = dot(root.xz, vec2(0.37, 0.23)) * (1.0 + _WaveAndDistance.y) + _WaveAndDistance.x * WIND_PHASE_RATE;
    float sway = sin(phase) * _WaveAndDistance.z * WIND_REACH * bend;
    position.xz += vec2(sway, sway * 0.5);

    // Away from the collision target, within its range and height, the more the nearer.
    vec2 away = root.xz - _GrassCollPosition.xz;
    float distanceSqr = dot(away, away);
    float vertical = abs(root.y - _GrassCollPosition.y);
    if (_GrassCollParam.x > 0.0 && distanceSqr < _GrassCollParam.x && vertical < _GrassCollParam.z) {
        vec2 direction = distanceSqr > 1e-6 ? away * inversesqrt(distanceSqr) : vec2(1.0, 0.0);
        float push = (1.0 - distanceSqr / _GrassCollParam.x) * _GrassCollParam.y * bend;
        position.xz += direction * push;
        position.y -= push * 0.5 * (position.y - root.y);
    }

    // Toward the view distance the blades sink into the ground.
    vec3 fromCamera = root - _CameraPosition.xyz;
    float fade = clamp(2.0 * (1.0 - dot(fromCamera, fromCamera) * _CameraPosition.w), 0.0, 1.0);
    position = mix(root, position, fade);

    v_position = position;
    v_normal = normalize(BladeNormal().xyz + vec3(0.0, 1e-4, 0.0));
    v_color = BladeColor().rgb * mix(vec3(1.0), _WavingTint.rgb, 0.5 + 0.5 * sin(phase));
    v_lightmapUv = root.xz * _LightmapColorST.xy + _LightmapColorST.zw;
    gl_Position = WorldToClip(position);
}
#else
uniform sampler2D _LightmapColor;
uniform vec4 _EmissiveColor;
uniform vec4 _BaseColor;
out vec4 o_color;

void main() {
    Light sun = MainLight();
    vec3 lit = AmbientLight(v_normal) + sun.color * max(dot(v_normal, sun.direction), 0.0);
    vec3 baked = texture(_LightmapColor, v_lightmapUv).rgb;
    vec3 color = _BaseColor.rgb * v_color * lit * baked + _EmissiveColor.rgb;
    o_color = EncodeOutput(vec4(color, 1.0));
}
#endif
