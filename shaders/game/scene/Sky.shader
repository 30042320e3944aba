// A sky for the scene's lighting settings: a gradient, drifting clouds, and the sun where the main light comes from.
// With fog on, the horizon takes the fog's colour, so that distant ground melts into it.
#pragma shader "Halvar/SRP/Sky"
#pragma queue Background
#pragma property color _ZenithColor 0.25 0.48 0.85 1
#pragma property color _HorizonColor 0.74 0.85 0.95 1
#pragma property color _GroundColor 0.45 0.47 0.48 1
#pragma property color _CloudColor 1 1 1 1
#pragma property float _CloudCover 0.45
#pragma property float _CloudSpeed 0.015
// Its radius, in degrees.
#pragma property float _SunSize 1.5

#pragma pass Sky

#include "engine/Environment.glsl"
#include "../include/Lights.glsl"
#include "../include/Noise.glsl"

VARYING vec3 v_direction;

#ifdef VERTEX
void main() {
    v_direction = a_position;
    gl_Position = WorldToClip(a_position);
}
#else
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _CloudColor;
uniform float _CloudCover;
uniform float _CloudSpeed;
uniform float _SunSize;

out vec4 o_color;

vec3 Gradient(float height) {
    float low = 1.0 - abs(height);
    return mix(height > 0.0 ? _ZenithColor.rgb : _GroundColor.rgb, _HorizonColor.rgb, low * low * low * low);
}

vec3 Sun(vec3 direction) {
    Light sun = MainLight();
    vec3 offset = direction - sun.direction;
    float radii = dot(offset, offset) / max(radians(_SunSize) * radians(_SunSize), 1e-8);
    float disc = 1.0 - smoothstep(0.7, 1.0, radii);
    return sun.color * (6.0 * disc + 0.6 / (1.0 + 0.12 * radii));
}

// They lie on a flat layer overhead, and their thick parts are in their own shade.
vec4 Clouds(vec3 direction) {
    vec2 place = 1.7 * direction.xz / (max(direction.y, 0.0) + 0.15) + _Time.y * _CloudSpeed;
    float thickness = FractalNoise(place) - (1.0 - _CloudCover);
    vec3 color = _CloudColor.rgb * mix(vec3(1.0), vec3(0.68, 0.73, 0.82), smoothstep(0.08, 0.35, thickness));
    return vec4(color, _CloudColor.a * smoothstep(0.0, 0.16, thickness) * smoothstep(0.02, 0.2, direction.y));
}

void main() {
    vec3 direction = normalize(v_direction);
    vec4 clouds = Clouds(direction);
    vec3 color = mix(Gradient(direction.y) + Sun(direction) * step(0.0, direction.y), clouds.rgb, clouds.a);
    if (_SceneFogParams.x > 0.5) {
        color = mix(_SceneFogColor.rgb, color, smoothstep(0.0, 0.12, direction.y));
    }
    o_color = EncodeOutput(vec4(color, 1.0));
}
#endif
