#include "assets/packaging/PackageDescription.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Files.h"

namespace BraskEngine {

using namespace engine;

namespace {

void RefuseOtherKeys(const Json& object, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.AsObject()) {
        if (!key.starts_with("//") && std::ranges::find(known, key) == known.end()) {
            throw Error("unknown key '{}'", key);
        }
    }
}

bool Covers(const Json& rule, std::string_view source) {
    const std::string_view path = Text::TrimEnd(rule.At("path").AsString(), "/");
    return source.starts_with(path) && (path.empty() || source.size() == path.size() || source[path.size()] == '/');
}

void Apply(const Json& rule, ResourceRule& result) {
    RefuseOtherKeys(rule, {"path", "bundle", "name", "subAssets", "ui", "downloadWindow"});
    result.name = rule.GetString("name", result.name);
    result.bundle = rule.GetString("bundle", rule.GetString("name", result.bundle));
    result.subAssets = rule.GetString("subAssets", result.subAssets);
    result.type =
        rule.GetBool("ui", result.type == LoadResourceType::UI) ? LoadResourceType::UI : LoadResourceType::Default;
    result.downloadWindow = rule.GetBool("downloadWindow", result.downloadWindow);
}

PackageDescription Parse(const Json& file) {
    RefuseOtherKeys(file, {"version", "versionType", "scenes", "layers", "settings", "resources"});
    PackageDescription description = {
        .version = file.GetString("version", "1.0.0.0"),
        .versionType = file.GetString("versionType", "st"),
        .layers = file.GetObject("layers"),
        .settings = file.GetObject("settings"),
        .rules = file.GetArray("resources"),
    };
    for (const Json& scene : file.GetArray("scenes")) {
        description.scenes.push_back(scene.AsString());
    }
    for (const Json& rule : description.rules) {
        ResourceRule trial;
        Apply(rule, trial);
        Covers(rule, {});
    }
    return description;
}

}  // namespace

PackageDescription PackageDescription::Read(std::string_view sourceFolder) {
    const Json file = Json::ParseFile(Files::Join(sourceFolder, kFile));
    try {
        return Parse(file);
    } catch (const std::exception& error) {
        throw Error("{}: {}", kFile, error.what());
    }
}

ResourceRule PackageDescription::RuleFor(std::string_view source) const {
    ResourceRule result;
    for (const Json& rule : rules) {
        if (Covers(rule, source)) {
            Apply(rule, result);
        }
    }
    return result;
}

void PackageDescription::CheckRulesAgainst(const std::vector<std::string>& sources) const {
    for (const Json& rule : rules) {
        if (std::ranges::none_of(sources, [&](const std::string& source) { return Covers(rule, source); })) {
            throw Error("{}: there is no resource at '{}'", kFile, rule.GetString("path"));
        }
    }
}

}  // namespace BraskEngine
