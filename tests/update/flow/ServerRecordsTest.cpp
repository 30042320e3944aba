/*
 * Checks how version texts, package folder names and the server's JSON answer are read, with the
 * stress on what malformed input turns into: zero, an empty string or no data at all. The tests
 * feed in literals and compare the parsed results.
 */
#include <gmock/gmock.h>

#include "tests/engine/scene/support/FreshScene.h"
#include "update/flow/ServerUpdateData.h"
#include "update/flow/VersionUtil.h"

using namespace BraskClient;
using testing::ElementsAre;

namespace {

TEST(VersionUtil, ComparesByNumberAndReadsOtherTextsAsZero) {
    const test::FreshScene fresh;
    // The last row guards against overflow: cut to 32 bits, 99999999999 would become 1215752191
    // and rank below 4294967294, not above it.
    const struct {
        const char *first, *second;
        int order;
    } rows[] = {{"1.0.10.0", "1.0.9.0", 1}, {"1.9.9.9", "2.0.0.0", -1},  {"1.0.0", "0.0.0.0", 0},
                {"1.0.0.0.1", "", 0},       {"1.0.0.+1", "v1.0.0.0", 0}, {"1.0.0.99999999999", "1.0.0.4294967294", 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(VersionUtil::Compare(row.first, row.second), row.order) << row.first;
    }
    EXPECT_TRUE(VersionUtil::IsValid("v1.2.3.4"));
    EXPECT_FALSE(VersionUtil::IsValid("1.2.3.4b"));
}

TEST(VersionUtil, ReadsFolderNames) {
    const test::FreshScene fresh;
    // The name holds the source version, then the target, so the two calls read different halves.
    // A full package has no source, and a source of three parts spoils even the well-formed
    // target.
    EXPECT_EQ(VersionUtil::DecodePackageVersion("1_0_0_0-1_0_2_0-Update"), "1.0.2.0");
    EXPECT_EQ(VersionUtil::DecodePatchSrcVersion("1_0_0_0-1_0_2_0-Update"), "1.0.0.0");
    EXPECT_EQ(VersionUtil::DecodePackageVersion("NewPackage-2_0_0_0"), "2.0.0.0");
    EXPECT_EQ(VersionUtil::DecodePatchSrcVersion("NewPackage-2_0_0_0"), "");
    EXPECT_EQ(VersionUtil::DecodePackageVersion("1_0_0-1_0_2_0-Update"), "");
}

TEST(ServerUpdateData, TakesValuesWithOrWithoutQuotes) {
    const test::FreshScene fresh;
    const auto data = ServerUpdateData::Create(R"({"MaxLuaCount": 5, "DWPNumber": "many",
        "PackageDic": {"1.0.0.0": 1, "1.0.1.0": "0"},
        "StandAloneVersion": {"serverid": "1;2"}, "StandAloneChanel": {"77": "8;9"}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->MaxLuaCount, "5");
    EXPECT_EQ(data->DWPNumber, 0);
    EXPECT_TRUE(data->IsUpdatePatchZip("1.0.0.0"));
    EXPECT_FALSE(data->IsUpdatePatchZip("1.0.1.0"));
    // The channel's own ids come first and true appends the general ones. Channel 78 has no entry,
    // so it gets the general ids even with false.
    EXPECT_THAT(data->GetStandAloneServerIds("77", true), ElementsAre("8", "9", "1", "2"));
    EXPECT_THAT(data->GetStandAloneServerIds("77", false), ElementsAre("8", "9"));
    EXPECT_THAT(data->GetStandAloneServerIds("78", false), ElementsAre("1", "2"));

    for (const char* text : {"", "[]", R"({"PackageDic": {"1.0.0.0": "yes"}})", R"({"CurVersion": "1.0"})",
                             R"({"CurVersion": "v1.0.0.0"})", R"({"CurVersion": "11111111111111111111111.0.0.0"})"}) {
        EXPECT_FALSE(ServerUpdateData::Create(text)) << text;
    }
}

}  // namespace
