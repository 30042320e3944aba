/*
 * Checks how lists of shader keywords become integer codes, one bit for each known keyword, and
 * how those codes are decoded, compared and edited. Two variants count as the same when their
 * codes are equal, so keyword order does not matter. The last test repeats the calls from Lua,
 * where a variant is a plain table instead of a C++ object.
 */
#include "render/effects/stripping/TAShaderVarientsStripping.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

#include <gtest/gtest.h>

namespace {

using namespace TAShaderVarientsStripping;
using Strings = std::vector<std::string>;
using Utils = TAShaderStrippingUtils;

TEST(StrippingTest, UberKeywordsEncodeAsTheSumOfTheirBits) {
    const test::FreshScene fresh;
    // The values are _HEIGHT_FOG 1, _BLOOM 2, _DOF 8, _STROKE 512 and _DIZZYEFFECT 2048. The code
    // is their sum, for example 2 + 8 = 10 and 2048 + 1 = 2049.
    const struct {
        Strings keywords;
        int code;
    } kCases[] = {
        {{}, 0},
        {{"_BLOOM", "_DOF"}, 10},
        {{"_DIZZYEFFECT", "_HEIGHT_FOG"}, 2049},
        // Not in the table: adds nothing.
        {{"_HDR", "_STROKE"}, 512},
        // A repeated keyword counts twice, so this is the code of the bloom alone.
        {{"_HEIGHT_FOG", "_HEIGHT_FOG"}, 2},
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(Utils::EncodeUberVarient(row.keywords), row.code);
    }
    // Decoding lists the keywords from the lowest bit up, and 4095 is 2^12 - 1, which has the
    // twelve lowest bits set.
    EXPECT_EQ(Utils::DecodeUberVarient(10), (Strings{"_BLOOM", "_DOF"}));
    EXPECT_EQ(Utils::DecodeUberVarient(4095).size(), 12u);
}

TEST(StrippingTest, VariantsEncodeOnceAndAMatchIsFound) {
    const test::FreshScene fresh;
    // The first two variants differ only in order and share code 10, so the result lists it once.
    // A variant built from nullopt has an empty keyword list and encodes as 0.
    const std::vector<VariantKeywordInfo> variants = {
        VariantKeywordInfo(Strings{"_DOF", "_BLOOM"}), VariantKeywordInfo(Strings{"_BLOOM", "_DOF"}),
        VariantKeywordInfo(Strings{"_VIGNETTE"}), VariantKeywordInfo(std::nullopt)};
    EXPECT_TRUE(variants[3]._ShaderKeywordList.empty());
    EXPECT_EQ(Utils::EncodeAllVarients(variants, TAShaderVarientsStrippingAsset::UberKeywordValueDict()),
              (std::vector<int>{10, 128, 0}));
    EXPECT_TRUE(Utils::EncodedUberVarientMatchCheck({"_BLOOM", "_DOF"}, variants));
    // Two fogs and a depth of field give 1 + 1 + 8 = 10, which matches the bloom variant by number
    // although the keywords differ.
    EXPECT_TRUE(Utils::EncodedUberVarientMatchCheck({"_HEIGHT_FOG", "_HEIGHT_FOG", "_DOF"}, variants));
    EXPECT_FALSE(Utils::EncodedUberVarientMatchCheck({"_STROKE"}, variants));
}

TEST(StrippingTest, EffectBitsAreSetClearedAndCheckedByKeyword) {
    const test::FreshScene fresh;
    int code = Utils::EnableEffect(0, "_STROKE");
    code = Utils::EnableEffect(code, "_BLOOM");
    // 512 for the stroke plus 2 for the bloom.
    EXPECT_EQ(code, 514);
    EXPECT_TRUE(Utils::CheckPPEffectEnable(code, "_BLOOM"));
    code = Utils::DisableEffect(code, "_BLOOM");
    EXPECT_FALSE(Utils::CheckPPEffectEnable(code, "_BLOOM"));
    EXPECT_EQ(code, 512);
    // Setting a bit needs a known keyword; encoding a list skips an unknown one instead.
    EXPECT_THROW(Utils::EnableEffect(0, "_HDR"), std::exception);
}

TEST(StrippingTest, ScriptsReachTheEncodingThroughTheClassTable) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    // The encoder reads the keywords from a field named _ShaderKeywordList, so the script tables
    // must spell it that way.
    lua.Run(R"(
        Utils = TAShaderVarientsStripping.TAShaderStrippingUtils
        Uber = TAShaderVarientsStripping.TAShaderVarientsStrippingAsset.UberKeywordValueDict
        variants = {{_ShaderKeywordList = {"_DOF", "_BLOOM"}}, {_ShaderKeywordList = {"_VIGNETTE"}}}
    )");
    EXPECT_EQ(lua.Eval<int>("Utils.EncodeUberVarient({'_BLOOM', '_DOF'})"), 10);
    EXPECT_EQ(lua.Eval<std::string>("table.concat(Utils.DecodeUberVarient(10), ' ')"), "_BLOOM _DOF");
    EXPECT_EQ(lua.Eval<int>("Uber._STROKE"), 512);
    EXPECT_EQ(lua.Eval<int>("Utils.EncodeVarient({'_DOF', '_NONE'}, Uber)"), 8);
    EXPECT_TRUE(lua.Eval<bool>("Utils.EncodedUberVarientMatchCheck({'_BLOOM', '_DOF'}, variants)"));
    // The whole code must be equal: bloom alone is 2, and the variants are 10 and 128, so
    // containing the keyword is not enough.
    EXPECT_FALSE(lua.Eval<bool>("Utils.EncodedVarientMatchCheck({'_BLOOM'}, variants, Uber)"));
    EXPECT_EQ(lua.Eval<int>("#Utils.EncodeAllVarients(variants, Uber)"), 2);
    EXPECT_EQ(lua.Eval<int>("Utils.DisableEffect(Utils.EnableEffect(0, '_DOF'), '_DOF')"), 0);
}

}  // namespace
