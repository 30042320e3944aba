/*
 * Builds the legend textures of the heat maps from lists of colours. Each Create method checks its
 * input, works out a cell width in whole pixels and passes FillColumns a function that gives the
 * colour of one column. FillColumns repeats that colour down the column and applies the pixels. As
 * cells are whole pixels, a texture can come out narrower than the width asked for.
 */
#include "devtools/heatmap/HeatmapUI.h"

#include "core/Debugger.h"

#include <cmath>
#include <optional>

namespace MorwenKit::MorwenTools {

using namespace engine;

namespace {

constexpr float kFirstThird = 0.333333f;

/// Segments of a gradient: one for a single colour, else one between each pair of neighbours.
int SegmentsOf(const std::vector<Color>& colors) {
    // An empty list counts as one segment too, so callers can divide by the result before they
    // test for an empty list.
    return colors.size() <= 1 ? 1 : static_cast<int>(colors.size()) - 1;
}

/// The colour at an index, the last one beyond it; a list of one colour blends with itself.
const Color& At(const std::vector<Color>& colors, size_t index) {
    // Needs at least one colour, because size() - 1 wraps round to a huge number on an empty list.
    // The callers turn empty lists away first.
    return colors[std::min(index, colors.size() - 1)];
}

}  // namespace

const std::vector<Color> HeatmapUI::colorLODs = {
    {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0.5f, 0, 0.5f, 1},
};

const std::vector<Color> HeatmapUI::colorSimpleLinear = {{0, 1, 0, 1}, {1, 0, 0, 1}};

const std::vector<Color> HeatmapUI::colorComplexLinear = {
    {0, 1, 0.127f, 1}, {0, 1, 0, 1}, {0.046f, 0.52f, 0, 1}, {0.215f, 0.215f, 0, 1}, {0.52f, 0.0461f, 0, 1},
    {0.7f, 0, 0, 1},   {1, 0, 0, 1}, {1, 0, 0.5f, 1},       {1, 0.9f, 0.9f, 1},
};

Handle<Texture2D> HeatmapUI::NewTexture(int width, int height) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(width, height, TextureFormat::RGBA32, false, true);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetWrapModeV(TextureWrapMode::Clamp);
    texture->SetHideFlags(HideFlags::HideAndDontSave);
    return texture;
}

// Asks for a colour once per column, then copies it to each row. ColumnColor is a plain function
// pointer, so the lambdas passed in cannot capture anything and get the width and cell as
// arguments.
Handle<Texture2D> HeatmapUI::FillColumns(const std::vector<Color>& colors, int width, int height, int cell,
                                         ColumnColor color) {
    const Handle<Texture2D> texture = NewTexture(width, height);
    std::vector<Color> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) {
        const Color column = color(colors, x, width, cell);
        for (int y = 0; y < height; ++y) {
            // Pixels lie row by row: at width 100, column 3 of row 2 is index 203.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = column;
        }
    }
    texture->SetPixels(pixels);
    texture->Apply(false);
    return texture;
}

Handle<Texture2D> HeatmapUI::CreateColorSampleTexture(const std::vector<Color>& colors, int maxWidth, int height) {
    std::vector<Color> entries;
    if (!colors.empty()) {
        entries.push_back(Color::Black());
        for (const Color& color : colors) {
            entries.push_back(color);
            entries.push_back(Color::Black());
        }
    }
    // The 8 colours of colorLODs make 17 entries; a maxWidth of 460 gives cells of 27 and a
    // texture 459 wide. A maxWidth below the number of entries divides down to 0 and is refused.
    const int cell = entries.empty() ? 0 : maxWidth / static_cast<int>(entries.size());
    if (cell <= 0 || height <= 0) {
        Debugger::LogError("Error 0 is used as a divisor !!!");
        return nullptr;
    }
    const int width = static_cast<int>(entries.size()) * cell;
    // The width is an exact multiple of the cell, so x / step stays within the list.
    return FillColumns(entries, width, height, cell,
                       [](const std::vector<Color>& list, int x, int, int step) { return list[x / step]; });
}

Handle<Texture2D> HeatmapUI::CreateLinearColorSampleTexture(const std::vector<Color>& colors, int maxWidth,
                                                            int height) {
    const int segments = SegmentsOf(colors);
    const int cell = maxWidth / segments;
    if (colors.empty() || cell <= 0 || height <= 0) {
        Debugger::LogError("Error 0 is used as a divisor !!!");
        return nullptr;
    }
    return FillColumns(colors, segments * cell, height, cell, [](const std::vector<Color>& list, int x, int, int step) {
        const auto segment = static_cast<size_t>(x / step);
        // With colorSimpleLinear and a cell of 100, column 25 lies a quarter of the way from green
        // to red: (0.25, 0.75, 0). The last column stops at 0.99, just short of the final colour.
        const float fraction = static_cast<float>(x % step) / static_cast<float>(step);
        return Color::Lerp(At(list, segment), At(list, segment + 1), fraction);
    });
}

Handle<Texture2D> HeatmapUI::CreateLinearColorComplexTexture(const std::vector<Color>& colors, int maxWidth,
                                                             int height) {
    const int segments = SegmentsOf(colors);
    const int cell = maxWidth / segments;
    if (colors.empty() || cell <= 0 || height <= 0) {
        Debugger::LogError("Error 0 is used as a divisor !!!");
        return nullptr;
    }
    return FillColumns(colors, segments * cell, height, cell,
                       [](const std::vector<Color>& list, int x, int width, int) {
                           const float t = static_cast<float>(x) / static_cast<float>(width);
                           // The whole part of c picks a colour and the rest blends it into the
                           // next: t = 0.25 gives 4.5, halfway between colours 4 and 5, and t =
                           // 0.5 gives about 6.5. The two slopes meet at 6 and end near 8, which
                           // fits nine colours. A shorter list stays on its last colour from there
                           // on, and a longer one never shows its later colours.
                           const float c = t < kFirstThird ? 18 * t : 6 + 3 * (t - kFirstThird);
                           const float whole = std::floor(c);
                           const auto index = static_cast<size_t>(whole);
                           return Color::Lerp(At(list, index), At(list, index + 1), c - whole);
                       });
}

Handle<Texture2D> HeatmapUI::BlackTexture() {
    if (!s_black) {
        s_black = NewTexture(1, 1);
        s_black->SetPixel(0, 0, Color::Black());
        s_black->Apply(false);
    }
    return s_black;
}

const GuiStyle& HeatmapUI::BlackBackground() {
    static std::optional<GuiStyle> s_style;
    // Built again when the texture handle is empty. The style is replaced in place, so references
    // returned earlier still point to it.
    if (!s_style || !s_style->backgroundTexture) {
        s_style = GuiStyle();
        s_style->background = Color::White();
        s_style->backgroundTexture = BlackTexture();
    }
    return *s_style;
}

void HeatmapUI::Describe(ClassBuilder<HeatmapUI>& type) {
    type.Field("colorLODs", &colorLODs, Scripted)
        .Field("colorSimpleLinear", &colorSimpleLinear, Scripted)
        .Field("colorComplexLinear", &colorComplexLinear, Scripted)
        .Method("CreateColorSampleTexture", &CreateColorSampleTexture, Scripted)
        .Method("CreateLinearColorSampleTexture", &CreateLinearColorSampleTexture, Scripted)
        .Method("CreateLinearColorComplexTexture", &CreateLinearColorComplexTexture, Scripted);
}

}  // namespace MorwenKit::MorwenTools
