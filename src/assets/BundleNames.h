#pragma once

#include <string_view>

/// How the kind of a bundle or an asset shows in its name.
namespace BraskEngine::BundleNames {

constexpr std::string_view kExtension = ".ab";
constexpr std::string_view kTypeMark = "___";

constexpr std::string_view kScene = "___kelda";
constexpr std::string_view kPrefab = "___prefab";
constexpr std::string_view kMaterial = "___mat";
constexpr std::string_view kFontSettings = "___fontsettings";
constexpr std::string_view kFont = "___ttf";
constexpr std::string_view kShader = "___shader";
constexpr std::string_view kPicture = "___png";

constexpr bool IsSceneBundle(std::string_view bundleName) {
    return bundleName.ends_with("___kelda.ab");
}

}  // namespace BraskEngine::BundleNames
