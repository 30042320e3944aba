// The player's recolouring of a character's clothes. `_ColorizeMask`, laid out like the base texture, marks the three
// areas in its red, green and blue. An area takes the colour that the colourise helper gives it, as bright as the
// texture is there against the area's own brightness, and brighter or darker by the area's value, which arrives lowered
// by a half, so that 0 leaves it as it is. An area whose colour has no alpha has never been given one, and keeps its own.

#pragma keywords COLORIZE

#ifdef COLORIZE

uniform sampler2D _ColorizeMask;
uniform vec4 _ColorizeRGBColor0;
uniform vec4 _ColorizeRGBColor1;
uniform vec4 _ColorizeRGBColor2;
uniform float _ColorizeV0;
uniform float _ColorizeV1;
uniform float _ColorizeV2;
uniform float _OriginalColorV0;
uniform float _OriginalColorV1;
uniform float _OriginalColorV2;

vec3 ColorizeArea(vec3 color, vec4 areaColor, float value, float original) {
    float brightness = max(max(color.r, color.g), color.b) / (original > 0.0 ? original : 1.0);
    return clamp(areaColor.rgb * brightness * (1.0 + value), 0.0, 1.0);
}

#endif

// Works on the diffuse colour before it is lit.
void Colorize(inout Surface surface, vec2 uv) {
#ifdef COLORIZE
    vec3 areas = texture(_ColorizeMask, uv).rgb;
    vec3 own = surface.diffuse;
    vec3 weights = areas * vec3(_ColorizeRGBColor0.a, _ColorizeRGBColor1.a, _ColorizeRGBColor2.a);
    vec3 color = mix(own, ColorizeArea(own, _ColorizeRGBColor0, _ColorizeV0, _OriginalColorV0), weights.r);
    color = mix(color, ColorizeArea(own, _ColorizeRGBColor1, _ColorizeV1, _OriginalColorV1), weights.g);
    surface.diffuse = mix(color, ColorizeArea(own, _ColorizeRGBColor2, _ColorizeV2, _OriginalColorV2), weights.b);
#endif
}
