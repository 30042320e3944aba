// Brings a picture that the uber pass has composed and encoded into the destination, through the photo filters that
// are on, in this order; each works on the encoded colour:
// _TONE_GRAYSCALE   the luminance times _Brightness / 3, tinted from _LowKeyToneColor (dark) to _HighKeyToneColor
//                   (bright), mixed over the picture by _ToneGrayscaleStrength. White tones leave equal channels.
// _GRAYSCALE        the luminance of the picture through the strip table _Lut2D, raised to the power 1 + _LutPower,
//                   darkened by grain: where _NoiseTex (tiled by _NoiseTex_ST over the screen) passes
//                   _NOISE_CUT_OFF_MIN, by _NoiseWeight x min(1, (noise - cut-off) x _NOISE_INV_BLEND) x
//                   _NOISE_ENHANCE. All three channels stay equal.
// _PENCILSKETCH     grey strokes: the paper _PencilSketchTex shows through where the picture is dark, edges of the
//                   luminance are drawn dark, the whole times _PencilSketchBrightness; mixed in by
//                   _PencilSketchIntensity. Equal channels.
// _FILMICFILTER     the strip table _FilmicFilterLUT, times the red of _FilmicEffectMask.
// _WARMTONEFILTER   the strip table _WarmToneFilterLUT, times the red of _WarmToneFilterVignette.
// _COOLTONEFILTER   the strip table _Lut2D, raised to the power 1 + _LutPower.
// A strip table holds as many square slices of blue side by side as it is high, red across each and green up.
#pragma shader "Hidden/PostProcessing/UberPhotoFilter"
#pragma property color _LowKeyToneColor 1 1 1 1
#pragma property color _HighKeyToneColor 1 1 1 1
#pragma property float _ToneGrayscaleStrength 1
#pragma property float _Brightness 3
#pragma property texture _Lut2D white
#pragma property float _LutPower 0
#pragma property texture _NoiseTex black
#pragma property vector _NoiseTex_ST 1 1 0 0
#pragma property float _NoiseWeight 0
#pragma property float _NOISE_CUT_OFF_MIN 1
#pragma property float _NOISE_INV_BLEND 1
#pragma property float _NOISE_ENHANCE 1
#pragma property texture _PencilSketchTex white
#pragma property float _PencilSketchIntensity 0
#pragma property float _PencilSketchBrightness 1
#pragma property texture _FilmicFilterLUT white
#pragma property vector _FilmicFilterLUT_Params 1 1 0 1
#pragma property texture _FilmicEffectMask white
#pragma property texture _WarmToneFilterLUT white
#pragma property vector _WarmToneFilterLUT_Params 1 1 0 1
#pragma property texture _WarmToneFilterVignette white

#pragma pass UberPhotoFilter
#pragma keywords _TONE_GRAYSCALE _GRAYSCALE _PENCILSKETCH _FILMICFILTER _WARMTONEFILTER _COOLTONEFILTER
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _UVTransform;
uniform vec4 _LowKeyToneColor;
uniform vec4 _HighKeyToneColor;
uniform float _ToneGrayscaleStrength;
uniform float _Brightness;
uniform sampler2D _Lut2D;
uniform int _LutPower;
uniform sampler2D _NoiseTex;
uniform vec4 _NoiseTex_ST;
uniform float _NoiseWeight;
uniform float _NOISE_CUT_OFF_MIN;
uniform float _NOISE_INV_BLEND;
uniform float _NOISE_ENHANCE;
uniform sampler2D _PencilSketchTex;
uniform float _PencilSketchIntensity;
uniform float _PencilSketchBrightness;
uniform sampler2D _FilmicFilterLUT;
uniform vec4 _FilmicFilterLUT_Params;  // 1 / width, 1 / height, height - 1
uniform sampler2D _FilmicEffectMask;
uniform sampler2D _WarmToneFilterLUT;
uniform vec4 _WarmToneFilterLUT_Params;
uniform sampler2D _WarmToneFilterVignette;
out vec4 o_color;

vec3 ApplyStrip(sampler2D lut, vec4 params, vec3 color) {
    vec3 uvw = clamp(color, 0.0, 1.0);
    uvw.z *= params.z;
    float shift = floor(uvw.z);
    vec2 uv = uvw.xy * params.z * params.xy + params.xy * 0.5;
    uv.x += shift * params.y;
    vec3 near = texture(lut, uv).rgb;
    vec3 far = texture(lut, uv + vec2(params.y, 0.0)).rgb;
    return mix(near, far, uvw.z - shift);
}

vec3 ApplyLut2D(vec3 color) {
    vec2 size = vec2(textureSize(_Lut2D, 0));
    vec3 graded = ApplyStrip(_Lut2D, vec4(1.0 / size, size.y - 1.0, 1.0), color);
    return pow(max(graded, 0.0), vec3(1.0 + float(_LutPower)));
}

float LuminanceAt(vec2 uv) {
    return Luminance(texture(_MainTex, uv).rgb);
}

void main() {
    vec2 uv = TransformUv(v_uv, _UVTransform);
    vec4 picture = texture(_MainTex, uv);
    vec3 color = picture.rgb;
#ifdef _TONE_GRAYSCALE
    {
        float grey = clamp(Luminance(color) * _Brightness / 3.0, 0.0, 1.0);
        vec3 tone = mix(LinearToGamma(_LowKeyToneColor.rgb), LinearToGamma(_HighKeyToneColor.rgb), grey);
        color = mix(color, grey * tone, _ToneGrayscaleStrength);
    }
#endif
#ifdef _GRAYSCALE
    {
        float grey = Luminance(ApplyLut2D(color));
        float noise = texture(_NoiseTex, v_uv * _NoiseTex_ST.xy + _NoiseTex_ST.zw).r;
        if (noise > _NOISE_CUT_OFF_MIN) {
            float grain = min(1.0, (noise - _NOISE_CUT_OFF_MIN) * _NOISE_INV_BLEND) * _NOISE_ENHANCE;
            grey *= clamp(1.0 - _NoiseWeight * grain, 0.0, 1.0);
        }
        color = vec3(grey);
    }
#endif
#ifdef _PENCILSKETCH
    {
        vec2 texel = TexelSize(_MainTex);
        float edge = abs(LuminanceAt(uv + vec2(texel.x, 0.0)) - LuminanceAt(uv - vec2(texel.x, 0.0))) +
                     abs(LuminanceAt(uv + vec2(0.0, texel.y)) - LuminanceAt(uv - vec2(0.0, texel.y)));
        vec2 paperUv = v_uv * vec2(textureSize(_MainTex, 0)) / vec2(textureSize(_PencilSketchTex, 0));
        float paper = texture(_PencilSketchTex, paperUv).r;
        float grey = Luminance(color);
        float pencil = clamp((1.0 - 2.0 * edge) * mix(paper, 1.0, grey) * _PencilSketchBrightness, 0.0, 1.0);
        color = mix(color, vec3(pencil), _PencilSketchIntensity);
    }
#endif
#ifdef _FILMICFILTER
    color = ApplyStrip(_FilmicFilterLUT, _FilmicFilterLUT_Params, color) * texture(_FilmicEffectMask, v_uv).r;
#endif
#ifdef _WARMTONEFILTER
    color = ApplyStrip(_WarmToneFilterLUT, _WarmToneFilterLUT_Params, color) *
            texture(_WarmToneFilterVignette, v_uv).r;
#endif
#ifdef _COOLTONEFILTER
    color = ApplyLut2D(color);
#endif
    o_color = vec4(color, picture.a);
}
#endif
