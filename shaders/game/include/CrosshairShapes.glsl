// What the crosshair shapes share: where a fragment lies in the image's pixels, and the colour for a distance.

#ifdef FRAGMENT
uniform vec4 inColor;
uniform vec4 bdColor;
uniform float nElementsFloat;
uniform float stepAngle;
uniform float elementRotation;
uniform float layerRotation;
uniform float gap;
uniform float AAFilterSize;
uniform vec4 imageSize;
uniform vec4 translation;
uniform float bdAAFilterSize;
uniform float bdwidth;

// Pixels from the middle of the image, y up.
vec2 ShapePosition() {
    return (v_uv - 0.5) * imageSize.xy - translation.xy;
}

// Degrees between two directions, 0 to 180.
float AngleBetween(float a, float b) {
    float d = mod(a - b, 360.0);
    return min(d, 360.0 - d);
}

// The fill inside the shape, the border in the band of `bdwidth` outside it, smoothed over the filter sizes, and
// tinted by the graphic's own colour.
vec4 ShapeColor(float d) {
    float inside = 1.0 - smoothstep(-0.5 * AAFilterSize, 0.5 * AAFilterSize, d);
    float border = 0.0;
    if (bdwidth > 0.0) {
        border = 1.0 - smoothstep(bdwidth - 0.5 * bdAAFilterSize, bdwidth + 0.5 * bdAAFilterSize, d);
    }
    vec4 tint = GraphicColor();
    vec4 fillColor = inColor * tint;
    vec4 borderColor = bdColor * tint;
    float alpha = mix(borderColor.a * border, fillColor.a, inside);
    vec3 rgb = mix(borderColor.rgb, fillColor.rgb, inside);
    return vec4(rgb, alpha);
}
#endif
