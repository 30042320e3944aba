#pragma once

#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"

namespace Morwen::Utils {

/// Paths of tools that work in the project's tree: the project root, paths relative to it, folder creation and file
/// walks. Every path that these give uses "/".
class PathUtil {
    BRASK_CLASS(PathUtil)

public:
    using WalkCallback = engine::Action<std::string>;

    /// The application's data folder without its last 7 characters, its "/Assets" in a project. Read once.
    static const std::string& RelPath();
    static bool IsAssetPath(std::string_view path);
    /// With its "." and ".." steps resolved. Throws, after logging, when ".." climbs above the first step.
    static std::string GetAbsPath(std::string_view path);
    static std::string GetFullPath(std::string_view relativePath);
    /// A relative path counts from the project root.
    static void EnsureDirExist(std::string_view path);
    /// The part before the last "/", one trailing "/" dropped first. Throws for a path without "/".
    static std::string GetParentDir(std::string_view path);
    /// The path after the project root and its separator; any other path as it is.
    static std::string GetAssetPath(std::string_view path);

    /// Calls back for every file under the folder that matches one of the patterns in `exts` ("*.png|*.jpg"; empty,
    /// "*" and "*.*" take every file), pattern by pattern; with `isIncludeDir` each pattern's matching folders follow
    /// its files. `_is_all_directories` walks the subfolders too. For a path that is no folder, the callback runs once
    /// for each pattern whose suffix it ends with, letters of either case. `_is_save_assets` does nothing.
    static void Walk(std::string_view path, std::string_view exts, const WalkCallback& callback,
                     bool isIncludeDir = false, bool _is_save_assets = false, bool _is_all_directories = false);
};

}  // namespace Morwen::Utils
