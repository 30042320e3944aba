/*
 * Converts between full paths and asset paths by cutting or replacing the application's data path,
 * which is asked for on each call.
 */
#include "boot/util/PathUtility.h"

#include "engine/base/Text.h"
#include "engine/device/Application.h"

using namespace engine;

namespace PathUtility {
namespace {

constexpr std::string_view kAssets = "Assets";

}  // namespace

std::string AssetPathToFullPath(std::string_view assetPath) {
    const std::string data = Application::DataPath();
    // The last six characters are cut because assetPath brings its own "Assets": "D:/game/Assets"
    // leaves "D:/game/".
    return Text::Substring(data, 0, Text::Length(data) - Text::Length(kAssets)).append(assetPath);
}

std::string FullPathToAssetPath(std::string_view fullPath) {
    const std::string data = Application::DataPath();
    return Text::Contains(fullPath, data) ? Text::Replace(Text::Replace(fullPath, data, kAssets), "\\", "/") : "";
}

}  // namespace PathUtility
