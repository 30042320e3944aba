/*
 * Tests text layout from the string to its quads, lines and sizes. Populate fills a generator,
 * whose vertices, characters and lines are then read; the static Preferred functions measure
 * without one. Indices count UTF-16 units of the source, tags included, with one more entry for
 * the end. Expected widths rest on ideographs being as wide as the font size. The tests share the
 * default font and its atlas, which grows as they run, so ink is compared and not texture
 * positions.
 */
#include "engine/text/TextGenerator.h"

#include "engine/base/Text.h"
#include "engine/graphics/Texture2D.h"
#include "engine/text/Font.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// At size 20, an ideograph of the default font is 20 wide.
TextGenerationSettings Box(float width, float height) {
    return {.font = &Font::Default(), .fontSize = 20, .generationExtents = {width, height}, .pivot = {0, 1}};
}

// The gap between lines is left out, so this is the height of a single line.
float LineHeight(int size = 20) {
    const LineMetrics metrics = Font::Default().Metrics(size);
    return metrics.ascent + metrics.descent;
}

std::vector<int> LineStarts(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerator generator;
    generator.Populate(text, settings);
    std::vector<int> starts;
    for (const UILineInfo& line : generator.Lines()) {
        starts.push_back(line.startCharIdx);
    }
    return starts;
}

/// '#' for each quad that has an area, '.' for the others.
std::string QuadPattern(const TextGenerator& generator) {
    std::string pattern;
    for (size_t first = 0; first < generator.Vertices().size(); first += 4) {
        // Corners 0 and 2 are opposite, so they coincide just when the quad is empty.
        pattern += generator.Vertices()[first].position == generator.Vertices()[first + 2].position ? '.' : '#';
    }
    return pattern;
}

/// The texture's ink under a quad.
float InkOf(std::span<const UIVertex> quad) {
    const Texture2D& atlas = *Font::Default().GetTexture().As<Texture2D>();
    const auto x = [&](int corner) { return Mathf::RoundToInt(quad[corner].uv0.x * atlas.Width()); };
    const auto y = [&](int corner) { return Mathf::RoundToInt(quad[corner].uv0.y * atlas.Height()); };
    float ink = 0;
    // Corner 3 is the bottom left and corner 1 the top right. Only the first four vertices are
    // read, so a whole text may be passed to measure its first glyph.
    for (const Color& texel : atlas.GetPixels(x(3), y(3), x(1) - x(3), y(1) - y(3))) {
        ink += texel.a;
    }
    return ink;
}

}  // namespace

TEST(TextGenerator, GivesOneQuadForEachUnitAndOneForTheEnd) {
    TextGenerator generator;
    generator.Populate("a <b>中</b>\n😀b", Box(500, 500));
    // The 15 quads are a, a space, 3 for <b>, 中, 4 for </b>, the line break, 2 for the emoji, b
    // and the end. The emoji draws on its first unit and leaves the second empty.
    EXPECT_EQ(QuadPattern(generator), "#....#.....#.#.");
    EXPECT_EQ(generator.Characters().size(), 15);

    const std::span<const UIVertex> quad = generator.Vertices();
    EXPECT_LT(quad[0].position.x, quad[1].position.x);
    EXPECT_GT(quad[1].position.y, quad[2].position.y);
    EXPECT_EQ(quad[3].position, Vector3(quad[0].position.x, quad[2].position.y, 0));

    generator.Populate("", Box(500, 500));
    EXPECT_EQ(QuadPattern(generator), ".");
    EXPECT_FALSE(generator.Populate("no font", {}));
    EXPECT_TRUE(generator.Vertices().empty());
}

