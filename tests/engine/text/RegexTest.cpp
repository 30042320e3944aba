/*
 * Tests matching and replacing on UTF-8 text, including a stray byte.
 */
#include "engine/text/Regex.h"

#include <gmock/gmock.h>

#include "engine/base/Error.h"

using namespace engine;

TEST(Regex, FindsGroupsAndReplacesWholeCharacters) {
    const auto match = Regex(R"((\w)(x)?(\d+))").Find("-- 级42");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->start, 3u);
    EXPECT_THAT(match->groups, testing::ElementsAre("级42", "级", "", "42"));

    EXPECT_EQ(Regex("<.*?>").Replace("<b>粗\xFF</b>", ""), "粗\xFF");
    // The pattern matches emptily before, between and after the two characters, never within their
    // bytes.
    EXPECT_EQ(Regex("x*").Replace("一二", "-"), "-一-二-");
    EXPECT_THROW(Regex("("), Error);
}
