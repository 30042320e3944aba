// A skill's ground indicator, thrown down by a projector: a disc (or a sector of "_Expand" of a turn about the
// projector's up axis, the indicator's forward), tinted by "_Color", that fills out from its centre as "_Fill" goes from
// 0 to 1, with a bright rim. "_Shape" 1 makes it a strip along the up axis instead, filling from its near end, and
// "_Shape" 2 a thin ray from the centre along the up axis, the border of a sector.
#pragma shader "Halvar/SRP/Indicator"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property color _Color 1 0.3 0.1 0.35
#pragma property color _FillColor 1 0.55 0.15 0.75
#pragma property float _Fill 0
#pragma property float _Expand 1
#pragma property float _Shape 0

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma keywords MW_PROJECTOR_FOR_SRP
#pragma blend SrcAlpha OneMinusSrcAlpha Zero One
#pragma zwrite Off
#pragma offset -1 -1

#include "engine/Object.glsl"

VARYING vec3 v_position;
VARYING vec3 v_normal;

#ifdef VERTEX
void main() {
    mat4 toWorld = ObjectToWorld();
    v_position = WorldPosition(toWorld);
    v_normal = WorldNormal(toWorld);
    gl_Position = WorldToClip(v_position);
}
#else
uniform vec4 _Color;
uniform vec4 _FillColor;
uniform float _Fill;
uniform float _Expand;
uniform float _Shape;
uniform mat4 _MWWorldToProjector;
uniform vec4 _MWWorldProjectDir;

out vec4 o_color;

const float RIM_WIDTH = 0.06;
const float RAY_WIDTH = 0.03;

// How much of the fill colour a point of the indicator takes, and how much of the rim: x and y. A point outside is -1.
vec2 Coverage(vec2 p) {
    if (_Shape > 1.5) {
        return p.y >= 0.0 && abs(p.x) < RAY_WIDTH ? vec2(0.0, 1.0) : vec2(-1.0);
    }
    if (_Shape > 0.5) {
        float along = p.y * 0.5 + 0.5;
        float rim = max(step(1.0 - RIM_WIDTH, abs(p.x)), step(1.0 - RIM_WIDTH, abs(p.y)));
        return vec2(step(along, _Fill), rim);
    }
    float radius = length(p);
    // Degrees from the forward axis, to either side.
    float turn = abs(degrees(atan(p.x, p.y)));
    if (radius > 1.0 || turn > _Expand * 180.0 + 0.01) {
        return vec2(-1.0);
    }
    return vec2(step(radius, _Fill), step(1.0 - RIM_WIDTH, radius));
}

void main() {
#ifdef MW_PROJECTOR_FOR_SRP
    vec4 projected = _MWWorldToProjector * vec4(v_position, 1.0);
    vec2 uv = projected.xy / projected.w;
    bool inside = all(greaterThanEqual(vec3(uv, projected.z), vec3(0.0))) &&
                  all(lessThanEqual(vec3(uv, projected.z), vec3(1.0)));
    // Only the ground takes it: surfaces that stand more than 60 degrees from facing the projector are left alone.
    bool faces = dot(normalize(v_normal), _MWWorldProjectDir.xyz) < -0.5;
    vec2 coverage = Coverage(uv * 2.0 - 1.0);
    if (!inside || !faces || coverage.x < 0.0) {
        discard;
    }
    vec4 color = mix(_Color, _FillColor, coverage.x);
    color = mix(color, vec4(_FillColor.rgb, 1.0), coverage.y);
    o_color = EncodeOutput(color);
#else
    o_color = vec4(0.0);
#endif
}
#endif
