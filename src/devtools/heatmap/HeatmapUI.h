#pragma once

#include "engine/graphics/Texture2D.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"

#include <vector>

namespace MorwenKit::MorwenTools {

/// The legend colours of the heat maps and the textures that show them. Textures made here are RGBA, 8 bits a channel,
/// linear, without mip-maps, clamped, and neither listed nor saved. Main thread only.
class HeatmapUI {
    BRASK_CLASS(HeatmapUI)

public:
    /// One for each level-of-detail index, 0 to 7.
    static const std::vector<engine::Color> colorLODs;
    static const std::vector<engine::Color> colorSimpleLinear;
    static const std::vector<engine::Color> colorComplexLinear;

    /// Black, then each colour followed by black, in cells of equal width. Null, with an error logged, when there is
    /// no colour or `maxWidth` is too small for a cell of one pixel.
    static engine::Handle<engine::Texture2D> CreateColorSampleTexture(const std::vector<engine::Color>& colors,
                                                                      int maxWidth, int height);
    /// Blends each colour into the next across equal segments.
    static engine::Handle<engine::Texture2D> CreateLinearColorSampleTexture(const std::vector<engine::Color>& colors,
                                                                            int maxWidth, int height);
    /// Blends through the colours quickly in the first third of the width and slowly after it: with the 9 colours
    /// of `colorComplexLinear`, colours 0 to 6 take the first third.
    static engine::Handle<engine::Texture2D> CreateLinearColorComplexTexture(const std::vector<engine::Color>& colors,
                                                                             int maxWidth, int height);

    /// A 1 × 1 black texture, made once.
    static engine::Handle<engine::Texture2D> BlackTexture();
    /// A style whose background is that texture, made once.
    static const engine::GuiStyle& BlackBackground();

private:
    using ColumnColor = engine::Color (*)(const std::vector<engine::Color>& colors, int x, int width, int cell);

    static engine::Handle<engine::Texture2D> NewTexture(int width, int height);
    static engine::Handle<engine::Texture2D> FillColumns(const std::vector<engine::Color>& colors, int width,
                                                         int height, int cell, ColumnColor color);

    static inline engine::Handle<engine::Texture2D> s_black;
};

}  // namespace MorwenKit::MorwenTools
