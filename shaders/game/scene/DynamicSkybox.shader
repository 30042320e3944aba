// The day-night sky, whose colours a day-night snapshot sets on its material at each moment of the
// day: _SkyTopColor at the zenith, _SkyBottomColor at the horizon, _SkyColor the haze about the sun, _SunColor the sun's
// disc, _CloudInsideCol and _CloudEdgeCol the clouds' cores and rims, _DayContribution how much of the day shows (0 at
// night hides sun and haze), and _CustomLightDir.xyz the direction towards the sun.
#pragma shader "TA/DynamicSkybox_Independent"
#pragma queue Background
#pragma property color _SkyTopColor 0.25 0.48 0.85 1
#pragma property color _SkyBottomColor 0.74 0.85 0.95 1
#pragma property color _SkyColor 1 0.9 0.7 1
#pragma property color _SunColor 1 1 0.9 1
#pragma property color _CloudInsideCol 0.8 0.82 0.88 1
#pragma property color _CloudEdgeCol 1 1 1 1
#pragma property float _DayContribution 1
#pragma property vector _CustomLightDir 0 0.5 0.866 0
#pragma property float _CloudCover 0.4
#pragma property float _CloudSpeed 0.015

#pragma pass Sky

#include "engine/Object.glsl"
#include "engine/Environment.glsl"
#include "../include/Noise.glsl"

VARYING vec3 v_direction;

#ifdef VERTEX
void main() {
    v_direction = a_position;
    gl_Position = WorldToClip(a_position);
}
#else
uniform vec4 _SkyTopColor;
uniform vec4 _SkyBottomColor;
uniform vec4 _SkyColor;
uniform vec4 _SunColor;
uniform vec4 _CloudInsideCol;
uniform vec4 _CloudEdgeCol;
uniform float _DayContribution;
uniform vec4 _CustomLightDir;
uniform float _CloudCover;
uniform float _CloudSpeed;

out vec4 o_color;

void main() {
    vec3 direction = normalize(v_direction);
    float height = max(direction.y, 0.0);
    vec3 color = mix(_SkyBottomColor.rgb, _SkyTopColor.rgb, sqrt(height));
    vec3 toSun = length(_CustomLightDir.xyz) > 1e-4 ? normalize(_CustomLightDir.xyz) : vec3(0.0, 1.0, 0.0);
    float facing = max(dot(direction, toSun), 0.0);
    float day = saturate(_DayContribution);
    color += _SkyColor.rgb * pow(facing, 8.0) * 0.5 * day;
    color += _SunColor.rgb * smoothstep(0.9995, 0.9998, facing) * 4.0 * day;
    vec2 place = 1.7 * direction.xz / (height + 0.15) + _Time.y * _CloudSpeed;
    float thickness = FractalNoise(place) - (1.0 - _CloudCover);
    vec3 cloud = mix(_CloudEdgeCol.rgb, _CloudInsideCol.rgb, smoothstep(0.08, 0.35, thickness));
    color = mix(color, cloud, smoothstep(0.0, 0.16, thickness) * smoothstep(0.02, 0.2, direction.y));
    o_color = EncodeOutput(vec4(color, 1.0));
}
#endif
