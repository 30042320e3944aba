/*
 * Registers the graphic components of this folder with the engine in one call, including both
 * polygon-hit images.
 */
#include "ui/graphics/RegisterGraphicTypes.h"

#include "ui/graphics/CircleRawImage.h"
#include "ui/graphics/PolyImage.h"
#include "ui/graphics/PolygonImage.h"
#include "ui/graphics/UIImageGamma.h"
#include "ui/graphics/UIPolygonImage.h"

void brask::ui::RegisterGraphicTypes() {
    engine::Register<CircleRawImage, PolyImage, PolygonImage, UIImageGamma, UIPolygonImage, UIPolygonImage_Poly>();
}
