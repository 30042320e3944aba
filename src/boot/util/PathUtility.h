#pragma once

#include <string>
#include <string_view>

/// Between full paths and those that begin with "Assets", which stands for the application's data folder.
namespace PathUtility {

std::string AssetPathToFullPath(std::string_view assetPath);
/// Empty for a path outside the data folder.
std::string FullPathToAssetPath(std::string_view fullPath);

}  // namespace PathUtility
