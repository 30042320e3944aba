/*
 * Times the layout of one long line of mixed text, through TextGenerator and through a bare loop
 * over FreeType's advances. Each side switches between two lines that differ only in their
 * padding, so no pass gets the text of the pass before it. The lines, the generator and the font
 * face are made before the timed loop.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/base/Text.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

using namespace engine;

namespace {

constexpr int kSize = 20;
constexpr size_t kLineBytes = 64 << 10;
// The default font's file.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A line of 64 KiB, of Chinese and Latin text in turn; `last` makes the two lines that the iterations take in turn.
std::string LongLine(char last) {
    constexpr std::string_view kMix = "天地玄黄宇宙洪荒 The quick brown fox jumps over 日月盈昃辰宿列张 the lazy dog. ";
    std::string line;
    // The strict comparison leaves room for at least one byte of `last`, so the two lines always
    // differ. The mix takes 95 bytes in UTF-8, which makes 689 whole copies and 81 bytes of
    // padding, and no character is cut.
    while (line.size() + kMix.size() < kLineBytes) {
        line += kMix;
    }
    line.append(kLineBytes - line.size(), last);
    return line;
}

TextGenerationSettings OneLine() {
    // The line is far wider than 1024, so overflow is what keeps it on one line like the
    // baseline's.
    return {.font = &Font::Default(),
            .fontSize = kSize,
            .horizontalOverflow = HorizontalWrapMode::Overflow,
            .generationExtents = {1024, 64},
            .pivot = {0, 1}};
}

void LayOutOurs(benchmark::State& state) {
    const std::string lines[] = {LongLine('a'), LongLine('b')};
    TextGenerator generator;
    int turn = 0;
    for (auto _ : state) {
        generator.Populate(lines[turn ^= 1], OneLine());
        benchmark::DoNotOptimize(generator.Vertices().data());
    }
    state.counters["glyphs"] = static_cast<double>(generator.Characters().size());
}

/// The same glyphs placed by FreeType's advances along one line, four corners each, without tags, kerning or atlas.
void LayOutWithFreeType(benchmark::State& state) {
    const std::string lines[] = {LongLine('a'), LongLine('b')};
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, kFontPath, 0, &face);
    FT_Set_Pixel_Sizes(face, 0, kSize);
    std::unordered_map<char32_t, float> advances;
    std::vector<UIVertex> vertices;
    int turn = 0;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes need not grow the vector again.
        vertices.clear();
        float pen = 0;
        for (const char32_t code : Text::ToUtf32(lines[turn ^= 1])) {
            // A glyph is loaded only when its code is first seen, and the map outlives the
            // iterations. A failed load leaves the width at 0 and is not tried again.
            auto [advance, isNew] = advances.try_emplace(code, 0.0f);
            if (isNew && FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
                // FreeType gives this advance in 64ths of a pixel, so 640 means 10 pixels.
                advance->second = static_cast<float>(face->glyph->advance.x) / 64;
            }
            const float width = advance->second;
            vertices.push_back({{pen, 0, 0}, {}, {0, 1}});
            vertices.push_back({{pen + width, 0, 0}, {}, {1, 1}});
            vertices.push_back({{pen + width, -kSize, 0}, {}, {1, 0}});
            vertices.push_back({{pen, -kSize, 0}, {}, {0, 0}});
            pen += width;
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

const bench::Comparison kLong("text/long", 2, LayOutOurs, LayOutWithFreeType);

}  // namespace
