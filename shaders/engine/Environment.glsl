// The active scene's lighting settings. All colours are linear.

uniform vec4 _AmbientProbe[9];
uniform samplerCube _ReflectionMap;
uniform float _ReflectionIntensity;  // 0 when the scene has no map
uniform vec4 _SceneFogColor;
uniform vec4 _SceneFogParams;        // 0 off, 1 linear, 2 exponential or 3 exponential squared; density; start; end

// On while a renderer with a lightmap is drawn. Its place in both textures is TransformUv(a_uv1.xy, _LightmapST).
#pragma keywords LIGHTMAP_ON
#ifdef LIGHTMAP_ON
uniform sampler2D _Lightmap;
uniform sampler2D _ShadowMask;
#endif

// `n` is a unit normal in world space.
vec3 AmbientLight(vec3 n) {
    vec4 light = _AmbientProbe[0] + _AmbientProbe[1] * n.y + _AmbientProbe[2] * n.z + _AmbientProbe[3] * n.x +
                 _AmbientProbe[4] * (n.x * n.y) + _AmbientProbe[5] * (n.y * n.z) +
                 _AmbientProbe[6] * (3.0 * n.z * n.z - 1.0) + _AmbientProbe[7] * (n.x * n.z) +
                 _AmbientProbe[8] * (n.x * n.x - n.y * n.y);
    return max(light.rgb, 0.0);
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
