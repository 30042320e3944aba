#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

/// The records that the HUD's shaders read from "_data" by instance index: little-endian floats without gaps, whose
/// sizes are the buffers' strides. A UV rectangle is the corner nearest the texture's origin, then width and height, in
/// fractions of the texture.
namespace GpuHud {

/// One image element.
struct ImageStyleShaderData {
    BRASK_RECORD(ImageStyleShaderData)

    engine::Vector3 Position;  ///< In the world: the style's offset plus the plate's position.
    engine::Vector2 Size;
    engine::Vector4 UVRect;
};

/// One character slot of a text element.
struct TextStyleShaderData {
    BRASK_RECORD(TextStyleShaderData)

    engine::Vector4 Position;  ///< The text's anchor, and in w the glyph's left edge from it after centring.
    engine::Vector2 Size;      ///< Of the glyph, scaled.
    engine::Vector4 UVRect;    ///< In the font's atlas.
    engine::Color FaceColor;
};

/// One health bar. Both rectangles are in the one texture of the bar's material.
struct HealthBarStyleShaderData {
    BRASK_RECORD(HealthBarStyleShaderData)

    engine::Vector3 Position;
    float Percent = 0;  ///< Uploaded as the u of the fill's edge within the background.
    engine::Vector4 UVRectBg;
    engine::Vector4 UVRectBar;  ///< Its width is divided by the fill, so that the whole bar fits in the filled part.
};

/// A kind that no style makes and no manager draws; scripts may still fill one.
struct CustomStyleShaderData {
    BRASK_RECORD(CustomStyleShaderData)

    engine::Vector3 Position;
    float Value = 0;
};

static_assert(sizeof(ImageStyleShaderData) == 36);
static_assert(sizeof(TextStyleShaderData) == 56);
static_assert(sizeof(HealthBarStyleShaderData) == 48);
static_assert(sizeof(CustomStyleShaderData) == 16);

}  // namespace GpuHud
