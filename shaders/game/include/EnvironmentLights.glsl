// The environment set-ups' shader globals: the one set-up, ambient light and camera light last enabled write them. A
// colour or vector whose w is 0 has not been written, and the scene's own lighting stands.
//
// _AmbientSky, _AmbientGround: the scene's ambient light straight up and straight down, blended by the normal's height,
//   in place of the scene's ambient probe (not over a renderer's own probes or its lightmap).
// _GlobalLightScale: multiplies the main light (1 where unset).
// _SpecIntensityScale, and _ReflectHDRRange.y: multiply the highlights of direct light (1 where unset).
// _EnvIBLFakeColor: what a surface reflects where reflections are off (at the lowest quality), in place of the scene's
//   glossy colour.
// _CharactorAmbientSky, _CharactorAmbientEquator, _CharactorAmbientGround: a character's ambient light up, level and
//   down, in place of the scene's ambient light and the set-up's.
// _CameraLightColor: a light on characters from where the camera stands.
// Those four colours are not declared, so they arrive as the components give them, in sRGB, and are made linear here.
// _OneMinusDayNightIBLFactor, _OneMinusDayNightEmissionFactor: how much the day-night cycle takes away from reflections
//   and from emission, 0 to 1 (0 where unset).
// Unused here: _Wind (for grass), _IBLCube and _ReflectHDRRange.x (the scene's reflection map comes from its render
//   settings), _IndiffuseScale (for baked skin), _fixColor, _DayNightExtraBacklightFactor, and the day-night
//   snapshot's _ShadowMaskContribution, _StartShadowIndex, _EndShadowIndex, _ShadowOffset,
//   _DayNightExtraPlayerShadowFactor and its sky globals, which the dynamic sky takes from its material; the keyword
//   SHADOWS_SHADOWMASK (a lightmapped renderer reads its shadow mask whenever it has one).

uniform vec4 _AmbientSky;
uniform vec4 _AmbientGround;
uniform float _GlobalLightScale;
uniform float _SpecIntensityScale;
uniform vec4 _ReflectHDRRange;
uniform vec4 _EnvIBLFakeColor;
uniform vec4 _CharactorAmbientSky;
uniform vec4 _CharactorAmbientEquator;
uniform vec4 _CharactorAmbientGround;
uniform vec4 _CameraLightColor;
uniform float _OneMinusDayNightIBLFactor;
uniform float _OneMinusDayNightEmissionFactor;

float SetOrOne(float value) {
    return value > 0.0 ? value : 1.0;
}

float GlobalLightScale() {
    return SetOrOne(_GlobalLightScale);
}

float HighlightScale() {
    return SetOrOne(_SpecIntensityScale) * SetOrOne(_ReflectHDRRange.y);
}

// The light from all around that the scene gives at unit normal `n`, `probe` being the ambient probe's.
vec3 EnvironmentAmbient(vec3 n, vec3 probe) {
    float up = n.y * 0.5 + 0.5;
#ifdef CHARACTER_LIT
    if (_CharactorAmbientSky.w > 0.5) {
        vec3 low = mix(GammaToLinear(_CharactorAmbientGround.rgb), GammaToLinear(_CharactorAmbientEquator.rgb),
                       saturate(n.y + 1.0));
        return mix(low, GammaToLinear(_CharactorAmbientSky.rgb), saturate(n.y));
    }
#endif
    return _AmbientSky.w > 0.5 ? mix(_AmbientGround.rgb, _AmbientSky.rgb, up) : probe;
}

// Towards the camera, in the camera light's colour; none but characters get it.
Light CameraLight(vec3 toCamera) {
#ifdef CHARACTER_LIT
    return Light(toCamera, GammaToLinear(_CameraLightColor.rgb));
#else
    return Light(toCamera, vec3(0.0));
#endif
}
