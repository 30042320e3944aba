/*
 * Opens an installed package: it checks that the folder is one, loads its settings, names the
 * layers from them and holds the built-in bundle open.
 */
#include "engine/content/Package.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

// Nothing here reads this. It owns the open bundle, whose contents Resources looks up by name.
std::shared_ptr<Bundle> s_builtIn;

}  // namespace

void Package::Open(std::string_view folder) {
    const std::string settings = Files::Join(folder, kSettingsFile);
    const std::string builtIn = Files::Join(Files::Join(folder, kDataFolder), kBuiltInBundle);
    // Both files are tested before anything is loaded, so a wrong folder leaves the settings,
    // layers and bundle untouched.
    if (!Files::IsFile(settings) || !Files::IsFile(builtIn)) {
        throw Error("'{}' holds no package. Make one with brask-pack.", folder);
    }
    if (const Json file = Settings::LoadFile(settings); file.Contains("layers")) {
        NameLayers(file["layers"]);
    }
    s_builtIn = std::make_shared<Bundle>(BundleFile::Open(builtIn));
}

void Package::NameLayers(const Json& layers) {
    for (const auto& [name, number] : layers.AsObject()) {
        Layers::SetLayerName(number.AsInt(), name);
    }
}

std::string Package::FirstScene() {
    return Settings::GetString("firstScene");
}

}  // namespace engine
