#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/content/DataAsset.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

/// What the build tool that picks a build's shader variants reads and writes: shaders with the keyword combinations
/// to keep, and each combination of the post stack's uber keywords encoded as a bit set. The client loads the asset
/// type, and uses none of it.
namespace TAShaderVarientsStripping {

using KeywordValues = engine::OrderedMap<std::string, int>;

/// One combination of keywords.
struct VariantKeywordInfo {
    BRASK_RECORD(VariantKeywordInfo)

    VariantKeywordInfo() = default;
    /// Copied; a missing array gives no list.
    explicit VariantKeywordInfo(const std::optional<std::vector<std::string>>& keywords);

    std::vector<std::string> _ShaderKeywordList;
};

struct ShaderBuildInfo {
    BRASK_RECORD(ShaderBuildInfo)

    bool _KeepForBuild = false;
    std::vector<VariantKeywordInfo> _VariantKeywordInfoList;
    KeywordValues _KeywordValueDict;
};

struct StrippingShaderInfo {
    BRASK_RECORD(StrippingShaderInfo)

    std::string _ShaderName;
    ShaderBuildInfo _ShaderBuildInfo;
};

class TAShaderVarientsStrippingAsset : public engine::DataAsset {
    BRASK_CLASS(TAShaderVarientsStrippingAsset, engine::DataAsset)

public:
    static constexpr const char* kEditorFolder = "Assets/Scripts/TAModule/ScriptableShaderVarientsStripping/Editor";
    static constexpr const char* kAssetPath =
        "Assets/Scripts/TAModule/ScriptableShaderVarientsStripping/Editor/TAStrppingShaderAsset.asset";
    static constexpr const char* kUberShaderPath = "Shaders/post/Uber.shader";

    /// The uber keywords, each with its bit, in the order of the table.
    static const KeywordValues& UberKeywordValueDict();

    std::vector<StrippingShaderInfo> _StrippingShaderInfos;
    std::vector<std::string> _StrippingShaderNames;
};

/// Encodes keyword combinations as the sums of their keywords' values.
class TAShaderStrippingUtils {
    BRASK_CLASS(TAShaderStrippingUtils)

public:
    /// Keywords missing from the table add nothing; a repeated one counts twice.
    static int EncodeVarient(std::span<const std::string> keywords, const KeywordValues& table);
    /// Each code once, in the order first seen.
    static std::vector<int> EncodeAllVarients(const std::vector<VariantKeywordInfo>& variants,
                                              const KeywordValues& table);
    /// True when the keywords encode as one of the variants does; that is logged.
    static bool EncodedVarientMatchCheck(std::span<const std::string> keywords,
                                         const std::vector<VariantKeywordInfo>& variants, const KeywordValues& table);
    static int EncodeUberVarient(const std::vector<std::string>& keywords);
    static bool EncodedUberVarientMatchCheck(const std::vector<std::string>& keywords,
                                             const std::vector<VariantKeywordInfo>& variants);
    /// These throw for a keyword outside the uber table.
    static bool CheckPPEffectEnable(int code, const std::string& keyword);
    static int EnableEffect(int code, const std::string& keyword);
    static int DisableEffect(int code, const std::string& keyword);
    /// The uber keywords whose bits are set, in table order.
    static std::vector<std::string> DecodeUberVarient(int code);
};

}  // namespace TAShaderVarientsStripping
