/*
 * Checks the floating hit number and the combo counter by loading JSON prefabs, calling the
 * component's methods and reading back the text, font, size, position or alpha. The fixture builds
 * the prefabs over a set of fonts and records its instances so that they can be destroyed before
 * the content they came from. Hit number tests see their effects directly after a call, while the
 * combo tests also drive the frame loop in steps of a thirtieth of a second, because the counter
 * fades with time. Expected positions are exact numbers, so a change to a layout constant shows up
 * here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"
#include "skill/plugins/present/HitTipCS.h"
#include "skill/plugins/present/UIComboTip.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 30;

// The order matters: it matches the Fontlist of the combo prefab, so a combo level indexes this
// array and that list alike. Reordering one without the other breaks the font checks.
const char* const kFonts[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif", "DejaVuSansMono", "DejaVuSerif-Bold"};

// Gives the JSON of a child object with an empty text. The name is pasted in without escaping, so
// it must not contain quotes or backslashes.
std::string Text(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": {"RectTransform": {}, "Text": {}}})";
}

/// A hit number with a text of each kind, a percentage background of 200 by 60 at (5, 7) and two fonts; a bare one
/// with a value text alone; and a combo counter with five fonts.
class Presentation : public test::FreshSceneTest {
protected:
    Presentation() {
        for (const char* font : kFonts) {
            content.AddFile(std::string("Fonts/") + font + ".ttf",
                            std::string("/usr/share/fonts/truetype/dejavu/") + font + ".ttf");
        }
        // A value such as "@Value" names the child that fills the field, and "@." names the object
        // itself. Children are therefore found by name, and renaming one means changing its
        // reference as well. The hit number's font list has two entries, so its valid indices are
        // 0 and 1.
        content
            .Add("HitTip.prefab", R"({"components": {"RectTransform": {}, "HitTipCS": {
                "TextValues": ["@Value"], "TextPrefixes": ["@Prefix"], "TextSuffixes": ["@Suffix"],
                "TextPercents": ["@Percent"], "TextPercentBgs": ["@PercentBg"], "TextPhraseValues": ["@Phrase"],
                "TextBlock": "@Block", "Fonts": ["Fonts/DejaVuSans.ttf", "Fonts/DejaVuSerif.ttf"]}},
                "children": [)" + Text("Value") +
                                      "," + Text("Prefix") + "," + Text("Suffix") + "," + Text("Percent") + "," +
                                      Text("Phrase") + "," + Text("Block") + R"(,
                {"name": "PercentBg", "components": {
                    "RectTransform": {"sizeDelta": [200, 60], "anchoredPosition": [5, 7]}, "Text": {"text": "s"}}}]})")
            .Add("Bare.prefab", R"({"components": {"RectTransform": {}, "HitTipCS": {"TextValues": ["@Value"],
                "TextPrefixes": ["@Prefix"]}}, "children": [)" +
                                    Text("Value") + "," + Text("Prefix") + "]}")
            .Add("Combo.prefab", R"({"components": {"RectTransform": {}, "CanvasGroup": {}, "UIComboTip": {
                "HitCanvas": "@.", "HitText": "@Count", "FontType": "@Label",
                "Fontlist": ["Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf", "Fonts/DejaVuSerif.ttf",
                             "Fonts/DejaVuSansMono.ttf", "Fonts/DejaVuSerif-Bold.ttf"]}},
                "children": [)" + Text("Count") +
                                     "," + Text("Label") + "]}");
    }
    // The destructor body runs before the members are destroyed, so the instances go while the
    // content is still there. The check skips objects that a test has already destroyed.
    ~Presentation() override {
        for (const Handle<GameObject>& object : made) {
            if (object) {
                DestroyImmediate(object.Get());
            }
        }
        FrameLoop::RunFrame(kStep);
    }

    // Instances must be made here rather than with a bare Instantiate, since the destructor cleans
    // up only what is recorded in the list.
    Handle<GameObject> Make(const char* prefab) {
        made.push_back(Instantiate(&content.Load<GameObject>(prefab)));
        return made.back();
    }
    Handle<Font> FontOf(const char* name) { return &content.Load<Font>(std::string("Fonts/") + name + ".ttf"); }
    // The result of Find is used unchecked, so the child must exist in the prefab; the bare one,
    // for example, has no "PercentBg".
    static Handle<TextGraphic> TextOf(const Handle<GameObject>& object, const char* child) {
        return object->GetTransform()->Find(child)->GetGameObject()->GetComponent<TextGraphic>();
    }
    static Handle<RectTransform> RectOf(const Handle<GameObject>& object, const char* child) {
        return object->GetTransform()->Find(child)->GetGameObject()->GetComponent<RectTransform>();
    }
    static void Run(double seconds) {
        // The small margin absorbs rounding in the summed steps. Without it, 0.5 seconds could
        // take 16 frames instead of 15 when fifteen additions end just below 0.5.
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            FrameLoop::RunFrame(kStep);
        }
    }

    test::PackedContent content;
    std::vector<Handle<GameObject>> made;
};

TEST_F(Presentation, APercentageIsWrittenSizedAndPlacedByTheValue) {
    const Handle<GameObject> tip = Make("HitTip.prefab");
    HitTipCS& hit = *tip->GetComponent<HitTipCS>();
    const Handle<RectTransform> background = RectOf(tip, "PercentBg");
    struct Row {
        int percent;
        float width;
        const char* text;
    };
    // The width depends on how large the percentage is: 5 and 999 both give 220, and the fourth
    // digit of 1000 widens it to 252. The height of 60 comes from the prefab and stays. Ending on
    // 5 also shows that the width shrinks back.
    for (const Row& row : {Row{999, 220, "999%"}, Row{1000, 252, "1000%"}, Row{5, 220, "5%"}}) {
        hit.ShowPercent(row.percent);
        EXPECT_EQ(TextOf(tip, "Percent")->GetText(), row.text);
        EXPECT_EQ(background->SizeDelta(), Vector2(row.width, 60)) << row.percent;
    }
    hit.SetValue("1234", "", "", "", "");
    // Both positions fit 78.9 less 17 for each character of the value: "1234" gives 78.9 - 68 =
    // 10.9 and "7" gives 78.9 - 17 = 61.9.
    EXPECT_NEAR(background->AnchoredPosition().x, 10.9f, 1e-5f);
    EXPECT_EQ(background->AnchoredPosition().y, 7) << "its height kept from creation";
    hit.SetValue("7", "", "", "", "");
    EXPECT_NEAR(background->AnchoredPosition().x, 61.9f, 1e-5f);

    hit.HidePercent();
    EXPECT_FALSE(TextOf(tip, "Percent")->IsEnabled());
    EXPECT_FALSE(TextOf(tip, "PercentBg")->IsEnabled());
    // A two-character value would move a visible background to 44.9 at the same rate, so finding
    // 61.9 again proves that the layout was skipped.
    hit.SetValue("12", "", "", "", "");
    EXPECT_NEAR(background->AnchoredPosition().x, 61.9f, 1e-5f) << "no layout while hidden";
    hit.ShowPercent(50);
    EXPECT_TRUE(TextOf(tip, "Percent")->IsEnabled());
    EXPECT_TRUE(TextOf(tip, "PercentBg")->IsEnabled());
}

TEST_F(Presentation, TheBackgroundGlyphFollowsTheSuffixAndThePrefixThePercentage) {
    const Handle<GameObject> tip = Make("HitTip.prefab");
    HitTipCS& hit = *tip->GetComponent<HitTipCS>();
    const Handle<TextGraphic> background = TextOf(tip, "PercentBg");
    struct Row {
        const char* suffix;
        const char* glyph;
    };
    // The glyph is chosen by the number of characters, not bytes: one gives "s", two "c", and
    // three, four or none "l". The first row guards this, because its single character takes three
    // bytes in UTF-8 and would give "l" if bytes were counted. The last row returns to "s" to show
    // that nothing sticks from earlier calls.
    for (const Row& row :
         {Row{"万", "s"}, Row{"kx", "c"}, Row{"abc", "l"}, Row{"", "l"}, Row{"abcd", "l"}, Row{"x", "s"}}) {
        hit.SetValue("88", "", row.suffix, "", "");
        EXPECT_EQ(background->GetText(), row.glyph) << '"' << row.suffix << '"';
        EXPECT_EQ(TextOf(tip, "Suffix")->GetText(), row.suffix);
    }

    const Handle<RectTransform> prefix = RectOf(tip, "Prefix");
    // A position that the layout would not produce, so that an untouched prefix can be told from
    // one that was placed.
    prefix->SetAnchoredPosition({1, 2});
    // The arguments are the value, prefix, suffix, block text and phrase, in that order.
    hit.SetValue("88", "", "", "格挡 3", "暴击");
    EXPECT_EQ(prefix->AnchoredPosition(), Vector2(1, 2)) << "an empty prefix is not laid out";
    EXPECT_EQ(TextOf(tip, "Block")->GetText(), "格挡 3");
    EXPECT_EQ(TextOf(tip, "Phrase")->GetText(), "暴击");
    hit.SetValue("88", "+", "", "", "");
    // No percentage has been shown on this instance yet, which puts the prefix at 124.4. Once one
    // is shown, the same call places it at -57.9. Both placements also set y to 0, replacing the 2
    // set above.
    EXPECT_EQ(prefix->AnchoredPosition(), Vector2(124.4f, 0));
    hit.ShowPercent(30);
    hit.SetValue("88", "+", "", "", "");
    EXPECT_EQ(prefix->AnchoredPosition(), Vector2(-57.9f, 0));
    EXPECT_EQ(TextOf(tip, "Prefix")->GetText(), "+");
    EXPECT_EQ(TextOf(tip, "Value")->GetText(), "88");
}

TEST_F(Presentation, FontsAndMissingPartsAreReported) {
    const Handle<GameObject> tip = Make("HitTip.prefab");
    HitTipCS& hit = *tip->GetComponent<HitTipCS>();
    hit.SetFont(1);
    EXPECT_EQ(TextOf(tip, "Value")->GetFont(), FontOf("DejaVuSerif"));
    EXPECT_EQ(TextOf(tip, "Suffix")->GetFont(), FontOf("DejaVuSerif"));
    EXPECT_NE(TextOf(tip, "Prefix")->GetFont(), FontOf("DejaVuSerif")) << "values and suffixes only";
    {
        // Scoped so that this log covers just the two bad indices, one past the end and one
        // negative. Each is reported once, and the font chosen before stays in place.
        const test::GameLog log;
        hit.SetFont(2);
        hit.SetFont(-1);
        EXPECT_EQ(log.Count("飘字没有设置Font，请检查Prefab HitTip(Clone) (GameObject)"), 2);
    }
    EXPECT_EQ(TextOf(tip, "Value")->GetFont(), FontOf("DejaVuSerif"));

    // Without backgrounds, hiding changes nothing: the prefix still takes its place beside a percentage.
    const Handle<GameObject> bare = Make("Bare.prefab");
    HitTipCS& plain = *bare->GetComponent<HitTipCS>();
    plain.ShowPercent(10);
    plain.HidePercent();
    // The value has one character here and two in the test above, yet the prefix lands at -57.9
    // both times, so its place beside a percentage does not depend on the value's length.
    plain.SetValue("5", "-", "", "", "");
    EXPECT_EQ(RectOf(bare, "Prefix")->AnchoredPosition(), Vector2(-57.9f, 0));
    // With no value text left in the list, SetValue reports the object by name and the child keeps
    // the "5" written before.
    plain.TextValues.clear();
    const test::GameLog log;
    plain.SetValue("6", "", "", "", "");
    EXPECT_EQ(log.Count("飘字没有设置Text，请检查Prefab Bare(Clone) (GameObject)"), 1);
    EXPECT_EQ(TextOf(bare, "Value")->GetText(), "5");
}

TEST_F(Presentation, TheComboCounterChangesFontOnlyWithItsLevel) {
    const Handle<GameObject> combo = Make("Combo.prefab");
    FrameLoop::RunFrame(kStep);
    UIComboTip& tip = *combo->GetComponent<UIComboTip>();
    // Indexed by hit - 1: hits 1 to 5 are level 0, hits 6 to 10 level 1, and hit 11 starts level
    // 2.
    const int levels[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
    for (int hit = 1; hit <= 11; ++hit) {
        tip.SetComboNum();
        EXPECT_EQ(TextOf(combo, "Count")->GetText(), std::to_string(hit));
        EXPECT_EQ(TextOf(combo, "Count")->GetFont(), FontOf(kFonts[levels[hit - 1]])) << hit;
        EXPECT_EQ(TextOf(combo, "Label")->GetFont(), FontOf(kFonts[levels[hit - 1]])) << hit;
    }
    struct Row {
        int count;
        int level;
    };
    // The rows stand on both sides of the thresholds: levels 1 to 4 start at 6, 11, 21 and 51. A
    // count of 1000 stays at 4, the last index of the five fonts.
    for (const Row& row : {Row{0, 0}, Row{5, 0}, Row{6, 1}, Row{10, 1}, Row{11, 2}, Row{20, 2}, Row{21, 3}, Row{50, 3},
                           Row{51, 4}, Row{1000, 4}}) {
        EXPECT_EQ(UIComboTip::LevelOf(row.count), row.level) << row.count;
    }
    EXPECT_EQ(combo->GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST_F(Presentation, TheComboCounterFadesOverItsLastFiveSecondsAndStartsAgain) {
    const Handle<GameObject> combo = Make("Combo.prefab");
    FrameLoop::RunFrame(kStep);
    UIComboTip& tip = *combo->GetComponent<UIComboTip>();
    const CanvasGroup& canvas = *combo->GetComponent<CanvasGroup>();
    EXPECT_EQ(canvas.Alpha(), 0) << "idle";
    // Six hits reach level 1, so the return to the first font at the end is a real change.
    for (int hit = 0; hit < 6; ++hit) {
        tip.SetComboNum();
    }
    Run(3);
    tip.SetComboNum();  // ten seconds from here
    // The seventh hit restarts the time, so the 3 seconds before it do not count. After 4.8
    // seconds the counter is still opaque, and at 7.3 it is inside the fade, which covers seconds
    // 5 to 10.
    Run(4.8);
    EXPECT_EQ(canvas.Alpha(), 1) << "not fading yet";
    Run(2.5);
    EXPECT_GT(canvas.Alpha(), 0.05f);
    EXPECT_LT(canvas.Alpha(), 0.95f);
    tip.SetComboNum();
    EXPECT_EQ(canvas.Alpha(), 1) << "a hit while fading shows it again";
    EXPECT_EQ(TextOf(combo, "Count")->GetText(), "8");
    // The eighth hit restarts the ten seconds again: 9.8 is just before the end and 10.3 just
    // after it. Running out also clears the count, so the next hit shows "1" and not "9".
    Run(9.8);
    EXPECT_GT(canvas.Alpha(), 0);
    Run(0.5);
    EXPECT_EQ(canvas.Alpha(), 0);
    EXPECT_EQ(TextOf(combo, "Count")->GetFont(), FontOf(kFonts[0])) << "back to level 0";
    tip.SetComboNum();
    EXPECT_EQ(TextOf(combo, "Count")->GetText(), "1");
}

}  // namespace
