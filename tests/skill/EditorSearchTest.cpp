/*
 * Pins the pinyin tables, the readings and initials derived from them, and the skill search that
 * matches on both. The first two tests call Pinyin directly; the last fills DataControl with three
 * skills and queries it through SkillSearch. DataControl is a singleton, so the search test
 * empties its skill list before it starts and again at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/text/CodePage936.h"
#include "skill/editor/Pinyin.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"
#include "tests/engine/scene/support/FreshScene.h"

using namespace SkillsEditor::Framework;

namespace {

TEST(SkillPinyin, TheSyllableTableRisesStrictlyAndHoldsTheKnownRows) {
    const test::FreshScene fresh;
    ASSERT_EQ(Pinyin::pyValue.size(), 396u);
    // Equal neighbours fail as well as falling ones. Starting at 1 keeps row - 1 from wrapping
    // around in the unsigned index.
    for (size_t row = 1; row < Pinyin::pyValue.size(); ++row) {
        EXPECT_LT(Pinyin::pyValue[row - 1], Pinyin::pyValue[row]) << row;
    }
    std::set<std::string> names(Pinyin::pyName.begin(), Pinyin::pyName.end());
    EXPECT_EQ(names.size(), 396u);
    const std::pair<int, const char*> known[] = {
        {0, "A"},   {1, "Ai"},     {2, "An"},    {3, "Ang"},   {4, "Ao"},    {5, "Ba"},
        {6, "Bai"}, {392, "Zuan"}, {393, "Zui"}, {394, "Zun"}, {395, "Zuo"},
    };
    // Parallel to known by position, not by row number: values[7] is -10262, which is expected in
    // row 392.
    const int values[] = {-20319, -20317, -20304, -20295, -20292, -20283, -20265, -10262, -10260, -10256, -10254};
    for (size_t i = 0; i < std::size(known); ++i) {
        EXPECT_EQ(Pinyin::pyValue[static_cast<size_t>(known[i].first)], values[i]);
        EXPECT_EQ(Pinyin::pyName[static_cast<size_t>(known[i].first)], known[i].second);
    }
}

TEST(SkillPinyin, ReadsAndInitialsFollowTheGb2312Codes) {
    const test::FreshScene fresh;
    struct Case {
        const char* text;
        const char* reading;
        const char* initials;
    };
    // Latin letters and digits are left out of the reading but pass through to the initials, so
    // Fire火1 reads Huo yet gives FireH1.
    const Case cases[] = {
        {"火球术", "HuoQiuShu", "HQS"},
        {"Fire火1", "Huo",
         "Fire"
         "H1"},
        // 佛, 都 and 谁 sit in GB2312 where their other readings put them.
        {"都", "Du", "D"},
        {"谁", "Shui", "S"},
        {"驴略", "LüLüe", "LL"},
        // Level 2: 丐 reads as the last syllable, 0xDBDA keeps its own, neither has an initial.
        {"丐", "Zuo", "?"},
        {"圳", "Zhen", "?"},
        {"，", "", "?"},
        {"😀", "", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pinyin::GetPinYin(c.text, ""), c.reading) << c.text;
        EXPECT_EQ(Pinyin::GetPinYinFirstCode(c.text), c.initials) << c.text;
    }
    EXPECT_EQ(engine::CodePage936::FromUtf8("圳"), "\xDB\xDA");
    EXPECT_EQ(Pinyin::GetPinYin("火球", " "), "Huo Qiu");
    EXPECT_EQ(Pinyin::GetPinYin("火球", "-"), "Huo-Qiu");
}

TEST(SkillPinyin, ASearchMatchesNameIdFullReadingOrInitials) {
    const test::FreshScene fresh;
    DataControl& control = DataControl::instance();
    control.DelAllSkill();
    const std::pair<int, const char*> skills[] = {{1203, "火球术"}, {77, "New Skill"}, {5, "冰霜新星"}};
    for (const auto& [id, name] : skills) {
        const auto skill = control.NewSkill();
        skill->number = id;
        skill->name = name;
    }
    // Keeps the order in which SkillSearch returns the skills, so the expectations check order as
    // well as membership.
    const auto ids = [&](const std::string& text) {
        std::vector<int> found;
        for (const auto& skill : control.SkillSearch(text)) {
            found.push_back(skill->number);
        }
        return found;
    };
    EXPECT_EQ(ids(""), (std::vector<int>{1203, 77, 5}));
    // Part of an id is enough, and names match in any case.
    EXPECT_EQ(ids("12"), (std::vector<int>{1203}));
    EXPECT_EQ(ids("new"), (std::vector<int>{77}));
    EXPECT_EQ(ids("火球"), (std::vector<int>{1203}));
    EXPECT_EQ(ids("huoqiu"), (std::vector<int>{1203}));
    // The initials of 冰霜新星, typed in lower case. XinXing below matches the second half of its full
    // reading.
    EXPECT_EQ(ids("bsxx"), (std::vector<int>{5}));
    EXPECT_EQ(ids("XinXing"), (std::vector<int>{5}));
    EXPECT_EQ(ids("zz"), (std::vector<int>{}));
    // An empty place that a script left is passed over, by the search and by the table update.
    control.m_skillData.insert(control.m_skillData.begin() + 1, nullptr);
    EXPECT_EQ(ids(""), (std::vector<int>{1203, 77, 5}));
    // Nothing is checked afterwards; the call only has to get past the null entry.
    control.UpdateSkillsTable();
    control.DelAllSkill();
}

}  // namespace
