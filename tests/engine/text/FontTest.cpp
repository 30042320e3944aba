/*
 * Tests fonts from their source files up to the glyphs they draw. Outline and bitmap fonts go
 * through a packed bundle, as content does, and are checked for advances, texture coordinates and
 * the life of their atlas. FontFace is tested directly, by comparing one face with another opened
 * on the same file. The distance field font is filled glyph by glyph and its atlas texels are read
 * back. The outline tests need the DejaVu font at its system path.
 */
#include "engine/text/Font.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/graphics/Texture2D.h"
#include "engine/text/DistanceFieldFont.h"
#include "engine/text/FontFace.h"
#include "engine/text/OutlineFont.h"
#include "engine/text/TextGenerator.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/support/Folders.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace test;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

constexpr std::string_view kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The rows are kept out of code order, with 50 before 49, and the page name holds a space, so the
// parser has to cope with both.
constexpr std::string_view kDigits = R"(info face="Big Digits" size=-10
common lineHeight=12 base=9 scaleW=32 scaleH=16 pages=1
page id=0 file="digits page.png"
char id=50 x=8 y=4 width=8 height=8 xoffset=1 yoffset=2 xadvance=9
char id=49 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5
)";

}  // namespace

TEST(Font, APackedFontFallsBackToTheDefaultAndFreesItsAtlasOnUnload) {
    PackedContent content;
    Font& font = content.AddFile("Mono.ttf", kLatinFont).Load<Font>("Mono.ttf");
    EXPECT_EQ(font.Advance(U'i', 100, FontStyle::Normal), 60);
    // The packed font has no ideographs, so this advance of a full em comes from the default font;
    // the packed one gives 0.6 em for a letter.
    EXPECT_EQ(font.Advance(U'中', 100, FontStyle::Normal), 100);
    EXPECT_GT(font.GetGlyph(U'中', 100, FontStyle::Normal).area.height, 80);
    // The slant pushes the top of the letter to the right, past the upright one's edge.
    EXPECT_GT(font.GetGlyph(U'l', 100, FontStyle::Italic).area.XMax(),
              font.GetGlyph(U'l', 100, FontStyle::Normal).area.XMax());

    const Handle<Texture> atlas = font.GetTexture();
    content.Unload();
    EXPECT_FALSE(atlas);
}

TEST(Font, APackedFontReadsItsOutlinesWhenFirstUsedAlsoAfterItsBundleClosed) {
    PackedContent content;
    Font& font = content.AddFile("Mono.ttf", kLatinFont).Load<Font>("Mono.ttf");
    // Closes the bundle but keeps what was loaded from it, before anything has asked the font for
    // an outline.
    content.Open().Unload(false);
    EXPECT_TRUE(font.HasCharacter(U'i'));
    EXPECT_EQ(font.Advance(U'i', 100, FontStyle::Normal), 60);
}

TEST(Font, ABitmapFontScalesItsPicturesAndSkipsWhatItLacks) {
    PackedContent content({{"Digits.fnt", std::string(kDigits)}, {"digits page.png", EncodePng(Bitmap(32, 16))}});
    Font& font = content.Load<Font>("Digits.fnt");
    EXPECT_EQ(font.GetTexture()->Width(), 32);

    TextGenerator generator;
    generator.Populate("1x2", {.font = &font, .fontSize = 20, .generationExtents = {100, 100}, .pivot = {0, 1}});
    // Each character has 4 vertices, also the missing x, so the 2 starts at vertex 8. Size 20 over
    // the font's 10 doubles its numbers: the 1 advances 10 and x adds nothing, so the left is 10 +
    // 2 * 1 = 12, the top -2 * 2 = -4, and the 8 by 8 picture ends at 28, -20.
    const std::span<const UIVertex> two = generator.Vertices().subspan(8);
    EXPECT_THAT(two[0].position, IsNear(Vector3(12, -4, 0)));
    EXPECT_THAT(two[2].position, IsNear(Vector3(28, -20, 0)));
    // The picture's rows count from the top and texture coordinates from the bottom: x = 8 / 32 =
    // 0.25 and y = 1 - 4 / 16 = 0.75.
    EXPECT_THAT(two[0].uv0, IsNear(Vector2(0.25f, 0.75f)));
    EXPECT_THAT(two[2].uv0, IsNear(Vector2(0.5f, 0.25f)));
    // Size 0 means the font's own size, so the advances stay unscaled: 5 + 9 = 14.
    EXPECT_EQ(TextGenerator::PreferredWidth("12", {.font = &font, .fontSize = 0}), 14);
}

