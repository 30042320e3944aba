/*
 * Checks the game's text component: cutting to a width, line breaks before punctuation,
 * localisation, style presets and a running counter. Most tests make their label with AddText,
 * which fills it in while it is inactive, since waking is when the presets and the localisation
 * are applied. Each label also becomes the Lua global `label`, replacing the one before. Widths
 * are easy to follow because a Chinese character at font size 20 is 20 wide.
 */
#include "ui/text/UIText.h"

#include "engine/base/Text.h"
#include "engine/text/Regex.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/effects/GradientColor.h"
#include "ui/text/UpdateTextNum.h"

using namespace engine;
using namespace BraskEngine;
using namespace test;
using testing::ElementsAre;

namespace {

class UITextTest : public UiFixture {
protected:
    /// A Chinese character is 20 wide.
    UIText& AddText(float width, const std::function<void(UIText&)>& author = [](UIText&) {}) {
        RectTransform& rect = AddRect({0, 0, width, 1000});
        rect.GetGameObject()->SetActive(false);
        UIText& text = Expose("label", Attach<UIText>(rect));
        text.SetFontSize(20);
        author(text);
        rect.GetGameObject()->SetActive(true);
        return text;
    }
};

TEST_F(UITextTest, TheCutKeepsMarkupAndCharactersWhole) {
    // At 65 three characters fit, but with dots only two, as the dots need room as well. Tags have
    // no width: a cut inside a pair keeps the closing tag, and a pair left with nothing in it goes
    // too. The quad is 30 wide, and 40 + 30 is over 60, so it is dropped whole. An emoji is never
    // halved, and a negative width leaves just the dots.
    const struct {
        const char* text;
        float width;
        bool showDots;
        const char* cut;
    } cases[] = {
        {"一二三", 60, true, "一二三"},
        {"一二三四五", 65, false, "一二三"},
        {"一二三四五", 65, true, "一二..."},
        {"一<color=#ff0000>二三四</color>", 45, false, "一<color=#ff0000>二</color>"},
        {"一二<color=#ff0000>三四</color>", 25, false, "一"},
        {"一<a href=x>二三四</a>", 65, false, "一<a href=x>二三</a>"},
        {"<a href=x>一<color=#ff0000>二三</color></a>", 1, false, ""},
        {"一二<quad name=coin size=30 width=1 />", 60, false, "一二"},
        {"一😀", 21, false, "一"},
        {"一二", -5, true, "..."},
    };
    // The label is far wider than any case, so the width given to OverCut is the one that decides.
    UIText& label = AddText(1000);
    for (const auto& [text, width, showDots, cut] : cases) {
        label.SetText(text);
        label.OverCut(width, showDots);
        EXPECT_EQ(label.GetText(), cut) << text << " at " << width;
    }
    // TypingCut tells whether the text fits: two characters are exactly 40 wide, three are 60.
    EXPECT_TRUE(lua.Eval<bool>("label:TypingCut('一二', 40) and not label:TypingCut('一二三', 40)"));
}

TEST_F(UITextTest, AMarkTakesTheCharacterBeforeItToTheNextLine) {
    // Three characters fit on a line. In the first case the mark would open the second line, so
    // the break moves back before the character in front of it. With two marks in a row it moves
    // back past both. A text where that would leave an empty first line stays as it is, and so
    // does a break that was already in the text.
    const std::pair<const char*, const char*> cases[] = {
        {"一二三，四", "一二\n三，四"},
        {"一二，。三", "一\n二，。三"},
        {"一<color=#ff0000>二三</color>。", "一<color=#ff0000>二\n三</color>。"},
        {"一二<b>三</b>。", "一二<b>\n三</b>。"},
        {"一，，，", "一，，，"},
        {"一\n，二", "一\n，二"},
    };
    UIText& label = AddText(61);
    lua.Run("label.m_checkMark = true");
    for (const auto& [text, broken] : cases) {
        label.SetText(text);
        EXPECT_EQ(label.GetText(), broken);
    }
}

TEST_F(UITextTest, NoWrappedLineBeginsWithAMark) {
    const Regex mark(UIText::markList);
    // The widths run from 81 to 281, which is 4 to 14 characters a line, so the breaks fall at
    // many different places in the sentence.
    for (float width = 81; width < 300; width += 20) {
        UIText& label = AddText(width, [](UIText& text) { text.m_checkMark = true; });
        lua.Run("label.text = '他说：“天色已晚，山路难行；不如歇息、明日再走！”众人（皆疲）称是。可好？'");
        RunFrame();
        // These are the lines as laid out, so both the inserted breaks and the label's own
        // wrapping are covered.
        for (const UILineInfo& line : label.CachedTextGenerator().Lines()) {
            EXPECT_FALSE(mark.Find(Text::Substring(label.GetText(), line.startCharIdx, 1))) << label.GetText();
        }
    }
}

TEST_F(UITextTest, OnlyAnUnassignedTextIsLocalised) {
    lua.Run("LanguagesManager = {ChangeText = function(text, id) text.text = 'text ' .. id end}");
    const auto localise = [](UIText& text) {
        text.m_useLang = true;
        text.m_lanId = 7;
    };
    EXPECT_EQ(AddText(100, localise).GetText(), "text 7");
    // This text is set before the label wakes, and waking must not replace it although
    // localisation is on.
    const UIText& assigned = AddText(100, [&](UIText& text) {
        localise(text);
        text.SetText("mine");
    });
    EXPECT_EQ(assigned.GetText(), "mine");
}

TEST_F(UITextTest, PresetsComeBeforeThePaletteAndTheBaseSize) {
    // The first row has no preset and takes the palette colour, the alpha of 0.5 as 128, and the
    // base size. The second has a colour and a size of its own and takes only the alpha. The
    // gradient row stays opaque white at the base size and gets a GradientColor. An unknown type
    // changes nothing and keeps the size of 20 from AddText.
    const struct {
        TextType type;
        Color32 color;
        int size;
    } cases[] = {{TextType::不设置, {0xEC, 0x71, 0x71, 128}, 12},
                 {TextType::进阶, {0xFF, 0xCC, 0, 128}, 30},
                 {TextType::渐变1, {255, 255, 255}, 12},
                 {TextType{99}, {255, 255, 255}, 20}};
    for (const auto& style : cases) {
        const UIText& label = AddText(100, [&](UIText& text) {
            text.m_textType = style.type;
            text.m_textColor = TextColor::T_Color7_ec7171;
            text.m_textAlpha = 0.5f;
            text.m_fontSizeBase = 12;
        });
        EXPECT_EQ(Color32(label.GetColor()), style.color);
        EXPECT_EQ(label.FontSize(), style.size);
        EXPECT_EQ(label.GetComponent<UiEffect::GradientColor>() != nullptr, style.type == TextType::渐变1);
    }
}

TEST_F(UITextTest, AColourAddedFirstReplacesThePalette) {
    // The colour is added before anything is looked up, and from then on the built-in palette is
    // not there: T_Color4_ffffff is not found, and the colour stays black.
    lua.Run("ColorManager.Instance:AddColor(40, 0x0000ff)");
    Color color;
    EXPECT_FALSE(ColorManager::Instance().GetColor(TextColor::T_Color4_ffffff, color, 0.5f));
    EXPECT_EQ(color, Color::Black());
    EXPECT_TRUE(ColorManager::Instance().GetColor(TextColor{40}, color, 1));
    EXPECT_EQ(color, Color::Blue());
}

TEST_F(UITextTest, ACounterLandsOnItsTarget) {
    const UIText& label = AddText(100);
    UpdateTextNum& counter = Expose("counter", Attach<UpdateTextNum>(label));
    lua.Run("counter:ShowNum(120, 0, Noting('done'), owner)");
    // The count to 120 takes 60 frames at 2 a frame, so it stands at 118 after 59 of them.
    for (int frame = 0; frame < 59; ++frame) {
        RunFrame();
    }
    EXPECT_EQ(label.GetText(), "+118");
    RunFramesFor(0.1);
    EXPECT_EQ(label.GetText(), "+120");
    EXPECT_THAT(Calls(), ElementsAre("done(owner)"));

    counter.isZoreStart = false;
    // INT64_MAX has no exact double, so the exact digits show that the last value is the target
    // itself and not a rounded step. The plus sign is put before the negative target too.
    for (const int64_t target : {INT64_MAX, INT64_MIN}) {
        counter.ShowNum(target, 0, {}, {});
        RunFramesFor(1.1);
        EXPECT_EQ(label.GetText(), "+" + std::to_string(target));
    }
}

}  // namespace
