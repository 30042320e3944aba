#pragma once

#include <string>
#include <string_view>

namespace engine {

class Json;

/// The installed package.
///
///     settings.json            the settings, with "firstScene" and the names of the "layers"
///     Data/builtin.ab          the built-in scenes and resources
///     Data/StreamingAssets/    files that the game reads by path
///     Data/Raw, Data!assets    links to that folder, under the names that it has on the phones
class Package {
public:
    static constexpr std::string_view kSettingsFile = "settings.json";
    static constexpr std::string_view kDataFolder = "Data";
    static constexpr std::string_view kBuiltInBundle = "builtin.ab";
    static constexpr std::string_view kStreamingFolder = "Data/StreamingAssets";

    /// Loads the settings, names the layers and opens the built-in bundle. Throws when the folder holds no package.
    static void Open(std::string_view folder);

    /// Takes an object of numbers by name: {"Player": 8}.
    static void NameLayers(const Json& layers);

    /// The scene to start with.
    static std::string FirstScene();
};

}  // namespace engine
