#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "assets/IBundleManifest.h"
#include "engine/content/DataAsset.h"

/// The list of bundles that the packer writes. Of a name that is listed twice, the first record counts.
class BundleManifest : public engine::DataAsset, public IBundleManifest {
    BRASK_CLASS(BundleManifest, engine::DataAsset)

public:
    static constexpr char kBundleName[] = "AllResources.ab";
    static constexpr char kAssetName[] = "BundleManifest";

    struct ABInfo {
        BRASK_RECORD(ABInfo)
        std::string BundleName;
        std::vector<std::string> Dependencies;  ///< The direct ones.
    };

    std::vector<std::string> GetAllAssetBundles() const override;
    std::vector<std::string> GetAllDependencies(const std::string& assetBundleName) const override;
    Hash128 GetAssetBundleHash(const std::string&) const override { return {}; }
    std::vector<std::string> GetDirectDependencies(const std::string& assetBundleName) const override;

protected:
    void OnLoaded() override;

private:
    const ABInfo* Find(const std::string& name) const;

    std::vector<ABInfo> AllBunldes;
    std::unordered_map<std::string, size_t> m_allBundlesDict;
};
