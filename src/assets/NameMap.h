#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Text.h"
#include "engine/content/DataAsset.h"

enum class LoadResourceType { Default, UI, Scene };

/// Turns the name of a resource, in any case, into its bundle and its path there. The packer writes it, and the depot
/// replaces it as a whole with each manifest.
class NameMap : public engine::DataAsset {
    BRASK_CLASS(NameMap, engine::DataAsset)

public:
    static constexpr char kBundleName[] = "namemap.ab";
    static constexpr char kAssetName[] = "NameMap";

    struct LoadNameInfo {
        BRASK_RECORD(LoadNameInfo)
        std::string LoadName;
        std::string BundleName;
        std::string LoadPath;
        LoadResourceType ResourceType = LoadResourceType::Default;
        bool DWindow = false;  ///< Whether the download window shows while its files are fetched.
    };

    struct VariantLoadPath {
        BRASK_RECORD(VariantLoadPath)
        std::string Variant;
        std::string LoadPath;
    };

    /// A resource that exists in several variants.
    struct VariantLoadNameInfo {
        BRASK_RECORD(VariantLoadNameInfo)
        std::string LoadName;
        std::string BundleName;
        std::vector<VariantLoadPath> VariantLoadPaths;
    };

    /// A bundle that is built in several variants, as the files `BundleName` + "." + variant.
    struct VariantBundleInfo {
        BRASK_RECORD(VariantBundleInfo)
        std::string BundleName;
        std::vector<std::string> Variants;
    };

    void SetData(std::vector<LoadNameInfo> infos, std::vector<VariantLoadNameInfo> variantPathInfo,
                 std::vector<VariantBundleInfo> variantBundles);
    /// Builds the indices. Throws on a repeated name, and where not exactly one variant is active.
    void Init(const std::vector<std::string>& variants);

    /// Gives the active variant's bundle. For an unknown name both are empty, and an error is logged.
    void GetInfo(std::string_view loadName, std::string& bundleName, std::string& loadPath) const;
    std::string GetCorrectBundleName(const std::string& bundleName) const;
    /// Null for an unknown name. The record's bundle name is as stored. It is good until the next `Init`.
    const LoadNameInfo* GetNameInfo(std::string_view loadName, bool showLog) const;
    const std::vector<LoadNameInfo>& Names() const { return m_names; }

private:
    void AddName(LoadNameInfo info);
    void AddVariantBundle(const VariantBundleInfo& bundle, const std::vector<std::string>& variants);

    std::vector<LoadNameInfo> m_names;
    std::vector<VariantLoadNameInfo> m_variantPaths;
    std::vector<VariantBundleInfo> m_variantBundles;

    std::unordered_map<std::string, LoadNameInfo, engine::Text::IgnoreCaseHash, engine::Text::IgnoreCaseEqual>
        m_nameDict;
    std::unordered_map<std::string, std::string> m_bundleVariantMap;
};
