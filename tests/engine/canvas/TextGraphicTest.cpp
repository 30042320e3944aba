/*
 * Checks text drawing through pixels read from the screen, and layout through the preferred sizes,
 * the text generator and the rebuild queue. The tests share one label of 100 x 100, mostly showing
 * a solid square whose middle tells its colour. `CountingText` and `HeapInUse` serve one test
 * each, for what pixels can't show: calls of a setter and memory kept.
 */
#include "engine/canvas/graphics/TextGraphic.h"

#include "engine/base/Text.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/graphics/Shadow.h"
#include "engine/scene/Instantiate.h"
#include "engine/text/Font.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/content/support/PackedContent.h"

#include <malloc.h>

using namespace engine;
using namespace test;

namespace {

class TextGraphicTest : public CanvasFixture {
protected:
    // At this size "■" is 40 wide, and solid around its middle.
    TextGraphicTest() {
        label.SetFontSize(67);
        label.SetAlignment(TextAnchor::MiddleLeft);
    }

    TextGraphic& label = Add<TextGraphic>({0, 0, 100, 100});
};

// Counts the calls of `SetText`, so that a copy made by assigning the text can be told from one
// made by copying the field.
class CountingText : public TextGraphic {
    BRASK_CLASS(CountingText, TextGraphic)

public:
    void SetText(std::string_view text) override {
        ++assignments;
        TextGraphic::SetText(text);
    }

