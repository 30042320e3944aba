// Bars for crosshairs: `nElementsFloat` bars of `size` (across, along) pixels, `stepAngle` degrees apart from
// `elementRotation` on, each pointing away from the middle and starting `gap` from it; `sizePivot` is the point of
// the bar that sits there. The whole turns by `layerRotation` round `rotationPivot`. `bgColor` fills the rest of the
// image. A border of `bdwidth` runs round the bars.

#pragma shader "Crosshair/CrosshairRectangles"
#pragma property color inColor 1 1 1 1
#pragma property color bdColor 0 0 0 1
#pragma property color bgColor 0 0 0 0
#pragma property float nElementsFloat 4
#pragma property float stepAngle 90
#pragma property float elementRotation 0
#pragma property float layerRotation 0
#pragma property float gap 8
#pragma property float AAFilterSize 1
#pragma property vector imageSize 64 64 0 0
#pragma property vector translation 0 0 0 0
#pragma property vector size 2 8 0 0
#pragma property vector sizePivot 0.5 0 0 0
#pragma property vector rotationPivot 0 0 0 0
#pragma property float bdAAFilterSize 1
#pragma property float bdwidth 0

#include "engine/UI.glsl"
#include "../include/CrosshairShapes.glsl"

#pragma pass

#ifdef FRAGMENT
uniform vec4 size;
uniform vec4 sizePivot;
uniform vec4 rotationPivot;
uniform vec4 bgColor;

vec2 Rotate(vec2 p, float degreesTurned) {
    float c = cos(radians(degreesTurned));
    float s = sin(radians(degreesTurned));
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

// Signed distance, in pixels, to the nearest bar.
float BarDistance(vec2 p) {
    vec2 q = Rotate(p - rotationPivot.xy, -layerRotation) + rotationPivot.xy;
    vec2 half_size = 0.5 * size.xy;
    float nearest = 1.0e4;
    int count = int(min(nElementsFloat, 64.0));
    for (int index = 0; index < count; ++index) {
        float angle = elementRotation + float(index) * stepAngle;
        // Along the bar's direction, and across it.
        vec2 local = Rotate(q, -angle).yx * vec2(-1.0, 1.0);
        vec2 centre = vec2((0.5 - sizePivot.x) * size.x, gap + (0.5 - sizePivot.y) * size.y);
        vec2 d = abs(local - centre) - half_size;
        nearest = min(nearest, length(max(d, 0.0)) + min(max(d.x, d.y), 0.0));
    }
    return nearest;
}

void main() {
    vec4 bar = ShapeColor(BarDistance(ShapePosition()));
    vec4 background = vec4(bgColor.rgb, bgColor.a * MaskCoverage());
    // The bars over the background.
    float alpha = bar.a + background.a * (1.0 - bar.a);
    vec3 rgb = bar.rgb * bar.a + background.rgb * background.a * (1.0 - bar.a);
    o_color = EncodeOutput(vec4(alpha > 0.0 ? rgb / alpha : vec3(0.0), alpha));
}
#endif
