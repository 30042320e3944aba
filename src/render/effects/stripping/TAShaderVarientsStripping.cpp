/*
 * Turns keyword combinations into integers so that they can be compared, merged and listed as
 * codes. EncodeVarient does this for any keyword table, and the uber functions use it with the
 * fixed table of UberKeywordValueDict, where each keyword owns one bit. The single-effect
 * functions work on such uber codes through UberBit, and DecodeUberVarient turns a code back into
 * keywords. Nothing here keeps state apart from that table, which is built once.
 */
#include "render/effects/stripping/TAShaderVarientsStripping.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

#include <algorithm>

using namespace engine;

namespace TAShaderVarientsStripping {
namespace {

// An unknown keyword throws here, while EncodeVarient skips it.
int UberBit(const std::string& keyword) {
    const int* bit = TAShaderVarientsStrippingAsset::UberKeywordValueDict().TryGet(keyword);
    if (!bit) {
        throw Error("The given key '{}' was not present in the dictionary.", keyword);
    }
    return *bit;
}

}  // namespace

VariantKeywordInfo::VariantKeywordInfo(const std::optional<std::vector<std::string>>& keywords) {
    if (keywords) {
        _ShaderKeywordList = *keywords;
    }
}

const KeywordValues& TAShaderVarientsStrippingAsset::UberKeywordValueDict() {
    // Built on the first call and shared from then on. The order of the list fixes the codes:
    // _HEIGHT_FOG is 1, _BLOOM 2, _LIGHTSHAFT 4, up to _DIZZYEFFECT at 2048. Inserting or moving a
    // keyword changes the meaning of codes already stored, so new ones belong at the end.
    static const KeywordValues s_table = [] {
        KeywordValues table;
        int bit = 1;
        for (const char* keyword :
             {"_HEIGHT_FOG", "_BLOOM", "_LIGHTSHAFT", "_DOF", "_RADIALBLUR", "_WATEREFFECT", "_COLORGRADING",
              "_VIGNETTE", "_BLACKSCREEN", "_STROKE", "_GLITCHEFFECT", "_DIZZYEFFECT"}) {
            table.insert_or_assign(keyword, bit);
            bit <<= 1;
        }
        return table;
    }();
    return s_table;
}

// Order doesn't matter, as the values are added. With the uber table, _BLOOM and _DOF give 2 + 8 =
// 10. Each keyword should be listed once: _BLOOM twice gives 4, which is the code of _LIGHTSHAFT
// alone. An empty list gives 0.
int TAShaderStrippingUtils::EncodeVarient(std::span<const std::string> keywords, const KeywordValues& table) {
    int code = 0;
    for (const std::string& keyword : keywords) {
        if (const int* value = table.TryGet(keyword)) {
            code += *value;
        }
    }
    return code;
}

std::vector<int> TAShaderStrippingUtils::EncodeAllVarients(const std::vector<VariantKeywordInfo>& variants,
                                                           const KeywordValues& table) {
    std::vector<int> codes;
    for (const VariantKeywordInfo& variant : variants) {
        const int code = EncodeVarient(variant._ShaderKeywordList, table);
        // Variants that differ only in keywords missing from the table share a code, so they leave
        // one entry between them.
        if (std::ranges::find(codes, code) == codes.end()) {
            codes.push_back(code);
        }
    }
    return codes;
}

// Compares codes and not the lists themselves, so the same keywords in another order match.
// Keywords that are all missing from the table encode as 0 and match a variant that encodes as 0
// too.
bool TAShaderStrippingUtils::EncodedVarientMatchCheck(std::span<const std::string> keywords,
                                                      const std::vector<VariantKeywordInfo>& variants,
                                                      const KeywordValues& table) {
    const int code = EncodeVarient(keywords, table);
    for (const VariantKeywordInfo& variant : variants) {
        if (EncodeVarient(variant._ShaderKeywordList, table) != code) {
            continue;
        }
        // The text names the keywords that were asked about, not those of the variant they
        // matched.
        std::string text = "A repeated variant will not be added:";
        for (const std::string& keyword : keywords) {
            text += " " + keyword;
        }
        Log::Info(text);
        return true;
    }
    return false;
}

int TAShaderStrippingUtils::EncodeUberVarient(const std::vector<std::string>& keywords) {
    return EncodeVarient(keywords, TAShaderVarientsStrippingAsset::UberKeywordValueDict());
}

bool TAShaderStrippingUtils::EncodedUberVarientMatchCheck(const std::vector<std::string>& keywords,
                                                          const std::vector<VariantKeywordInfo>& variants) {
    return EncodedVarientMatchCheck(keywords, variants, TAShaderVarientsStrippingAsset::UberKeywordValueDict());
}

bool TAShaderStrippingUtils::CheckPPEffectEnable(int code, const std::string& keyword) {
    return (code & UberBit(keyword)) != 0;
}

// Setting a bit that is already set changes nothing: 6 with _BLOOM stays 6, where adding its value
// would give 8.
int TAShaderStrippingUtils::EnableEffect(int code, const std::string& keyword) {
    return code | UberBit(keyword);
}

// Clears one bit and keeps the rest: 6 without _BLOOM is 4.
int TAShaderStrippingUtils::DisableEffect(int code, const std::string& keyword) {
    return code & ~UberBit(keyword);
}

// The code 5 gives _HEIGHT_FOG and _LIGHTSHAFT. Bits outside the table are dropped, so only codes
// from 0 to 4095 come back unchanged when encoded again.
std::vector<std::string> TAShaderStrippingUtils::DecodeUberVarient(int code) {
    std::vector<std::string> keywords;
    for (const auto& [keyword, bit] : TAShaderVarientsStrippingAsset::UberKeywordValueDict()) {
        if ((code & bit) != 0) {
            keywords.push_back(keyword);
        }
    }
    return keywords;
}

void VariantKeywordInfo::Describe(ClassBuilder<VariantKeywordInfo>& type) {
    type.Field("_ShaderKeywordList", &VariantKeywordInfo::_ShaderKeywordList, Saved | Scripted);
}

void ShaderBuildInfo::Describe(ClassBuilder<ShaderBuildInfo>& type) {
    type.Field("_KeepForBuild", &ShaderBuildInfo::_KeepForBuild, Saved)
        .Field("_VariantKeywordInfoList", &ShaderBuildInfo::_VariantKeywordInfoList, Saved)
        .Field("_KeywordValueDict", &ShaderBuildInfo::_KeywordValueDict, Saved);
}

void StrippingShaderInfo::Describe(ClassBuilder<StrippingShaderInfo>& type) {
    type.Field("_ShaderName", &StrippingShaderInfo::_ShaderName, Saved)
        .Field("_ShaderBuildInfo", &StrippingShaderInfo::_ShaderBuildInfo, Saved);
}

// The uber table is open to scripts but not saved with the asset, because it is built in code.
void TAShaderVarientsStrippingAsset::Describe(ClassBuilder<TAShaderVarientsStrippingAsset>& type) {
    type.Field("_StrippingShaderInfos", &TAShaderVarientsStrippingAsset::_StrippingShaderInfos, Saved)
        .Field("_StrippingShaderNames", &TAShaderVarientsStrippingAsset::_StrippingShaderNames, Saved)
        .Property("UberKeywordValueDict", &TAShaderVarientsStrippingAsset::UberKeywordValueDict, Scripted);
}

void TAShaderStrippingUtils::Describe(ClassBuilder<TAShaderStrippingUtils>& type) {
    using U = TAShaderStrippingUtils;
    using Keywords = const std::vector<std::string>&;
    using Variants = const std::vector<VariantKeywordInfo>&;
    // Scripts pass vectors, so the two functions that take a span are wrapped in lambdas with
    // vector parameters. The plus sign turns each lambda into a plain function pointer.
    type.Method(
            "EncodeVarient",
            +[](Keywords keywords, const KeywordValues& table) { return EncodeVarient(keywords, table); }, Scripted)
        .Method("EncodeAllVarients", &U::EncodeAllVarients, Scripted)
        .Method(
            "EncodedVarientMatchCheck",
            +[](Keywords keywords, Variants variants, const KeywordValues& table) {
                return EncodedVarientMatchCheck(keywords, variants, table);
            },
            Scripted)
        .Method("EncodeUberVarient", &U::EncodeUberVarient, Scripted)
        .Method("EncodedUberVarientMatchCheck", &U::EncodedUberVarientMatchCheck, Scripted)
        .Method("CheckPPEffectEnable", &U::CheckPPEffectEnable, Scripted)
        .Method("EnableEffect", &U::EnableEffect, Scripted)
        .Method("DisableEffect", &U::DisableEffect, Scripted)
        .Method("DecodeUberVarient", &U::DecodeUberVarient, Scripted);
}

}  // namespace TAShaderVarientsStripping
