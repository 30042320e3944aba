#include "assets/packaging/ResourceCatalogue.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "assets/BundleAssetInfo.h"
#include "assets/BundleManifest.h"
#include "assets/BundleNames.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"

namespace BraskEngine {

using namespace engine;

namespace {

bool HasExtension(std::string_view source, std::string_view extension) {
    return Text::EqualsIgnoreCase(Files::ExtensionOf(source), extension);
}

bool IsScene(std::string_view source) {
    return HasExtension(source, ".scene");
}

/// Scripts ask for scenes and templates by their plain names, so those choose first and never make way.
bool InsistsOnStem(std::string_view source) {
    return IsScene(source) || HasExtension(source, ".prefab");
}

/// Bundles lie side by side in one folder, and their names go into URLs and lists.
std::string BundleFileName(std::string_view name) {
    std::string plain = Text::ToLower(name);
    std::ranges::replace_if(plain, [](unsigned char c) { return c < 0x80 && !std::isalnum(c) && c != '-'; }, '_');
    return plain.append(BundleNames::kExtension);
}

std::string BundleOf(const std::string& source, const ResourceRule& rule) {
    const std::string extension = Files::ExtensionOf(source);
    const std::string_view stem = std::string_view(source).substr(0, source.size() - extension.size());
    if (IsScene(source)) {
        return BundleFileName(fmt::format("{}{}", stem, BundleNames::kScene));
    }
    if (rule.bundle.empty()) {
        return BundleFileName(fmt::format("{}{}{}", stem, BundleNames::kTypeMark, extension.substr(1)));
    }
    const std::string name = BundleFileName(rule.bundle);
    if (name == NameMap::kBundleName || BundleNames::IsSceneBundle(name)) {
        throw Error("{}: the bundle name '{}' is reserved", PackageDescription::kFile, rule.bundle);
    }
    return name;
}

Json ListOf(const std::vector<std::string>& texts) {
    return Json::Array(texts.begin(), texts.end());
}

/// The entries of a name map, each under a name that no other has.
class NameTable {
public:
    bool IsFree(const std::string& name) const { return !m_entries.contains(name); }

    void Add(const std::string& name, const std::string& path, const std::string& bundle, const ResourceRule& rule) {
        const Json::Object entry = {{"LoadName", name},
                                    {"BundleName", bundle},
                                    {"LoadPath", path},
                                    {"ResourceType", static_cast<int>(rule.type)},
                                    {"DWindow", rule.downloadWindow}};
        if (const auto [known, isNew] = m_entries.emplace(name, entry); !isNew) {
            throw Error("'{}' and '{}' would both be the resource '{}'", known->second.GetString("LoadPath"), path,
                        name);
        }
    }

    Json::Array Entries() const { return m_entries.Values(); }

private:
    OrderedMap<std::string, Json, Text::IgnoreCaseHash, Text::IgnoreCaseEqual> m_entries;
};

std::string ChooseName(const std::string& source, const NameTable& names) {
    for (const std::string& name : {Files::StemOf(source), Files::NameOf(source)}) {
        if (names.IsFree(name) || InsistsOnStem(source)) {
            return name;
        }
    }
    return source;
}

std::vector<std::string> SubAssetsOf(const std::string& source, const std::string& className,
                                     const PackedBundle& bundle) {
    const Class* wanted = Class::Find(className);
    if (!wanted) {
        throw Error("{}: unknown class '{}'", PackageDescription::kFile, className);
    }
    std::vector<std::string> paths;
    for (const AssetEntry& entry : bundle.entries) {
        if (entry.path.starts_with(source + "#") && Class::Find(entry.className)->IsA(*wanted)) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

class CycleFinder {
public:
    explicit CycleFinder(const std::vector<PackedBundle>& bundles) {
        for (const PackedBundle& bundle : bundles) {
            m_unvisited[bundle.name] = &bundle;
        }
    }

    void ThrowOnCycleFrom(const std::string& name) {
        if (const auto start = std::ranges::find(m_path, name); start != m_path.end()) {
            throw Error("The bundles {} need each other. Give their files one \"bundle\" in {}.",
                        Text::Join({start, m_path.end()}, ", "), PackageDescription::kFile);
        }
        if (const auto bundle = m_unvisited.extract(name)) {
            m_path.push_back(name);
            for (const std::string& dependency : bundle.mapped()->dependencies) {
                ThrowOnCycleFrom(dependency);
            }
            m_path.pop_back();
        }
    }

private:
    std::map<std::string, const PackedBundle*> m_unvisited;
    std::vector<std::string> m_path;
};

}  // namespace

ResourceCatalogue::ResourceCatalogue(const PackageDescription& description, const std::vector<std::string>& sources) {
    description.CheckRulesAgainst(sources);
    std::map<std::string, std::vector<std::string>> sourcesByBundle;
    for (const std::string& source : sources) {
        ResourceRule rule = description.RuleFor(source);
        if (IsScene(source)) {
            rule.type = LoadResourceType::Scene;
            rule.name.clear();
        }
        m_resources.push_back({source, BundleOf(source, rule), rule});
        sourcesByBundle[m_resources.back().bundle].push_back(source);
    }
    std::ranges::stable_partition(m_resources, [](const Resource& resource) {
        return !resource.rule.name.empty() || InsistsOnStem(resource.source);
    });
    for (auto& [bundle, members] : sourcesByBundle) {
        m_plans.push_back({bundle, std::move(members)});
    }
}

Json ResourceCatalogue::NameMapSource(const std::vector<PackedBundle>& bundles) const {
    NameTable names;
    std::set<std::pair<std::string, std::string>> groups;
    for (const auto& [source, bundle, rule] : m_resources) {
        if (rule.name.empty()) {
            names.Add(ChooseName(source, names), source, bundle, rule);
        } else if (groups.emplace(rule.name, bundle).second) {
            names.Add(rule.name, source, bundle, rule);
        }
    }
    for (const auto& [source, bundle, rule] : m_resources) {
        if (rule.subAssets.empty()) {
            continue;
        }
        const PackedBundle& packed = *std::ranges::find(bundles, bundle, &PackedBundle::name);
        for (const std::string& path : SubAssetsOf(source, rule.subAssets, packed)) {
            names.Add(path.substr(source.size() + 1), path, bundle, rule);
        }
    }
    return Json::Object{{"class", ClassOf<NameMap>().FullName()}, {"m_names", names.Entries()}};
}

Json ResourceCatalogue::ManifestSource(const std::vector<PackedBundle>& bundles) {
    CycleFinder cycles(bundles);
    Json::Array records;
    for (const PackedBundle& bundle : bundles) {
        cycles.ThrowOnCycleFrom(bundle.name);
        records.emplace_back(Json::Object{{"BundleName", bundle.name}, {"Dependencies", ListOf(bundle.dependencies)}});
    }
    return Json::Object{{"class", ClassOf<BundleManifest>().FullName()}, {"AllBunldes", records}};
}

Json ResourceCatalogue::AssetInfoSource() const {
    Json::Array records;
    for (const BundlePlan& plan : m_plans) {
        Json::Array identifiers;
        for (const std::string& source : plan.sources) {
            identifiers.emplace_back(Md5::Hex(source));
        }
        records.emplace_back(Json::Object{
            {"BundleName", plan.name}, {"ExplicitPathList", ListOf(plan.sources)}, {"GUIDList", identifiers}});
    }
    return Json::Object{{"class", ClassOf<BundleAssetInfo>().FullName()}, {"AllBunldes", records}};
}

}  // namespace BraskEngine
