/*
 * Tests the value types that scripts compute with: vectors, rotations and colours, 64-bit
 * integers, and the struct module's binary packing. The first two groups evaluate tables of
 * expressions and compare each result with its expected value, while struct is checked by asserts
 * inside a snippet.
 */
#include <gmock/gmock.h>

#include "tests/engine/math/support/Near.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using testing::HasSubstr;

class ValueScriptsTest : public test::LuaFixture {
protected:
    // Sets short global names for the fixture's state, which the expressions in the tests rely on.
    ValueScriptsTest() { Run("V, Q, C, I = Engine.Vector3, Engine.Quaternion, Engine.Color, Engine.Int64.New"); }
};

TEST_F(ValueScriptsTest, VectorsAndRotationsFollowTheGeometry) {
    // The first row is (2, 4, 6) - (0.5, 0.5, 0.5) - (0, 1, 0). Lerp clamps its 3 to 1, and a
    // vector of length 1e-7 normalises to zero. Slerp takes the short way to 280 degrees, which is
    // -80, and a quarter of that is -20, or 340. At a pitch of 90 yaw and roll merge: 50 - 20 =
    // 30.
    const std::pair<const char*, Vector3> kCases[] = {
        {"2 * V.New(1, 2, 3) - V.one / 2 + -V.up", {1.5f, 2.5f, 5.5f}},
        {"V.Cross(V.right, V.up)", {0, 0, 1}},
        {"V(0, 3, 4).normalized", {0, 0.6f, 0.8f}},
        {"V(1e-7, 0, 0).normalized", {0, 0, 0}},
        {"V.Lerp(V.zero, V.one, 3)", {1, 1, 1}},
        {"V.MoveTowards(V.zero, V(0, 0, 10), 4)", {0, 0, 4}},
        {"Q.Euler(0, 90, 0) * V.forward", {1, 0, 0}},
        {"Q.Euler(90, 90, 90) * V.right", {1, 0, 0}},
        {"Q.Euler(-10, 200, 30).eulerAngles", {350, 200, 30}},
        {"Q.Euler(90, 50, 20).eulerAngles", {90, 30, 0}},
        {"Q.LookRotation(V.back) * V.up", {0, 1, 0}},
        {"Q.LookRotation(V(1, -1, 0)).eulerAngles", {45, 90, 0}},
        {"Q.FromToRotation(V.up, V.down) * V.up", {0, -1, 0}},
        {"Q.Slerp(Q.identity, Q.Euler(0, 280, 0), 0.25).eulerAngles", {0, 340, 0}},
        {"setmetatable({}, {__index = {x = 1, y = 2, z = 3}})", {1, 2, 3}},
    };
    for (const auto& [expression, expected] : kCases) {
        EXPECT_THAT(Eval<Vector3>(expression), IsNear(expected, 1e-3f)) << expression;
    }
    EXPECT_THAT(Eval<Quaternion>("Q.Euler(10, 20, 30)"), IsNear(Quaternion::Euler(10, 20, 30)));
    EXPECT_THAT(Eval<Color>("C.Lerp(C.clear, {r = 1, g = 0, b = 1, a = 1}, 0.5) * C.red"),
                IsNear(Color(0.5f, 0, 0, 0.5f)));
    // Writing to V.zero must not change what the next V.zero gives, and == allows a small
    // difference such as 1e-6.
    Run("V.zero.x = 1; assert(V.zero == V(0, 1e-6, 0) and Engine.Vector2(3, 4).magnitude == 5)");
}

TEST_F(ValueScriptsTest, LongIntegersAreExact) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Adding 1 to the
    // largest unsigned value wraps to 0. The remainder takes the dividend's sign, so -7 % 2 is -1,
    // where plain Lua numbers give 1.
    const std::pair<const char*, const char*> kCases[] = {
        {"I('9007199254740993') + 2", "9007199254740995"},
        {"3 - I(5)", "-2"},
        {"I('18446744073709551615') / 10", "1844674407370955161"},
        {"I('18446744073709551615') + 1", "0"},
        {"I('-9223372036854775808') / -1", "9223372036854775808"},
        {"I(-7) % 2", "-1"},
        {"'id ' .. I(12)", "id 12"},
        {"I(-1) < I('18446744073709551615')", "true"},
        {"rawequal(I(6), I(2) * 3)", "true"},
    };
    for (const auto& [expression, expected] : kCases) {
        EXPECT_EQ(Eval<std::string>(fmt::format("tostring({})", expression)), expected) << expression;
    }
    EXPECT_THAT(ErrorOf("return I(1) / 0"), HasSubstr("divided by zero"));
    EXPECT_THAT(ErrorOf("return I('12x')"), HasSubstr("no 64-bit integer"));
}

TEST_F(ValueScriptsTest, StructPacksAndUnpacks) {
    // "<" and ">" switch the byte order midway through a format. With "!4" the int starts at 4 and
    // the double at 12, so the size is 20. Unpacking starts at position 2 and reads 2 + 1 + 3 + 8
    // + 8 = 22 bytes, so the next position is 24.
    Run(R"(
        assert(struct == require("struct"))
        assert(struct.pack(">hI3<Hx", -2, 0x010203, 0x0405) == "\255\254\1\2\3\5\4\0")
        assert(struct.pack(">f", 1) == "\63\128\0\0" and struct.pack("sc2", "a", "xyz") == "a\0xy")
        assert(struct.size("!4 b i b d") == 20)

        local short, text, long, real, after = struct.unpack(">h Bc0 l <d", "?" .. struct.pack(
            ">h Bc0 l <d", -300, 3, "a\0b", I("-9007199254740993"), 0.1), 2)
        assert(short == -300 and text == "a\0b" and long == I("-9007199254740993") and real == 0.1 and after == 24))");

    // In the 'Bc0' case the length byte promises 9 characters and one follows; in the last case
    // the start lies past the end.
    for (const char* call :
         {"unpack('i', 'abc')", "unpack('s', 'abc')", "unpack('Bc0', '\\9a')", "unpack('b', 'a', 5)"}) {
        EXPECT_THAT(ErrorOf(fmt::format("struct.{}", call)), HasSubstr("too short")) << call;
    }
    for (const char* call : {"pack('q', 1)", "pack('i9', 1)", "pack('!3i', 1)", "pack('i')", "unpack('c0', 'a')"}) {
        EXPECT_NE(ErrorOf(fmt::format("struct.{}", call)), "") << call;
    }
}

}  // namespace
