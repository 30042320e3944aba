/*
 * Checks that JSON text survives being parsed and written back, that lookups and conversions fail
 * or fall back as they should, and that bad text is refused. Parsing has two ways through, chosen
 * by whether the text starts with a byte order mark, and one test runs the same texts through both
 * and compares the results. Lookups come in a forgiving form that yields null or a fallback and a
 * strict one that throws.
 */
#include "engine/base/Json.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/base/Error.h"
#include "tests/support/Folders.h"

namespace engine {
namespace {

using namespace testing;

TEST(Json, KeepsMemberOrderAndNumberKinds) {
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so it comes back unchanged only if
    // integers are kept as integers. Likewise 10 and 10.0 must stay apart.
    const std::string text = R"({"z":[10,10.0,-1e+30,9007199254740993],"a":{"n":null,"t":true},"s":"\"\\\n\u0001中"})";
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_TRUE(json["z"][0].IsInteger());
    EXPECT_TRUE(json["z"][1].IsDouble());
    EXPECT_EQ(json["s"].AsString(), "\"\\\n\1中");
    // Looking up an absent member gives null, and so does looking inside that null, so lookups can
    // be chained without checks. At throws instead.
    EXPECT_TRUE(json["absent"]["deeper"].IsNull());
    // Of two members with the same name the last value wins, and only one member remains.
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF{\"a\":1,\"a\":2}").Dump(), R"({"a":2})");
}

TEST(Json, AlwaysWritesValidText) {
    Json json;
    // Set returns the stored member, so Add works on it in place and makes it an array. The float
    // is written with its own shortest digits, 0.1, not with those of the double nearest to it.
    json.Set("list", {}).Add(0.1f);
    // JSON has no way to write NaN, so it becomes null, and a byte that isn't valid UTF-8 becomes
    // a replacement character.
    json.Set("odd", Json::Array{NAN, "\xFF"});
    json.Set("empty", Json::Object());
    EXPECT_EQ(json.Dump(1), "{\n \"list\": [\n  0.1\n ],\n \"odd\": [\n  null,\n  \"\uFFFD\"\n ],\n \"empty\": {}\n}");
}

TEST(Json, CanBeAssignedItsOwnMember) {
    Json json = Json::Parse(R"({"inner":["a text too long to be stored in place"]})");
    // The source lives inside the target, so an assignment that let go of the old value first
    // would copy from freed memory.
    json = json["inner"];
    EXPECT_EQ(json[0].AsString(), "a text too long to be stored in place");
}

TEST(Json, AWrongKindNamesTheMember) {
    const Json json = Json::Parse(R"({"count":"3","big":4294967296,"none":null})");
    EXPECT_THAT([&] { json.GetInt("count"); }, ThrowsMessage<Error>(AllOf(HasSubstr("count"), HasSubstr("\"3\""))));
    // 4294967296 is 2^32, one more than 32 bits can hold, and must be refused rather than cut to
    // 0.
    EXPECT_THROW(json.GetInt("big"), Error);
    EXPECT_THROW(json.At("absent"), Error);
    EXPECT_EQ(json.GetDouble("big"), 4294967296.0);
    // A member that is null counts as absent and gives the fallback.
    EXPECT_EQ(json.GetInt("none", 7), 7);
}

