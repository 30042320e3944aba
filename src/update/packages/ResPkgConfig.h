#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedSet.h"
#include "engine/content/DataAsset.h"

class IBundleManifest;
class NameMap;

/// Groups resources into named packages, each of which can be downloaded on its own.
class ResPkgConfig : public engine::DataAsset {
    BRASK_CLASS(ResPkgConfig, engine::DataAsset)

public:
    using NameSet = engine::OrderedSet<std::string>;

    struct ResPackage {
        BRASK_RECORD(ResPackage)

        std::string PkgName;
        std::string ID;
        std::vector<std::string> ResNames;
        std::vector<std::string> ABs;  ///< Worked out from the names.
    };

    static constexpr char BundleName[] = "res_pkg_config";
    static constexpr char AssetPathLebian[] = "Assets/ArtRes/Lebian/Resources/ResPkgConfigLebian.asset";

    std::vector<ResPackage>& Pkgs() { return ResPkgs; }
    const std::vector<ResPackage>& Pkgs() const { return ResPkgs; }

    /// A package gets the bundles that its resources need, except those that a resource of no package needs too.
    void CalculateABs(const IBundleManifest& manifest, const NameMap& nameMap);
    /// The base package gets all that its resources need, and the others are emptied.
    void CalculateABs_Lebian(const IBundleManifest& manifest, const NameMap& nameMap);
    /// Adds the resource's bundle and its dependencies, except for those in `exclusive`.
    static void GetBundleByResName(const IBundleManifest& manifest, const NameMap& nameMap, const std::string& resName,
                                   NameSet& set, const NameSet& exclusive = {});

private:
    NameSet BaseBundles(const IBundleManifest& manifest, const NameMap& nameMap) const;

    std::vector<ResPackage> ResPkgs;
};
