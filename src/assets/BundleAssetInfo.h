#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/content/DataAsset.h"

/// The packer's record of which sources went into which bundle. It lies beside the manifest, for tools.
class BundleAssetInfo : public engine::DataAsset {
    BRASK_CLASS(BundleAssetInfo, engine::DataAsset)

public:
    static constexpr char kAssetName[] = "BundleAssetInfo";

    struct ABAssetInfo {
        BRASK_RECORD(ABAssetInfo)
        std::string BundleName;
        std::vector<std::string> ExplicitPathList;
        std::vector<std::string> GUIDList;  ///< One for each path.
    };

    std::vector<std::string> GetAllAssetBundles() const { return m_allBundlesDict.Keys(); }

protected:
    void OnLoaded() override;

private:
    std::vector<ABAssetInfo> AllBunldes;
    engine::OrderedMap<std::string, size_t> m_allBundlesDict;
};