// Text behind a byte order mark is read by the library itself, which gives the values to compare with.
TEST(Json, ReadsAsTheLibraryDoes) {
    std::string members = "{";
    for (int i = 0; i < 20; ++i) {
        // Names repeat after 13 members: "k0" is first 0 and then 13, up to "k6" with 6 and then
        // 19. The 20 members leave 13 names, enough to test how repeats are found in a larger
        // object.
        members += fmt::format(R"({}"k{}": {})", i == 0 ? "" : ", ", i % 13, i);
    }
    members += "}";
    // A depth of 100 must be read, while the 100,000 open brackets among the bad texts must be
    // refused without exhausting the stack.
    const std::string deep = std::string(100, '[') + "1" + std::string(100, ']');
    // Where rounding, the smallest and largest doubles and zero's sign lie.
    const std::string bounds =
        "[-0.0, 2.4703282292062328e-324, 2.4703282292062327e-324, 2.2250738585072011e-308, "
        "0.1000000000000000055511151231257827021181583404541015625, 1E-7, 0e0, -0E-0, " +
        std::string("1797693134862315807937289714053034150799") + std::string(269, '0') + ".5]";
    // In a raw string the escapes reach the parser as written, so names are matched only after
    // decoding, and one name holds a zero character.
    const std::string keys = R"({"\u00e9\n": 1, "": 2, "\u00e9\n": 3, "a\u0000b": {"": []}})";
    for (const std::string& text : std::vector<std::string>{
             R"({"KVS":[{"K":"AllResources.ab","V":"ba8b9032"},{"K":"b","V":""}]})",
             " [1, -0, 0, 0.5, -2.5e-3, 1E+2, 2e0, 9223372036854775807, 9223372036854775808,\n"
             "  18446744073709551615, -9223372036854775808, 5e-324, 1.7976931348623157e308] ",
             R"(["-9223372036854775809", -9223372036854775809, 18446744073709551616, 1e-400, 123456789012345678901])",
             R"({"escapes": "\" \\ \/ \b \f \n \r \t \u00e9 \u4E2D \ud83d\ude00 \u0000 end"})",
             "{\"raw\": \"\xC3\xA9 \xE4\xB8\xAD \xED\x9F\xBF \xEF\xBF\xBF \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \x7F\"}",
             R"({"dup": 1, "dup": [true, false, null, {}, []], "other": {"a": {"b": "c"}}})",
             "\t\r\n{ \"spaced\" :\n[ 1 , 2 ]\t}\n", R"("only a string")", "42", "-7", "true", "null", members, deep,
             bounds, keys}) {
        const Json quick = Json::Parse(text);
        const Json library = Json::Parse("\xEF\xBB\xBF" + text);
        EXPECT_EQ(quick.Dump(), library.Dump()) << text;
        EXPECT_EQ(quick, library) << text;
    }
    // The two escapes are a surrogate pair for the single character U+1F600, which takes four
    // bytes in UTF-8.
    EXPECT_EQ(Json::Parse(R"({"s": "\ud83d\ude00"})").GetString("s"), "\xF0\x9F\x98\x80");
    // One more than the largest signed 64-bit integer is read as a double instead of being
    // refused.
    EXPECT_EQ(Json::Parse("[9223372036854775808]").AsArray().front().GetKind(), Json::Kind::Double);
}

TEST(Json, RefusesBadTextAndSaysWhere) {
    for (const std::string& text : std::vector<std::string>{"",
                                                            "{",
                                                            "[1,]",
                                                            "1 2",
                                                            "1e999",
                                                            std::string(100'000, '['),
                                                            "01",
                                                            "-",
                                                            "1.",
                                                            "1e",
                                                            "[1 2]",
                                                            R"({"a" 1})",
                                                            R"({"a":1,})",
                                                            R"(["\ud800"])",
                                                            R"(["\udc00"])",
                                                            R"(["\ud800\u0041"])",
                                                            R"(["\x"])",
                                                            R"(["\u12G4"])",
                                                            "[\"\xC0\xAF\"]",
                                                            "[\"\xED\xA0\x80\"]",
                                                            "[\"\xF4\x90\x80\x80\"]",
                                                            "[\"\xE4\xB8\"]",
                                                            "[\"tab\there\"]",
                                                            "[\"open",
                                                            "tru",
                                                            "[nul]"}) {
        EXPECT_THROW(Json::Parse(text), Error) << text.substr(0, 9);
    }
    const test::TempFolder folder;
    // The text ends inside a string on its second line. The error must give the file and the line
    // without quoting any of the content.
    const std::string path = folder.Write("bad.json", "{\n\"key\": \"secret");
    EXPECT_THAT([&] { Json::ParseFile(path); },
                ThrowsMessage<Error>(AllOf(HasSubstr("bad.json"), HasSubstr("line 2"), Not(HasSubstr("secret")))));
}

}  // namespace
}  // namespace engine
