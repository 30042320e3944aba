#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/NameMap.h"
#include "engine/base/Json.h"

namespace BraskEngine {

/// How a source file becomes a resource.
struct ResourceRule {
    std::string bundle;     ///< Shared with other files. Empty for a bundle of its own.
    std::string name;       ///< Of the one resource that these files form together. Empty for a name of its own.
    std::string subAssets;  ///< A class: such sub-assets are resources too, under their own names.
    LoadResourceType type = LoadResourceType::Default;
    bool downloadWindow = false;
};

/// A source folder's "package.json" (docs/content.md).
struct PackageDescription {
    static constexpr std::string_view kFile = "package.json";

    /// Throws with the file's name when it is missing or holds what it should not.
    static PackageDescription Read(std::string_view sourceFolder);

    /// What the rules that cover the file say together; a later one wins.
    ResourceRule RuleFor(std::string_view source) const;
    /// Throws when a rule covers none of the files, which is a slip of the pen.
    void CheckRulesAgainst(const std::vector<std::string>& sources) const;

    std::string version;
    std::string versionType;
    std::vector<std::string> scenes;  ///< Built in. The client starts with the first.
    engine::Json layers;
    engine::Json settings;
    engine::Json::Array rules;
};

}  // namespace BraskEngine