TEST(TextGenerator, WrapsAtSpacesAndBetweenAnyCjkCharacters) {
    // Punctuation may begin a line. In the coloured case 。 is unit 22: 2 ideographs, 11 units of
    // opening tag, 三 and 8 of closing tag come before it. Spaces at a break stay on the line they
    // end, so 四 starts at 7. A final line break opens an empty line, and a box narrower than a
    // letter still takes one letter a line.
    const struct {
        std::string_view text;
        float width;
        std::vector<int> starts;
    } cases[] = {
        {"一二三四五六七", 60, {0, 3, 6}}, {"一二三，四", 60, {0, 3}}, {"一二<color=red>三</color>。", 60, {0, 22}},
        {"一二三    四", 60, {0, 7}},      {"one three", 70, {0, 4}},  {"一二three", 70, {0, 2}},
        {"一\n\n二\n", 60, {0, 2, 3, 5}},  {"WWW", 1, {0, 1, 2}},      {"一二<quad size=20 width=1.5 />", 60, {0, 2}},
    };
    for (const auto& [text, width, starts] : cases) {
        EXPECT_EQ(LineStarts(text, Box(width, 500)), starts) << text;
    }
    TextGenerationSettings unwrapped = Box(60, 500);
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_THAT(LineStarts("一二三四五", unwrapped), ElementsAre(0));
}

TEST(TextGenerator, AlignsToNinePlacesAroundThePivot) {
    TextGenerationSettings settings = Box(200, 100);
    settings.pivot = {0.5f, 0.5f};
    // The centred pivot puts the box from -100 to 100 and from 50 to -50. Text 40 wide starts at
    // -100, -20 or 100 - 40 = 60; the anchor's remainder by 3 picks the column and its quotient
    // the row.
    const float lefts[] = {-100, -20, 60};
    const float tops[] = {50, LineHeight() / 2, LineHeight() - 50};
    for (int anchor = 0; anchor < 9; ++anchor) {
        settings.textAnchor = static_cast<TextAnchor>(anchor);
        TextGenerator generator;
        generator.Populate("中文", settings);
        EXPECT_EQ(generator.Characters()[0].cursorPos.x, lefts[anchor % 3]) << anchor;
        EXPECT_NEAR(generator.Characters()[0].cursorPos.y, tops[anchor / 3], 0.5f) << anchor;
        EXPECT_EQ(generator.Characters()[2].cursorPos.x, lefts[anchor % 3] + 40) << anchor;
    }
}

TEST(TextGenerator, TruncatesWholeLinesButKeepsTheirQuads) {
    TextGenerator generator;
    generator.Populate("一二三四五", Box(40, 2.5f * LineHeight()));
    // Two ideographs fit each line, and 2.5 line heights hold two of the three lines, so the fifth
    // ideograph's quad is empty, as the end's is.
    EXPECT_EQ(QuadPattern(generator), "####..");
    EXPECT_EQ(generator.CharacterCountVisible(), 4);
    generator.Populate("一二三四五", Box(40, 1));
    // The first line stays even when the box is lower than it.
    EXPECT_EQ(QuadPattern(generator), "##....");
}

TEST(TextGenerator, PreferredSizeFollowsTagsSpacingAndScale) {
    TextGenerationSettings settings = Box(40, 1);
    EXPECT_EQ(TextGenerator::PreferredWidth("一二三\n一", settings), 60);
    // 20 for 一, 40 for 二 and 30 * 2 for the picture make 120; the box's width of 40 does not limit
    // a preferred width.
    EXPECT_EQ(TextGenerator::PreferredWidth("一<size=40>二</size><quad size=30 width=2 />", settings), 120);
    EXPECT_EQ(TextGenerator::PreferredHeight("<size=40>二</size>", settings), LineHeight(40));
    settings.lineSpacing = 2;
    // The width of 40 wraps this to two lines. The spacing of 2 doubles the step from one to the
    // next, gap included, and the last line adds its bare height.
    EXPECT_EQ(TextGenerator::PreferredHeight("一二三", settings),
              2 * (LineHeight() + Font::Default().Metrics(20).gap) + LineHeight());
    settings.scaleFactor = 1.5f;
    EXPECT_EQ(TextGenerator::PreferredWidth("一二三", settings), 90);
}

