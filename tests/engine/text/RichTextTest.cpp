/*
 * Tests how rich text tags become a look for each unit of text. Style runs the parser and drops
 * the hidden units, so the tests index only what is seen; Shown turns the rest back into a string.
 */
#include "engine/text/RichText.h"

#include "engine/base/Text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const TextLook kBase{20, FontStyle::Normal, {255, 255, 255, 255}};

std::vector<StyledUnit> Style(std::string_view text, const TextLook& base = kBase, bool richText = true) {
    std::vector<StyledUnit> units;
    StyleText(Text::ToUtf16(text), base, richText, units);
    // The parser gives one unit for each UTF-16 unit, tags included, so this is checked before the
    // hidden ones go.
    EXPECT_EQ(units.size(), Text::Length(text));
    std::erase_if(units, [](const StyledUnit& unit) { return unit.kind == StyledUnit::Kind::Hidden; });
    return units;
}

std::string Shown(std::string_view text, bool richText = true) {
    std::string shown;
    for (const StyledUnit& unit : Style(text, kBase, richText)) {
        // A picture has no character of its own to show, so '@' marks its place.
        Text::AppendCodePoint(shown, unit.kind == StyledUnit::Kind::Picture ? U'@' : unit.code);
    }
    return shown;
}

}  // namespace

TEST(RichText, HidesOnlyTagsThatAreKnownAndPaired) {
    // A tag that is unpaired, unknown or has a bad value stays as text. In the crossed case </b>
    // closes <b> over the open <i>, so both italic tags are shown.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<b>a</b><I>b</i>", "ab"},
        {"<color=#ff0000>红</color>色", "红色"},
        {"a<quad name=smile size=20 width=1 />b", "a@b"},
        {"1 < 2 <b>></b>", "1 < 2 >"},
        {"<b>open", "<b>open"},
        {"shut</i>", "shut</i>"},
        {"<b><i>crossed</b></i>", "<i>crossed</i>"},
        {"<a href=x>link</a>", "<a href=x>link</a>"},
        {"<color=nonsense>a</color>", "<color=nonsense>a</color>"},
        {"<size=-3>a</size><size=>b</size>", "<size=-3>a</size><size=>b</size>"},
        {"<b>😀</b>", "😀"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(Shown(text), shown);
    }
    EXPECT_EQ(Shown("<b>a</b>", false), "<b>a</b>");
}

TEST(RichText, NestedTagsAddUpAndUnwind) {
    const std::vector<StyledUnit> units = Style("<b><size=30>a<i><color=blue>b</color></i></size>c</b>d");
    // With the tags gone, a, b, c and d are units 0 to 3.
    EXPECT_EQ(units[0].look.size, 30);
    EXPECT_EQ(units[1].look.style, FontStyle::BoldAndItalic);
    EXPECT_EQ(units[1].look.color, Color32(0, 0, 255));
    EXPECT_EQ(units[2].look.size, 20);
    EXPECT_EQ(units[2].look.style, FontStyle::Bold);
    EXPECT_EQ(units[2].look.color, kBase.color);
    EXPECT_EQ(units[3].look.style, FontStyle::Normal);
}

TEST(RichText, ColouredWordsFadeWithTheText) {
    const TextLook faded{20, FontStyle::Normal, {0, 0, 0, 102}};
    // The tag gives no alpha of its own, so the base's 102 remains.
    EXPECT_EQ(Style("<color=#00ff00>a</color>", faded)[0].look.color, Color32(0, 255, 0, 102));
}
