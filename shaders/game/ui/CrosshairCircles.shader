// Arcs round the middle of a UI image, for crosshairs: `nElementsFloat` arcs of `arcAngle` degrees, `stepAngle`
// apart from `elementRotation` on, turned by `layerRotation`; or with `fill` a whole disc. `fillAmount` keeps the
// part of the circle clockwise from the top, as a reload ring does. Lengths are pixels of the image, which is
// `imageSize` large; `translation` moves the shape off the middle. A border of `bdwidth` runs round the outside.

#pragma shader "Crosshair/CrosshairCircles"
#pragma property color inColor 1 1 1 1
#pragma property color bdColor 0 0 0 1
#pragma property float nElementsFloat 4
#pragma property float stepAngle 90
#pragma property float arcAngle 60
#pragma property float elementRotation 0
#pragma property float layerRotation 0
#pragma property float radius 16
#pragma property float gap 0
#pragma property float thickness 2
#pragma property float AAFilterSize 1
#pragma property float fill 0
#pragma property float fillAmount 1
#pragma property vector imageSize 64 64 0 0
#pragma property vector translation 0 0 0 0
#pragma property float bdAAFilterSize 1
#pragma property float bdwidth 0

#include "engine/UI.glsl"
#include "../include/CrosshairShapes.glsl"

#pragma pass

#ifdef FRAGMENT
uniform float arcAngle;
uniform float radius;
uniform float thickness;
uniform float fill;
uniform float fillAmount;

// Signed distance, in pixels, to the ring or the disc.
float RadialDistance(float r) {
    return fill > 0.5 ? r - radius : abs(r - radius) - 0.5 * thickness;
}

// Signed distance along the circle to the nearest arc; negative inside one.
float ArcDistance(vec2 p, float r) {
    if (nElementsFloat < 0.5 || arcAngle >= 360.0 || fill > 0.5) {
        return -1.0e4;
    }
    float angle = degrees(atan(p.y, p.x)) - layerRotation;
    float nearest = 1.0e4;
    int count = int(min(nElementsFloat, 64.0));
    for (int index = 0; index < count; ++index) {
        float centre = elementRotation + float(index) * stepAngle;
        nearest = min(nearest, AngleBetween(angle, centre));
    }
    return radians(nearest - 0.5 * arcAngle) * max(r, 1.0);
}

// Negative where the part that `fillAmount` keeps lies, clockwise from the top.
float FillDistance(vec2 p, float r) {
    if (fillAmount >= 1.0) {
        return -1.0e4;
    }
    float clockwise = mod(90.0 - degrees(atan(p.y, p.x)), 360.0);
    return radians(clockwise - 360.0 * fillAmount) * max(r, 1.0);
}

void main() {
    vec2 p = ShapePosition();
    float r = length(p);
    float shape = max(RadialDistance(r), ArcDistance(p, r));
    shape = max(shape, FillDistance(p, r));
    o_color = EncodeOutput(ShapeColor(shape));
}
#endif
