/*
 * Resolves resource names to a bundle and a path for one choice of variants. The three saved lists
 * are the source, and `Init` builds two indices from them: one from resource name to record, one
 * from bundle name to the file of its active variant. Lookups read only the indices, so new lists
 * have no effect until `Init` has run. `GetInfo` joins the two steps, while `GetNameInfo` does
 * only the first.
 */
#include "assets/NameMap.h"

#include <algorithm>
#include <set>

#include "core/Debugger.h"
#include "engine/base/Error.h"

using namespace engine;

namespace {

// Variants are compared with case, unlike resource names.
bool IsActive(const std::string& variant, const std::vector<std::string>& variants) {
    return std::ranges::find(variants, variant) != variants.end();
}

// Reduces a resource with variants to a plain record. With paths for "hd" and "sd" and the active
// variants "hd" and "en", only the "hd" path remains.
NameMap::LoadNameInfo ResolveVariant(const NameMap::VariantLoadNameInfo& info,
                                     const std::vector<std::string>& variants) {
    // Reached only if the map holds a resource with variants; without any, `Init` accepts an empty
    // list here.
    if (variants.empty()) {
        throw Error("variant is empty");
    }
    std::vector<NameMap::VariantLoadPath> paths = info.VariantLoadPaths;
    std::erase_if(paths, [&](const NameMap::VariantLoadPath& path) { return !IsActive(path.Variant, variants); });
    if (paths.empty()) {
        throw Error("Can not find asset'{0}' with variant '{1}'", info.LoadName, Text::Join(variants, ","));
    }
    // More than one path remains when several of its variants are active, or when one active
    // variant is listed twice.
    if (paths.size() > 1) {
        throw Error("Asset'{0}' with ambiguous variant '{1}' ", info.LoadName, Text::Join(variants, ","));
    }
    // Type and download window are not part of a variant record, so they keep their defaults.
    return {info.LoadName, info.BundleName, paths.front().LoadPath};
}

}  // namespace

void NameMap::SetData(std::vector<LoadNameInfo> infos, std::vector<VariantLoadNameInfo> variantPathInfo,
                      std::vector<VariantBundleInfo> variantBundles) {
    m_names = std::move(infos);
    m_variantPaths = std::move(variantPathInfo);
    m_variantBundles = std::move(variantBundles);
}

// Plain and variant resources share one index, so a name that occurs in both lists is refused as
// well. A throw on the way leaves the indices incomplete.
void NameMap::Init(const std::vector<std::string>& variants) {
    m_nameDict.clear();
    m_nameDict.reserve(m_names.size() + m_variantPaths.size());
    for (const LoadNameInfo& info : m_names) {
        AddName(info);
    }
    for (const VariantLoadNameInfo& info : m_variantPaths) {
        AddName(ResolveVariant(info, variants));
    }
    m_bundleVariantMap.clear();
    for (const VariantBundleInfo& bundle : m_variantBundles) {
        AddVariantBundle(bundle, variants);
    }
}

void NameMap::AddName(LoadNameInfo info) {
    // Copied, because the record is moved away while its name is still needed as the key and for
    // the message. Keys ignore case, so "Icon" and "icon" collide.
    const std::string name = info.LoadName;
    if (!m_nameDict.emplace(name, std::move(info)).second) {
        throw Error("The name map lists the resource '{}' twice.", name);
    }
}

void NameMap::AddVariantBundle(const VariantBundleInfo& bundle, const std::vector<std::string>& variants) {
    std::set<std::string> active(bundle.Variants.begin(), bundle.Variants.end());
    std::erase_if(active, [&](const std::string& variant) { return !IsActive(variant, variants); });
    // Refuses a bundle with no active variant as well as one with several. The set has merged
    // repeats, so different variants are counted.
    if (active.size() != 1) {
        throw Error("Bundle '{0}' with ambiguous variant'{1}'", bundle.BundleName, Text::Join(variants, ","));
    }
    const auto leadToActive = [&](const std::string& name) {
        if (!m_bundleVariantMap.emplace(name, bundle.BundleName + "." + *active.begin()).second) {
            throw Error("The name map lists the bundle '{}' twice.", name);
        }
    };
    // The plain name and the name of each variant all lead to the active file. For "ui" with "hd"
    // and "sd", of which "hd" is active, "ui", "ui.hd" and "ui.sd" all give "ui.hd".
    leadToActive(bundle.BundleName);
    for (const std::string& variant : bundle.Variants) {
        leadToActive(bundle.BundleName + "." + variant);
    }
}

void NameMap::GetInfo(std::string_view loadName, std::string& bundleName, std::string& loadPath) const {
    // Asks without a log, so that an unknown name is reported once, by the message below.
    const LoadNameInfo* info = GetNameInfo(loadName, false);
    if (!info) {
        Debugger::LogError("can not find '{0}' in nameMap", loadName);
    }
    bundleName = info ? GetCorrectBundleName(info->BundleName) : "";
    loadPath = info ? info->LoadPath : "";
}

// A bundle without variants is not in the map and keeps its name. The comparison minds case.
std::string NameMap::GetCorrectBundleName(const std::string& bundleName) const {
    const auto found = m_bundleVariantMap.find(bundleName);
    return found == m_bundleVariantMap.end() ? bundleName : found->second;
}

const NameMap::LoadNameInfo* NameMap::GetNameInfo(std::string_view loadName, bool showLog) const {
    if (const auto found = m_nameDict.find(loadName); found != m_nameDict.end()) {
        return &found->second;
    }
    if (showLog) {
        Debugger::LogError("GetNameInfo can not find '{0}' in nameMap", loadName);
    }
    return nullptr;
}

void NameMap::LoadNameInfo::Describe(ClassBuilder<LoadNameInfo>& type) {
    BRASK_ENUM(LoadResourceType, Default, UI, Scene);
    type.Field("LoadName", &LoadNameInfo::LoadName, Saved)
        .Field("BundleName", &LoadNameInfo::BundleName, Saved)
        .Field("LoadPath", &LoadNameInfo::LoadPath, Saved)
        .Field("ResourceType", &LoadNameInfo::ResourceType, Saved)
        .Field("DWindow", &LoadNameInfo::DWindow, Saved);
}

void NameMap::VariantLoadPath::Describe(ClassBuilder<VariantLoadPath>& type) {
    type.Field("Variant", &VariantLoadPath::Variant, Saved).Field("LoadPath", &VariantLoadPath::LoadPath, Saved);
}

void NameMap::VariantLoadNameInfo::Describe(ClassBuilder<VariantLoadNameInfo>& type) {
    type.Field("LoadName", &VariantLoadNameInfo::LoadName, Saved)
        .Field("BundleName", &VariantLoadNameInfo::BundleName, Saved)
        .Field("VariantLoadPaths", &VariantLoadNameInfo::VariantLoadPaths, Saved);
}

void NameMap::VariantBundleInfo::Describe(ClassBuilder<VariantBundleInfo>& type) {
    type.Field("BundleName", &VariantBundleInfo::BundleName, Saved)
        .Field("Variants", &VariantBundleInfo::Variants, Saved);
}

// Only the source lists are saved. The indices depend on the active variants and are built by
// `Init`.
void NameMap::Describe(ClassBuilder<NameMap>& type) {
    type.Field("m_names", &NameMap::m_names, Saved)
        .Field("m_variantPaths", &NameMap::m_variantPaths, Saved)
        .Field("m_variantBundles", &NameMap::m_variantBundles, Saved);
}
