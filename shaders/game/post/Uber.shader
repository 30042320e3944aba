// Composes the post effects over the picture in one pass, and encodes the result while _Linear2Gamma is 1.
// Where the camera's depth is bound, pixels of objects marked for exclusion keep their colour. Colours are given in
// sRGB, as materials' are.
#pragma shader "Hidden/PostProcessing/Uber"

#pragma pass Uber
#pragma stencil ref 0 comp Equal readmask 128
#pragma keywords _BLOOM _LIGHTSHAFT _STROKE _HEIGHT_FOG _DOF _COLORGRADING _TONEMAPPING _RADIALBLUR _WATEREFFECT
#pragma keywords _FREEZE _VIGNETTE _GLITCHEFFECT _DIZZYEFFECT _BLACKSCREEN _HDR _NO_HDR
#include "PostCommon.glsl"

#ifdef FRAGMENT
uniform float _Linear2Gamma;
uniform vec4 _UVTransform;
uniform float _StopNaN;

uniform sampler2D _BloomTexMW;
uniform vec4 _BloomParams;  // offset, knee, threshold, intensity
uniform vec4 _BloomColor;
uniform sampler2D _LightShaftTexMW;
uniform vec4 _LightShaftParams;  // offset, 0, threshold, intensity
uniform vec4 _LightShaftColor;
uniform sampler2D _StrokeBlurTex;
uniform float _StrokeStrength;
uniform sampler2D _FogTex;
uniform vec4 _FogColor;
uniform sampler2D _BlurTex;
uniform sampler2D _Lut2D;
uniform vec4 _Lut2D_Params;  // 1 / width, 1 / height, height - 1
uniform float _PostExposure;
uniform float _HDRAdaptedLum;
uniform sampler2D _RadialBlurTexMW;
uniform float _RadialBlurOffset_Uber;
uniform float _RadialBlurRange_Uber;
uniform float _RadialBlurX_Uber;
uniform float _RadialBlurY_Uber;
uniform sampler2D _WaterEffectTexMW;
uniform float _WaterEffectIntensity_Uber;
uniform sampler2D _FreezeTexMW;
uniform float _FreezeIntensity_Uber;
uniform sampler2D _Vignette_Mask;
uniform vec4 _Vignette_Color;
uniform vec4 _GlitchParams;   // time, amount, intensity
uniform vec4 _GlitchParams2;  // block scale x, y
uniform vec4 _DizzyParams;    // time, intensity, offset
uniform float _BlackScreenPercent;
uniform vec4 _BlackScreenColor;

out vec4 o_color;

// A colour of the strip table: 32 slices of blue side by side, red across each and green up.
vec3 ApplyLut2D(vec3 uvw) {
    uvw.z *= _Lut2D_Params.z;
    float shift = floor(uvw.z);
    vec2 uv = uvw.xy * _Lut2D_Params.z * _Lut2D_Params.xy + _Lut2D_Params.xy * 0.5;
    uv.x += shift * _Lut2D_Params.y;
    vec3 near = texture(_Lut2D, uv).rgb;
    vec3 far = texture(_Lut2D, uv + vec2(_Lut2D_Params.y, 0.0)).rgb;
    return mix(near, far, uvw.z - shift);
}

// A filmic curve that keeps blacks and lets highlights roll off to white.
vec3 ToneMap(vec3 color) {
    color *= _HDRAdaptedLum;
    return saturate((color * (2.51 * color + 0.03)) / (color * (2.43 * color + 0.59) + 0.14));
}

vec3 Frost(vec3 color, vec2 uv) {
    vec3 frozen = texture(_FreezeTexMW, uv).rgb;
    float grey = Luminance(frozen);
    vec3 ice = mix(vec3(grey), vec3(0.55, 0.8, 1.0), 0.5) + 0.15;
    return mix(color, ice, saturate(_FreezeIntensity_Uber));
}