    int assignments = 0;
};

// Registers no property of its own. The original's count is 1 after its assignment, and the copy
// is still expected to begin at 0.
void CountingText::Describe(ClassBuilder<CountingText>&) {}

/// What the heap holds, the GL driver's buffers included: they are the process's own memory here.
size_t HeapInUse() {
    // glibc counts blocks that it maps straight from the system apart from those in its arenas, so
    // a large buffer shows only in `hblkhd`.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

// A text from a peer may be as long as a widget takes, so what it keeps must grow by little a glyph: the layout, the
// graphic's mesh, the canvas batch and its GPU copy together.
TEST_F(TextGraphicTest, ALongTextKeepsAFewHundredBytesAGlyph) {
    constexpr std::string_view kMix = "天地玄黄宇宙洪荒 The quick brown fox 日月盈昃 ";
    std::string text;
    // Stops before another repetition would bring the length to 60000.
    while (Text::Length(text) + Text::Length(kMix) < 60000) {
        text += kMix;
    }
    label.SetFontSize(14);
    // With both modes on overflow, the text may run far outside the 100 x 100 label and still be
    // laid out.
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(VerticalWrapMode::Overflow);
    // The first layout fills the font's atlas and caches, which stay whatever is shown.
    label.SetText(text);
    RunFrame();
    label.SetText("");
    RunFrame();
    const size_t before = HeapInUse();
    label.SetText(text);
    RunFrame();
    const size_t glyphs = label.CachedTextGenerator().Characters().size();
    // The sizes are converted before the subtraction, because an unsigned difference would wrap if
    // the heap had shrunk.
    const double perGlyph = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / glyphs;
    RecordProperty("bytesPerGlyph", std::to_string(perGlyph));
    std::printf("bytes a glyph: %.1f over %zu glyphs\n", perGlyph, glyphs);
    EXPECT_LT(perGlyph, 200);
}

namespace {}  // namespace

TEST_F(TextGraphicTest, DrawsRichTextWithOneQuadForEachUnit) {
    label.SetColor(Color::Green());
    label.SetText("■<color=red>■</color>");
    EXPECT_EQ(Look({{20, 50}, {60, 50}, {90, 50}}), "grk");
    // The length includes the characters of the tags, so they count for six indices each although
    // they show nothing.
    EXPECT_EQ(label.GetCanvasRenderer().GetMesh().IndexCount(), 6 * Text::Length(label.GetText()));
}

TEST_F(TextGraphicTest, PreferredSizeIsRightAtOnceAndHoldsItsTextAtAnyScale) {
    label.SetFontSize(40);
    label.SetText("一二三");
    // Three glyphs of 40. The label is only 100 wide, so its height is that of two lines until the
    // width becomes 120.
    EXPECT_EQ(label.PreferredWidth(), 120);
    const float twoLines = label.PreferredHeight();
    label.GetRectTransform()->SetSizeDelta({120, 100});
    EXPECT_NEAR(label.PreferredHeight(), twoLines / 2, 1);

    label.SetText("Some words 文字");
    for (const float scale : {0.37f, 0.667f, 1.3f}) {
        canvas->SetScaleFactor(scale);
        // The width is exactly the preferred one, so the slightest rounding up at a fractional
        // scale would push the last word to a second line.
        label.GetRectTransform()->SetSizeDelta({label.PreferredWidth(), 500});
        RunFrame();
        EXPECT_EQ(label.CachedTextGenerator().Lines().size(), 1) << scale;
    }
}

TEST_F(TextGraphicTest, OnlyAChangeDirtiesIt) {
    label.SetText("same");
    RunFrame();
    label.SetText("same");
    EXPECT_TRUE(CanvasUpdateRegistry::GraphicRebuildQueue().empty());
    label.SetText("other");
    // Two changes before a frame still leave one entry in the queue.
    label.SetColor(Color::Red());
    EXPECT_EQ(CanvasUpdateRegistry::GraphicRebuildQueue().size(), 1);
}

TEST_F(TextGraphicTest, StaysRightInTheFrameInWhichAnotherTextGrowsTheAtlas) {
    label.SetText("■");
    RunFrame();
    const int version = Font::Default().AtlasVersion();
    // Lies outside the screen, so it can't cover the label. Its large glyphs make the atlas grow
    // in the frame that `Look` runs, and the label has to be right in that same frame though
    // nothing set on it has changed.
    TextGraphic& large = Add<TextGraphic>({500, 0, 5000, 500});
    large.SetFontSize(200);
    large.SetText("天地玄黄宇宙洪荒");
    EXPECT_EQ(Look({{20, 50}, {16, 46}, {24, 54}}), "www");
    // Proves that the atlas did grow; without that the pixels above would show nothing new.
    EXPECT_GT(Font::Default().AtlasVersion(), version);
}

TEST_F(TextGraphicTest, FallsBackToTheDefaultFontWhenItsOwnIsUnloaded) {
    PackedContent content;
    // The test needs this font file on the machine that runs it.
    content.AddFile("Serif.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    label.SetFont(&content.Load<Font>("Serif.ttf"));
    label.SetText("□");
    // A hollow square is black in its middle, and so is a label that draws nothing. The solid
    // square at the end tells the two apart.
    EXPECT_EQ(Look({{20, 48}}), "k");
    content.Unload();
    EXPECT_EQ(Look({{20, 48}}), "k");
    label.SetText("■");
    EXPECT_EQ(Look({{20, 48}}), "w");
}

TEST_F(TextGraphicTest, ModifiersApplyInComponentOrderWhileEnabled) {
    label.SetText("■");
    Shadow& first = Attach<Shadow>(label);
    first.SetEffectColor(Color::Red());
    first.SetEffectDistance({50, 0});
    Shadow& second = Attach<Outline>(label);
    second.SetEffectColor(Color::Blue());
    second.SetEffectDistance({0, 35});
    // The shadow puts a red square around x = 70. The outline comes after it and copies both
    // squares 35 up and down, so blue at (70, 85) shows that it worked on the shadow's result.
    EXPECT_EQ(Look({{20, 50}, {70, 50}, {20, 85}, {70, 85}, {70, 15}}), "wrbbb");
    first.SetEnabled(false);
    EXPECT_EQ(Look({{70, 50}, {70, 85}, {20, 15}}), "kkb");
}

TEST_F(TextGraphicTest, CopyingKeepsTheTextWithoutAssigningIt) {
    CountingText& original = Add<CountingText>({0, 0, 100, 100});
    original.SetText("kept");
    const CountingText& copy = *Instantiate(original.GetGameObject())->GetComponent<CountingText>();
    EXPECT_EQ(copy.GetText(), "kept");
    EXPECT_EQ(copy.assignments, 0);
}
