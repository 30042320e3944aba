#include <gtest/gtest.h>

#include "engine/text/CodePage936.h"

using engine::CodePage936;

TEST(CodePage936, ConvertsChineseBothWaysAndKeepsAscii) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    // Codes from the GB2312 table: 啊 is the first level-1 character, 座 the last, 丂 lies in the GBK extension.
    const Case cases[] = {
        {"啊", "\xB0\xA1"},
        {"座", "\xD7\xF9"},
        {"a啊1",
         "a\xB0\xA1"
         "1"},
        {"丂", "\x81\x40"},
        {"，", "\xA3\xAC"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePage936::FromUtf8(c.text), c.bytes) << c.text;
        EXPECT_EQ(CodePage936::ToUtf8(c.bytes), c.text) << c.text;
    }
}

TEST(CodePage936, CharactersThePageLacksBecomeQuestionMarks) {
    EXPECT_EQ(CodePage936::FromUtf8("a😀b"), "a?b");
    EXPECT_EQ(CodePage936::FromUtf8("한"), "?");
    EXPECT_EQ(CodePage936::FromUtf8("x\xFFy"), "x?y");
}
