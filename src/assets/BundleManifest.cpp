/*
 * Answers what a bundle depends on, from the records that the packer saved. `OnLoaded` maps each
 * name to its position in `AllBunldes`, and the dependency queries look names up through `Find`.
 * The positions hold only while that list stays unchanged.
 */
#include "assets/BundleManifest.h"

#include <unordered_set>

#include "engine/base/Error.h"

using namespace engine;

void BundleManifest::OnLoaded() {
    m_allBundlesDict.clear();
    for (size_t index = 0; index < AllBunldes.size(); ++index) {
        // If a name stands at 0 and at 2, the index keeps 0.
        m_allBundlesDict.emplace(AllBunldes[index].BundleName, index);
    }
}

const BundleManifest::ABInfo* BundleManifest::Find(const std::string& name) const {
    const auto found = m_allBundlesDict.find(name);
    return found == m_allBundlesDict.end() ? nullptr : &AllBunldes[found->second];
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const ABInfo& bundle : AllBunldes) {
        names.push_back(bundle.BundleName);
    }
    return names;
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& assetBundleName) const {
    // A stack of our own, since the manifest is downloaded and may hold a chain of any length.
    std::vector<const ABInfo*> waiting;
    const auto awaitDependenciesOf = [&](const ABInfo& bundle) {
        // Pushed in reverse, so that the first dependency lies on top of the stack and is visited
        // first.
        for (auto name = bundle.Dependencies.rbegin(); name != bundle.Dependencies.rend(); ++name) {
            waiting.push_back(Find(*name));
            if (!waiting.back()) {
                throw Error("The bundle '{}' needs '{}', which the manifest does not list.", bundle.BundleName, *name);
            }
        }
    };

    std::vector<std::string> names;
    std::unordered_set<const ABInfo*> seen;
    // An unknown start leaves the stack empty and gives an empty list; only an unlisted dependency
    // throws.
    if (const ABInfo* start = Find(assetBundleName)) {
        awaitDependenciesOf(*start);
    }
    while (!waiting.empty()) {
        const ABInfo* next = waiting.back();
        waiting.pop_back();
        // Marked when taken off, not when pushed, so a bundle may wait twice but is named once,
        // and a cycle ends. If A needs B and C, and B needs D, the stack holds C, B; B is taken
        // and D pushed, and the result is B, D, C.
        if (seen.insert(next).second) {
            names.push_back(next->BundleName);
            awaitDependenciesOf(*next);
        }
    }
    return names;
}

std::vector<std::string> BundleManifest::GetDirectDependencies(const std::string& assetBundleName) const {
    const ABInfo* bundle = Find(assetBundleName);
    return bundle ? bundle->Dependencies : std::vector<std::string>();
}

void BundleManifest::ABInfo::Describe(ClassBuilder<ABInfo>& type) {
    type.Field("BundleName", &ABInfo::BundleName, Saved).Field("Dependencies", &ABInfo::Dependencies, Saved);
}

void BundleManifest::Describe(ClassBuilder<BundleManifest>& type) {
    type.Field("AllBunldes", &BundleManifest::AllBunldes, Saved);
}