TEST(TextGenerator, BestFitTakesTheLargestSizeThatFits) {
    TextGenerationSettings settings = Box(100, 45);
    settings.resizeTextForBestFit = true;
    // Four ideographs fill the width of 100 at size 25; at 26 they need 104 and wrap beyond the
    // height. The 400 letters do not fit even at 10, which is the floor.
    const std::pair<std::string, int> cases[] = {{"一二三四", 25}, {std::string(400, 'W'), 10}};
    TextGenerator generator;
    for (const auto& [text, size] : cases) {
        generator.Populate(text, settings);
        EXPECT_EQ(generator.FontSizeUsedForBestFit(), size);
    }
}

TEST(TextGenerator, GlyphsSurviveTheAtlasGrowingInTheMiddleOfAText) {
    TextGenerator generator;
    generator.Populate("永", Box(500, 500));
    const float ink = InkOf(generator.Vertices());
    const int version = Font::Default().AtlasVersion();

    // 永 comes first, so its quad is made before the 400 others make the atlas grow, and must still
    // point at its glyph afterwards.
    std::string many = "永";
    for (char32_t code = U'一'; code < U'一' + 400; ++code) {
        Text::AppendCodePoint(many, code);
    }
    TextGenerator other;
    other.Populate(many, Box(500, 500));
    ASSERT_GT(Font::Default().AtlasVersion(), version);
    EXPECT_GT(ink, 20);
    EXPECT_EQ(InkOf(other.Vertices()), ink);
    // The first generator's coordinates were made for the atlas before it grew, so it is populated
    // again before its ink is read.
    generator.Populate("永", Box(500, 500));
    EXPECT_EQ(InkOf(generator.Vertices()), ink);
}

TEST(TextGenerator, AFullAtlasStartsAfresh) {
    // Glyphs at the largest size use up the atlas, so the text below has to find room once it is
    // full.
    for (char32_t code = U'一'; code < U'一' + 150; ++code) {
        Font::Default().GetGlyph(code, kMaxFontSize, FontStyle::Normal);
    }
    EXPECT_EQ(Font::Default().GetTexture()->Width(), 4096);
    TextGenerator generator;
    generator.Populate("永<b>永</b>", Box(500, 500));
    // The bold 永 is unit 4, after the plain one and the 3 units of <b>, with 4 vertices to a unit.
    // More ink shows it was drawn bold.
    EXPECT_GT(InkOf(generator.Vertices().subspan(4 * 4)), InkOf(generator.Vertices()) * 1.2f);
}

TEST(TextGenerator, LaysOutOnlyWhatAnyWidgetCanShowAndSaysSoOnce) {
    // An emoji is two units, so the cut falls before the one that would pass the limit.
    const std::string head(TextGenerator::kMostUnits - 1, 'a');
    // With the limit at 65536, the head is 65535 units and the emoji would end at 65537, so it is
    // dropped whole. A single-unit 中 in its place fits exactly.
    const std::string text = head + "😀" + std::string(1 << 20, 'b');
    EXPECT_EQ(TextGenerator::Shown(text), head);
    EXPECT_EQ(TextGenerator::Shown(head + "中"), head + "中");

    const test::LogCapture warnings;
    TextGenerator generator;
    TextGenerationSettings line = Box(100, 20);
    line.horizontalOverflow = HorizontalWrapMode::Overflow;
    generator.Populate(text, line);
    generator.Populate(text, Box(200, 20));
    // The kept units and the end make 65536 entries, with 4 vertices for each.
    EXPECT_EQ(generator.Characters().size(), head.size() + 1);
    EXPECT_EQ(generator.Vertices().size(), 4 * (head.size() + 1));
    // Two layouts of the same long text, in different boxes, give one warning.
    EXPECT_EQ(warnings.Count("is cut to its first 65536 characters"), 1) << warnings.Text();
    EXPECT_GT(TextGenerator::PreferredWidth(text, line), 0);
}
