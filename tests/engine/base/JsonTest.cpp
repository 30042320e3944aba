#include "engine/base/Json.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/base/Error.h"
#include "tests/support/Folders.h"

namespace engine {
namespace {

using namespace testing;

TEST(Json, KeepsMemberOrderAndNumberKinds) {
    const std::string text = R"({"z":[10,10.0,-1e+30,9007199254740993],"a":{"n":null,"t":true},"s":"\"\\\n\u0001中"})";
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_TRUE(json["z"][0].IsInteger());
    EXPECT_TRUE(json["z"][1].IsDouble());
    EXPECT_EQ(json["s"].AsString(), "\"\\\n\1中");
    EXPECT_TRUE(json["absent"]["deeper"].IsNull());
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF{\"a\":1,\"a\":2}").Dump(), R"({"a":2})");
}

TEST(Json, AlwaysWritesValidText) {
    Json json;
    json.Set("list", {}).Add(0.1f);
    json.Set("odd", Json::Array{NAN, "\xFF"});
    json.Set("empty", Json::Object());
    EXPECT_EQ(json.Dump(1), "{\n \"list\": [\n  0.1\n ],\n \"odd\": [\n  null,\n  \"\uFFFD\"\n ],\n \"empty\": {}\n}");
}

TEST(Json, CanBeAssignedItsOwnMember) {
    Json json = Json::Parse(R"({"inner":["a text too long to be stored in place"]})");
    json = json["inner"];
    EXPECT_EQ(json[0].AsString(), "a text too long to be stored in place");
}

TEST(Json, AWrongKindNamesTheMember) {
    const Json json = Json::Parse(R"({"count":"3","big":4294967296,"none":null})");
    EXPECT_THAT([&] { json.GetInt("count"); }, ThrowsMessage<Error>(AllOf(HasSubstr("count"), HasSubstr("\"3\""))));
    EXPECT_THROW(json.GetInt("big"), Error);
    EXPECT_THROW(json.At("absent"), Error);
    EXPECT_EQ(json.GetDouble("big"), 4294967296.0);
    EXPECT_EQ(json.GetInt("none", 7), 7);
}

TEST(Json, RefusesBadTextAndSaysWhere) {
    for (const std::string& text :
         std::vector<std::string>{"", "{", "[1,]", "1 2", "1e999", std::string(100'000, '[')}) {
        EXPECT_THROW(Json::Parse(text), Error) << text.substr(0, 9);
    }
    const test::TempFolder folder;
    const std::string path = folder.Write("bad.json", "{\n\"key\": \"secret");
    EXPECT_THAT([&] { Json::ParseFile(path); },
                ThrowsMessage<Error>(AllOf(HasSubstr("bad.json"), HasSubstr("line 2"), Not(HasSubstr("secret")))));
}

}  // namespace
}  // namespace engine
