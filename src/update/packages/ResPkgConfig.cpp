/*
 * Turns the resource names of packages into lists of the bundles to download. For each name
 * GetBundleByResName asks the NameMap for its bundle and the manifest for the dependencies, and
 * gathers them in a NameSet, which drops repeats. CalculateABs first collects the bundles of
 * resources outside the packages and keeps those out of the packages' lists; CalculateABs_Lebian
 * skips that step. Both replace ABs on a new run.
 */
#include "update/packages/ResPkgConfig.h"

#include <unordered_set>

#include "assets/IBundleManifest.h"
#include "assets/NameMap.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "update/packages/ResPackageMgr.h"

using namespace engine;

namespace {

std::vector<std::string> BundlesOf(const ResPkgConfig::ResPackage& package, const IBundleManifest& manifest,
                                   const NameMap& nameMap, const ResPkgConfig::NameSet& exclusive) {
    ResPkgConfig::NameSet bundles;
    for (const std::string& resName : package.ResNames) {
        ResPkgConfig::GetBundleByResName(manifest, nameMap, resName, bundles, exclusive);
    }
    return {bundles.begin(), bundles.end()};
}

}  // namespace

void ResPkgConfig::CalculateABs(const IBundleManifest& manifest, const NameMap& nameMap) {
    // Has to come before the loop, as each package is filtered against the whole set. If a
    // resource of no package needs bundles a and b, and a package needs b and c, its ABs hold just
    // c.
    const NameSet exclusive = BaseBundles(manifest, nameMap);
    NameSet seen;
    for (ResPackage& package : ResPkgs) {
        for (const std::string& resName : package.ResNames) {
            // A repeat is only logged: the name stays, and its bundles go into the list of each
            // package that has it.
            if (!seen.insert(resName).second) {
                Log::Info(Format("资源重复存在于多个package:{0}", resName));
            }
        }
        package.ABs = BundlesOf(package, manifest, nameMap, exclusive);
    }
}

ResPkgConfig::NameSet ResPkgConfig::BaseBundles(const IBundleManifest& manifest, const NameMap& nameMap) const {
    // Compared without case, so a package that lists "Hero" also claims the resource loaded as
    // "hero".
    std::unordered_set<std::string, Text::IgnoreCaseHash, Text::IgnoreCaseEqual> packaged;
    for (const ResPackage& package : ResPkgs) {
        packaged.insert(package.ResNames.begin(), package.ResNames.end());
    }
    NameSet bundles;
    for (const NameMap::LoadNameInfo& resource : nameMap.Names()) {
        if (!packaged.contains(resource.LoadName)) {
            GetBundleByResName(manifest, nameMap, resource.LoadName, bundles);
        }
    }
    return bundles;
}

void ResPkgConfig::CalculateABs_Lebian(const IBundleManifest& manifest, const NameMap& nameMap) {
    for (ResPackage& package : ResPkgs) {
        if (package.PkgName != ResPackageMgr::PKG_BASE) {
            package.ResNames.clear();
        }
        package.ABs = BundlesOf(package, manifest, nameMap, {});
    }
}

void ResPkgConfig::GetBundleByResName(const IBundleManifest& manifest, const NameMap& nameMap,
                                      const std::string& resName, NameSet& set, const NameSet& exclusive) {
    std::string bundle;
    std::string loadPath;
    nameMap.GetInfo(resName, bundle, loadPath);
    if (bundle.empty()) {
        Log::Warning(Format("资源不存在:{0}", resName));
        return;
    }
    // The insertion fails for a bundle that is already there, even as a dependency, and then its
    // own dependencies are not looked up again.
    if (exclusive.contains(bundle) || !set.insert(bundle).second) {
        return;
    }
    for (const std::string& dependency : manifest.GetAllDependencies(bundle)) {
        if (!exclusive.contains(dependency)) {
            set.insert(dependency);
        }
    }
}

void ResPkgConfig::ResPackage::Describe(ClassBuilder<ResPackage>& type) {
    type.Field("PkgName", &ResPackage::PkgName, Saved)
        .Field("ID", &ResPackage::ID, Saved)
        .Field("ResNames", &ResPackage::ResNames, Saved)
        .Field("ABs", &ResPackage::ABs, Saved);
}

void ResPkgConfig::Describe(ClassBuilder<ResPkgConfig>& type) {
    type.Field("ResPkgs", &ResPkgConfig::ResPkgs, Saved);
}
