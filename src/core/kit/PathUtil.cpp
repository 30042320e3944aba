/*
 * Works on paths as text and walks folders for tools and scripts. Most methods first turn
 * backslashes into "/" through Slashed, so later comparisons and cuts look for one separator only.
 * RelPath is the shared base: it is worked out once, and the asset tests, full paths and folder
 * creation build on it. Walk splits its pattern list, gathers the matches, and only then calls
 * back.
 */
#include "core/kit/PathUtil.h"

#include <fnmatch.h>

#include <algorithm>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"

using namespace engine;

namespace Morwen::Utils {
namespace {

/// What the data folder's own name takes up at its end.
constexpr size_t kDataFolderLength = 7;

std::string Slashed(std::string_view path) {
    std::string slashed(path);
    std::ranges::replace(slashed, '\\', '/');
    return slashed;
}

std::vector<std::string> Patterns(std::string_view exts) {
    std::vector<std::string> patterns;
    size_t start = 0;
    // The test includes the end itself, so an empty list still gives one empty pattern, and
    // "*.png|" gives "*.png" and an empty one. Walk relies on getting at least one.
    while (start <= exts.size()) {
        const size_t end = std::min(exts.find('|', start), exts.size());
        patterns.emplace_back(exts.substr(start, end - start));
        start = end + 1;
    }
    return patterns;
}

bool TakesEverything(const std::vector<std::string>& patterns) {
    return patterns.size() == 1 && (patterns[0].empty() || patterns[0] == "*" || patterns[0] == "*.*");
}

bool Matches(const std::string& pattern, const std::string& name) {
    // "*.*" is tested by hand because fnmatch would demand a dot, and a file such as "README"
    // would be left out.
    return pattern.empty() || pattern == "*" || pattern == "*.*" ||
           fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           Text::ToLower(text.substr(text.size() - suffix.size())) == Text::ToLower(suffix);
}

}  // namespace

const std::string& PathUtil::RelPath() {
    static const std::string s_root = [] {
        const std::string data = Slashed(Application::DataPath());
        // "/work/game/Assets" gives "/work/game", without a slash at the end. The minimum keeps a
        // shorter path from wrapping the length; it gives the empty text.
        return data.substr(0, data.size() - std::min(data.size(), kDataFolderLength));
    }();
    return s_root;
}

bool PathUtil::IsAssetPath(std::string_view path) {
    // Compares text only: the disk is not asked, and "." or ".." steps are not resolved.
    return Slashed(path).starts_with(RelPath());
}

std::string PathUtil::GetAbsPath(std::string_view path) {
    const std::string slashed = Slashed(path);
    // These pieces are views into the slashed copy, which must stay alive and unchanged until they
    // are joined. "/a/./b/../c" leaves "", "a" and "c", which join to "/a/c"; the empty first
    // piece is what keeps the leading slash. A relative path stays relative.
    std::vector<std::string_view> kept;
    size_t start = 0;
    while (start <= slashed.size()) {
        const size_t end = std::min(slashed.find('/', start), slashed.size());
        const std::string_view piece = std::string_view(slashed).substr(start, end - start);
        start = end + 1;
        if (piece == ".") {
            continue;
        }
        if (piece == "..") {
            if (kept.empty()) {
                const std::string message = "The path " + slashed + " climbs above its first step.";
                Log::Error(message);
                throw Error("{}", message);
            }
            kept.pop_back();
            continue;
        }
        kept.push_back(piece);
    }
    std::string joined;
    for (size_t index = 0; index < kept.size(); ++index) {
        joined += index == 0 ? "" : "/";
        joined += kept[index];
    }
    return joined;
}

std::string PathUtil::GetFullPath(std::string_view relativePath) {
    return Files::Join(RelPath(), relativePath);
}

void PathUtil::EnsureDirExist(std::string_view path) {
    const std::string slashed = Slashed(path);
    // Judged after the slashes are turned, so a leading backslash counts as a full path too.
    const std::string folder = slashed.starts_with('/') ? slashed : GetFullPath(slashed);
    if (!Files::IsFolder(folder)) {
        Files::MakeFolders(folder);
    }
}

std::string PathUtil::GetParentDir(std::string_view path) {
    std::string slashed = Slashed(path);
    if (slashed.ends_with('/')) {
        slashed.pop_back();
    }
    const size_t last = slashed.rfind('/');
    if (last == std::string::npos) {
        throw Error("The path {} has no folder above it.", path);
    }
    // "a/b/" gives "a", and "/a" gives the empty text, since its only slash comes first.
    return slashed.substr(0, last);
}

std::string PathUtil::GetAssetPath(std::string_view path) {
    const std::string slashed = Slashed(path);
    if (!slashed.starts_with(RelPath())) {
        return slashed;
    }
    // The extra 1 skips the separator: with the root "/work/game", "/work/game/Assets/x.png" gives
    // "Assets/x.png". For the root itself the minimum stops at its end and gives the empty text,
    // where substr would otherwise throw.
    return slashed.substr(std::min(slashed.size(), RelPath().size() + 1));
}

void PathUtil::Walk(std::string_view path, std::string_view exts, const WalkCallback& callback, bool isIncludeDir,
                    bool /*_is_save_assets*/, bool _is_all_directories) {
    const std::string root = Slashed(path);
    const std::vector<std::string> patterns = Patterns(exts);
    // A path that does not exist also comes this way, and the callback gets it without a check
    // that it is there.
    if (!Files::IsFolder(root)) {
        if (TakesEverything(patterns)) {
            if (callback) {
                callback(root);
            }
            return;
        }
        for (std::string suffix : patterns) {
            // "*.png" becomes the suffix ".png". The loop takes each pattern by value because this
            // changes it.
            std::erase(suffix, '*');
            if (EndsWithIgnoringCase(root, suffix) && callback) {
                callback(root);
            }
        }
        return;
    }
    const Files::Depth depth = _is_all_directories ? Files::Depth::All : Files::Depth::Top;
    const std::vector<std::string> files = Files::ListFiles(root, depth);
    const std::vector<std::string> folders =
        isIncludeDir ? Files::ListFolders(root, depth) : std::vector<std::string>();
    // Everything is gathered before the first callback, so a callback may add or remove files
    // without upsetting the walk. An entry that fits two patterns is listed twice.
    std::vector<std::string> collected;
    for (const std::string& pattern : patterns) {
        for (const std::string& file : files) {
            // Patterns are held against the last name alone, while the callback gets the path
            // joined to the root.
            if (Matches(pattern, Files::NameOf(file))) {
                collected.push_back(Files::Join(root, file));
            }
        }
        for (const std::string& folder : folders) {
            if (Matches(pattern, Files::NameOf(folder))) {
                collected.push_back(Files::Join(root, folder));
            }
        }
    }
    if (callback) {
        for (const std::string& found : collected) {
            callback(found);
        }
    }
}

void PathUtil::Describe(ClassBuilder<PathUtil>& type) {
    // The defaults at the end repeat those of Walk's last three parameters, because a pointer to a
    // function does not carry them. Change both together.
    type.Property("RelPath", &PathUtil::RelPath, Scripted)
        .Method("IsAssetPath", &PathUtil::IsAssetPath, Scripted)
        .Method("GetAbsPath", &PathUtil::GetAbsPath, Scripted)
        .Method("GetFullPath", &PathUtil::GetFullPath, Scripted)
        .Method("EnsureDirExist", &PathUtil::EnsureDirExist, Scripted)
        .Method("GetParentDir", &PathUtil::GetParentDir, Scripted)
        .Method("GetAssetPath", &PathUtil::GetAssetPath, Scripted)
        .Method("Walk", &PathUtil::Walk, Scripted)
        .Defaults({false, false, false});
}

}  // namespace Morwen::Utils