TEST(Font, BadSourcesAreRefusedByName) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Bad.ttf", "not a font", "not a TrueType"},
        {"Bad.fnt", "BMF", "names no page"},
        {"Bad.fnt", "char id=1", "must come before"},
        {"Bad.fnt", "common lineHeight=1", "has no"},
    };
    for (const auto& [path, source, message] : cases) {
        PackedContent content({{path, source}});
        // The error is raised when the content is packed, before any load, and has to name both
        // the file and the reason.
        EXPECT_THAT([&] { content.Pack(); }, ThrowsMessage<Error>(testing::AllOf(HasSubstr(path), HasSubstr(message))));
    }
}

TEST(Font, AFaceGivesEachSizeWhatAFreshFaceGivesWhateverSizeCameBefore) {
    const std::string bytes = Files::Read(std::string(kLatinFont));
    FontFace face(bytes);
    // The order matters: 12 comes twice in a row, and 40 returns after a smaller size and after 1,
    // so a size left set on the face would show.
    for (const int size : {40, 12, 12, 40, 1, 40}) {
        FontFace fresh(bytes);
        EXPECT_EQ(face.Render(U'g', size, FontStyle::Normal).texels, fresh.Render(U'g', size, FontStyle::Normal).texels)
            << size;
        EXPECT_EQ(face.Advance(U'W', size, FontStyle::Bold), fresh.Advance(U'W', size, FontStyle::Bold)) << size;
    }
}

TEST(Font, AFaceOpenedFromItsFileMeasuresAsOneReadWholeAndABadFileIsRefusedByPath) {
    const std::string path(kLatinFont);
    const std::unique_ptr<FontFace> opened = FontFace::Open(path);
    FontFace read(Files::Read(path));
    EXPECT_EQ(opened->Advance(U'i', 100, FontStyle::Normal), read.Advance(U'i', 100, FontStyle::Normal));
    EXPECT_EQ(opened->Render(U'g', 40, FontStyle::Bold).texels, read.Render(U'g', 40, FontStyle::Bold).texels);
    EXPECT_FALSE(opened->Has(U'中'));

    const TempFolder folder;
    for (const std::string& bad : {folder.Write("Bad.ttf", "not a font"), folder / "Missing.ttf"}) {
        EXPECT_THAT([&] { FontFace::Open(bad); }, ThrowsMessage<Error>(HasSubstr(bad)));
    }
}

TEST(DistanceFieldFont, AddsGlyphsOnDemandUntilItIsFull) {
    PackedContent content({{"Hud.asset", R"({"class": "DistanceFieldFont", "pointSize": 64, "atlasPadding": 8,
                                              "atlasWidth": 128, "atlasHeight": 128})"}});
    DistanceFieldFont& font = content.Load<DistanceFieldFont>("Hud.asset");
    EXPECT_EQ(font.FindGlyph(U'■'), nullptr);
    ASSERT_TRUE(font.TryAddCharacter(U'■'));

    const auto [x, y, width, height] = font.FindGlyph(U'■')->rect;
    // The square's middle lies half its width under its top; the rectangle goes on down to the descent.
    const auto distanceAt = [&](int column) { return font.AtlasTexture()->GetPixel(column, y + height - width / 2).a; };
    // The value falls from the edge's 0.5 by 1/16 a texel, reaching 0 at the padding of 8: 4
    // texels out gives 0.5 - 4 / 16 = 0.25. The rectangle excludes the padding, so column x is the
    // edge itself.
    EXPECT_NEAR(distanceAt(x + width / 2), 1, 0.01f);
    EXPECT_NEAR(distanceAt(x), 0.5f, 0.07f);
    EXPECT_NEAR(distanceAt(x - 4), 0.25f, 0.07f);
    EXPECT_NEAR(distanceAt(x - 8), 0, 0.07f);

    // Each rectangle reaches down to the descent, so that glyphs standing on one line share a baseline.
    ASSERT_TRUE(font.TryAddCharacter(U'y'));
    for (const char32_t code : {U'■', U'y'}) {
        const float descent = static_cast<OutlineFont&>(Font::Default()).FaceFor(code).Metrics(64).descent;
        const DistanceFieldGlyph& glyph = *font.FindGlyph(code);
        EXPECT_NEAR(glyph.bearingY - static_cast<float>(glyph.rect.height), -descent, 1) << static_cast<int>(code);
    }

    // A lone surrogate is no character, so it is refused whatever room is left.
    EXPECT_FALSE(font.TryAddCharacter(0xD800));
    // At 64 points with padding, a 128 by 128 atlas cannot take all three; && stops at the first
    // refusal.
    EXPECT_FALSE(font.TryAddCharacter(U'国') && font.TryAddCharacter(U'圆') && font.TryAddCharacter(U'围'));
    ASSERT_TRUE(font.TryAddCharacter(U' '));
    EXPECT_GT(font.FindGlyph(U' ')->advance, 0);
}
