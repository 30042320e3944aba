/*
 * Rewrites a graphic's alpha once, in Awake, and leaves its other channels and objects without a
 * graphic alone.
 */
#include "render/effects/screen/ImageAlphaToLinear.h"

#include "engine/canvas/graphics/Graphic.h"
#include "engine/scene/GameObject.h"

#include <cmath>

using namespace engine;

float ImageAlphaToLinear::ToLinear(float alpha) {
    // 0 and 1 stay as they are; 0.5 becomes about 0.27.
    return 1 - std::pow(1 - alpha, kExponent);
}

void ImageAlphaToLinear::Awake() {
    const Handle<Graphic> graphic = GetComponent<Graphic>();
    if (!graphic) {
        return;
    }
    Color color = graphic->GetColor();
    color.a = ToLinear(color.a);
    graphic->SetColor(color);
}

void ImageAlphaToLinear::Describe(ClassBuilder<ImageAlphaToLinear>&) {}