void main() {
    vec2 uv = TransformUv(v_uv, _UVTransform);
#ifdef _GLITCHEFFECT
    {
        // Blocks of rows that jump sideways, now and then.
        vec2 block = floor(uv * _GlitchParams2.xy);
        float jump = step(1.0 - 0.3 * _GlitchParams.y, Hash21(block + floor(_GlitchParams.x * 10.0)));
        uv.x += (Hash21(block.yx + _GlitchParams.x) - 0.5) * 0.2 * jump * _GlitchParams.z;
    }
#endif
    vec4 color = texture(_MainTex, uv);
    if (_StopNaN > 0.5 && (any(isnan(color)) || any(isinf(color)))) {
        color = vec4(0.0, 0.0, 0.0, 1.0);
    }
#ifdef _GLITCHEFFECT
    {
        float split = 0.01 * _GlitchParams.y * _GlitchParams.z;
        color.r = texture(_MainTex, uv + vec2(split, 0.0)).r;
        color.b = texture(_MainTex, uv - vec2(split, 0.0)).b;
    }
#endif
#ifdef _DIZZYEFFECT
    {
        vec2 sway = vec2(sin(_DizzyParams.x * 6.2831853), cos(_DizzyParams.x * 4.0)) * 0.05 * _DizzyParams.z;
        vec3 ghost = texture(_MainTex, uv + sway).rgb;
        color.rgb = mix(color.rgb, ghost, 0.5 * saturate(_DizzyParams.y));
    }
#endif
#ifdef _WATEREFFECT
    color.rgb = mix(color.rgb, texture(_WaterEffectTexMW, uv).rgb, saturate(_WaterEffectIntensity_Uber));
#endif
#ifdef _RADIALBLUR
    {
        float away = distance(uv, vec2(_RadialBlurX_Uber, _RadialBlurY_Uber));
        float amount = _RadialBlurRange_Uber > 0.0 ? saturate(away / _RadialBlurRange_Uber) : step(0.0, away);
        color.rgb = mix(color.rgb, texture(_RadialBlurTexMW, uv).rgb, amount * step(0.0, _RadialBlurOffset_Uber));
    }
#endif
#ifdef _DOF
    {
        // The blurred copy carries how far out of focus each place is in its alpha.
        vec4 blurred = texture(_BlurTex, uv);
        color.rgb = mix(color.rgb, blurred.rgb, saturate(blurred.a));
    }
#endif
#ifdef _HEIGHT_FOG
    color.rgb = mix(color.rgb, GammaToLinear(_FogColor.rgb), texture(_FogTex, uv).r);
#endif
#ifdef _BLOOM
    color.rgb += texture(_BloomTexMW, uv).rgb * _BloomParams.w * GammaToLinear(_BloomColor.rgb);
#endif
#ifdef _LIGHTSHAFT
    color.rgb += texture(_LightShaftTexMW, uv).rgb * GammaToLinear(_LightShaftColor.rgb) * _LightShaftParams.w;
#endif
#ifdef _STROKE
    {
        vec4 stroke = texture(_StrokeBlurTex, uv);
        color.rgb = mix(color.rgb, stroke.rgb, saturate(stroke.a * _StrokeStrength));
    }
#endif
#ifdef _FREEZE
    color.rgb = Frost(color.rgb, uv);
#endif
#ifdef _COLORGRADING
    color.rgb *= _PostExposure;
#endif
#ifdef _TONEMAPPING
    color.rgb = ToneMap(color.rgb);
#endif
#if defined(_NO_HDR) || !defined(_HDR)
    color.rgb = saturate(color.rgb);
#endif
#ifdef _COLORGRADING
    color.rgb = ApplyLut2D(saturate(color.rgb));
#endif
#ifdef _VIGNETTE
    {
        // The mask is clear where it is white.
        float mask = texture(_Vignette_Mask, uv).r;
        color.rgb = mix(color.rgb, GammaToLinear(_Vignette_Color.rgb), saturate((1.0 - mask) * _Vignette_Color.a));
    }
#endif
#ifdef _BLACKSCREEN
    color.rgb = mix(color.rgb, GammaToLinear(_BlackScreenColor.rgb), saturate(_BlackScreenPercent));
#endif
    color.rgb = max(color.rgb, 0.0);
    o_color = _Linear2Gamma > 0.5 ? vec4(LinearToGamma(color.rgb), color.a) : color;
}
#endif
