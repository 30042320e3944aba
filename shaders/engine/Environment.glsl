// The active scene's lighting settings. All colours are linear.

uniform vec4 _AmbientProbe[9];
// A renderer's own ambient light, from the light probes around it or from a script; in place of _AmbientProbe while
// _SHC.w is 1. Channel c at normal n is dot(_SHAc, vec4(n, 1)) + dot(_SHBc, n.xyzz * n.yzzx) + _SHC.c * (xx - yy).
uniform vec4 _SHAr;
uniform vec4 _SHAg;
uniform vec4 _SHAb;
uniform vec4 _SHBr;
uniform vec4 _SHBg;
uniform vec4 _SHBb;
uniform vec4 _SHC;
// x: how much of the main light's direct light reaches the renderer, by the same probes; read while _SHC.w is 1.
uniform vec4 _ProbeOcclusion;
uniform samplerCube _ReflectionMap;
uniform float _ReflectionIntensity;  // 0 when the scene has no map
uniform vec4 _SceneFogColor;
uniform vec4 _SceneFogParams;        // 0 off, 1 linear, 2 exponential or 3 exponential squared; density; start; end

// On while a renderer with a lightmap is drawn. Its place in all three textures is TransformUv(a_uv1.xy, _LightmapST).
// DIRLIGHTMAP_COMBINED is on as well where its lightmap has a direction texture: rgb the dominant direction of the
// baked light as 0.5 + 0.5 × the unit vector, alpha how much of the light comes from that direction.
#pragma keywords LIGHTMAP_ON DIRLIGHTMAP_COMBINED
#ifdef LIGHTMAP_ON
uniform sampler2D _Lightmap;
uniform sampler2D _ShadowMask;
#ifdef DIRLIGHTMAP_COMBINED
uniform sampler2D _LightmapDir;
#endif

// The baked light at `uv` on a surface of unit normal `n`: a directional lightmap keeps what a surface facing its
// light's mean direction receives, halves it across that direction and darkens the side away from it.
vec3 BakedLight(vec2 uv, vec3 n) {
    vec3 baked = texture(_Lightmap, uv).rgb;
#ifdef DIRLIGHTMAP_COMBINED
    vec4 direction = texture(_LightmapDir, uv);
    float facing = 0.5 * dot(n, direction.xyz * 2.0 - 1.0) + 0.5;
    baked *= facing / max(direction.w, 1e-4);
#endif
    return baked;
}
#endif

// `n` is a unit normal in world space.
vec3 AmbientLight(vec3 n) {
    if (_SHC.w > 0.5) {
        vec4 n1 = vec4(n, 1.0);
        vec4 quadratic = n.xyzz * n.yzzx;
        vec3 own = vec3(dot(_SHAr, n1), dot(_SHAg, n1), dot(_SHAb, n1)) +
                   vec3(dot(_SHBr, quadratic), dot(_SHBg, quadratic), dot(_SHBb, quadratic)) +
                   _SHC.rgb * (n.x * n.x - n.y * n.y);
        return max(own, 0.0);
    }
    vec4 light = _AmbientProbe[0] + _AmbientProbe[1] * n.y + _AmbientProbe[2] * n.z + _AmbientProbe[3] * n.x +
                 _AmbientProbe[4] * (n.x * n.y) + _AmbientProbe[5] * (n.y * n.z) +
                 _AmbientProbe[6] * (3.0 * n.z * n.z - 1.0) + _AmbientProbe[7] * (n.x * n.z) +
                 _AmbientProbe[8] * (n.x * n.x - n.y * n.y);
    return max(light.rgb, 0.0);
}

// The baked share of the main light that reaches a renderer lit by probes; 1 for any other.
float ProbeOcclusion() {
    return _SHC.w > 0.5 ? _ProbeOcclusion.x : 1.0;
}

// How much of the fog's colour covers what lies this far from the camera, from 0 to 1.
float SceneFogAmount(float range) {
    if (_SceneFogParams.x < 0.5) {
        return 0.0;
    }
    if (_SceneFogParams.x < 1.5) {
        return clamp((range - _SceneFogParams.z) / max(_SceneFogParams.w - _SceneFogParams.z, 1e-4), 0.0, 1.0);
    }
    float thickness = _SceneFogParams.y * range;
    return 1.0 - exp(_SceneFogParams.x < 2.5 ? -thickness : -thickness * thickness);
}
