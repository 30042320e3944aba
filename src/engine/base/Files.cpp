/*
 * Answers questions about paths, reads and writes whole files, and manages folders, on top of
 * `File`, `FileReplacement` and `std::filesystem`. Most library calls fill an error code, which
 * `Check` turns into an `Error` naming the action and the path. `StatusOf` drops the code instead,
 * so `IsFile` and `IsFolder` say no where the status cannot be had. Functions that create a file
 * at a path make its folders first. Those that split a path, such as `FolderOf` and `StemOf`,
 * share `NameStart` and look at the text alone.
 */
#include "engine/base/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/Error.h"
#include "engine/base/FileReplacement.h"
#include "engine/base/Text.h"

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

void Check(const std::error_code& error, std::string_view action, std::string_view path) {
    if (error) {
        throw Error("Cannot {} {}: {}.", action, path, error.message());
    }
}

fs::file_status StatusOf(std::string_view path) {
    std::error_code ignored;
    return fs::status(path, ignored);
}

// Collects names relative to `folder`. An error ends the loop and then throws, so a partial list
// is not returned.
template <class Iterator>
std::vector<std::string> ListWith(std::string_view folder, fs::file_type type) {
    std::vector<std::string> names;
    std::error_code error;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
        // The status follows links: a link to a file is listed as a file, and a broken link is
        // left out. The recursive iterator does not descend into linked folders.
        if (StatusOf(entry->path().native()).type() == type) {
            names.push_back(entry->path().lexically_relative(folder));
        }
    }
    Check(error, "list", folder);
    // The system hands out entries in no particular order; sorting makes the result repeatable.
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> List(std::string_view folder, Depth depth, fs::file_type type) {
    // A folder that does not exist counts as empty, while one that exists but cannot be listed
    // throws.
    if (!IsFolder(folder)) {
        return {};
    }
    return depth == Depth::Top ? ListWith<fs::directory_iterator>(folder, type)
                               : ListWith<fs::recursive_directory_iterator>(folder, type);
}

size_t NameStart(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool Exists(std::string_view path) {
    return fs::exists(StatusOf(path));
}

bool IsFile(std::string_view path) {
    return fs::is_regular_file(StatusOf(path));
}

bool IsFolder(std::string_view path) {
    return fs::is_directory(StatusOf(path));
}

int64_t Size(std::string_view path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    Check(error, "measure", path);
    return static_cast<int64_t>(size);
}

DateTime LastWriteTime(std::string_view path) {
    struct stat status{};
    if (stat(std::string(path).c_str(), &status) != 0) {
        Check({errno, std::generic_category()}, "find the time of", path);
    }
    // The result is local time, cut to milliseconds, so compare it with `DateTime::Now` and not
    // with `UtcNow`.
    return DateTime::FromUnixMilliseconds(status.st_mtim.tv_sec * 1000 + status.st_mtim.tv_nsec / 1'000'000).ToLocal();
}

std::string Read(std::string_view path) {
    File file(path, File::Mode::Read);
    // Opening a folder for reading succeeds on Linux, so it has to be refused here. A missing path
    // has already failed in the constructor of `File`.
    if (IsFolder(path)) {
        Check(std::make_error_code(std::errc::is_a_directory), "read", path);
    }
    // The size is only a hint: the system's own files report none. The spare byte shows that the end was reached.
    std::string bytes(file.Size() + 1, '\0');
    size_t filled = 0;
    // A full buffer means that more may follow. For a file of 10 bytes the buffer has 11, and one
    // pass ends the loop; where the reported size is 0, it grows from 1 byte to 4098 and reads on.
    while ((filled += file.Read(std::span(bytes).subspan(filled))) == bytes.size()) {
        constexpr size_t kLeastGrowth = 4096;
        bytes.resize(2 * filled + kLeastGrowth);
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> TryRead(std::string_view path) {
    try {
        // The file may vanish or be unreadable after the check, which is why `Error` is caught as
        // well.
        return IsFile(path) ? std::optional(Read(path)) : std::nullopt;
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string ReadText(std::string_view path) {
    return std::string(Text::WithoutByteOrderMark(Read(path)));
}

void Write(std::string_view path, std::string_view bytes) {
    // The old content is gone as soon as the file is open. Use `Replace` where a failure midway
    // must leave it in place.
    File(path, File::Mode::Write).Write(bytes);
}

void Append(std::string_view path, std::string_view bytes) {
    File(path, File::Mode::Append).Write(bytes);
}

void Replace(std::string_view path, std::string_view bytes) {
    FileReplacement replacement(path);
    replacement.Write(bytes);
    replacement.Commit();
}

void Copy(std::string_view from, std::string_view to) {
    MakeFolders(FolderOf(to));
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    Check(error, "copy", fmt::format("{} to {}", from, to));
}

void Move(std::string_view from, std::string_view to) {
    MakeFolders(FolderOf(to));
    std::error_code error;
    fs::rename(from, to, error);
    // A rename cannot cross file systems, so the content is copied instead. The source goes only
    // after the whole copy has succeeded. Unlike a rename, this lets others see the target half
    // written.
    if (error == std::errc::cross_device_link) {
        fs::copy(from, to, fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
        if (!error) {
            fs::remove_all(from, error);
        }
    }
    Check(error, "move", fmt::format("{} to {}", from, to));
}

bool Remove(std::string_view path) {
    std::error_code error;
    // A missing path gives false and no error. A folder is removed only if it is empty.
    const bool removed = fs::remove(path, error);
    Check(error, "remove", path);
    return removed;
}

void MakeFolders(std::string_view path) {
    // `FolderOf` gives an empty path for a bare name, which lies in the current folder, so there
    // is nothing to make.
    if (!path.empty()) {
        std::error_code error;
        fs::create_directories(path, error);
        Check(error, "make the folder", path);
    }
}

bool RemoveFolder(std::string_view path) {
    if (!IsFolder(path)) {
        return false;
    }
    std::error_code error;
    // Where `path` is a link to a folder, this removes the link and leaves the folder it points
    // to.
    fs::remove_all(path, error);
    Check(error, "remove the folder", path);
    return true;
}

std::vector<std::string> ListFiles(std::string_view folder, Depth depth) {
    return List(folder, depth, fs::file_type::regular);
}

std::vector<std::string> ListFolders(std::string_view folder, Depth depth) {
    return List(folder, depth, fs::file_type::directory);
}

bool IsSafeName(std::string_view name) {
    // A colon in second place counts as a drive on every system, so "a:b" is refused too.
    const bool hasDrive = name.size() >= 2 && name[1] == ':';
    if (name.empty() || name[0] == '/' || name[0] == '\\' || hasDrive || name.find('\0') != std::string_view::npos) {
        return false;
    }
    // Goes through the parts between slashes of either kind. Only a part that is exactly ".." is
    // refused: "a/../b" fails, and "a..b" passes.
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string JoinOutsideName(std::string_view folder, std::string_view name) {
    if (!IsSafeName(name)) {
        throw Error("The name \"{}\" is refused: it must be a relative path that stays inside {}.", name, folder);
    }
    // The check already treats a backslash as a separator, so turning it into a slash cannot
    // create a ".." part that went unnoticed.
    return Join(folder, Text::Replace(name, "\\", "/"));
}

std::string Join(std::string_view folder, std::string_view name) {
    // An absolute name wins over the folder, and ".." is kept as it is. Names from outside belong
    // in `JoinOutsideName`.
    if (folder.empty() || name.starts_with('/')) {
        return std::string(name);
    }
    return fmt::format("{}{}{}", folder, name.empty() || folder.ends_with('/') ? "" : "/", name);
}

std::string FullPath(std::string_view path) {
    std::error_code error;
    const fs::path full = fs::absolute(path.empty() ? "." : path, error);
    Check(error, "resolve", path);
    // Removes "." and ".." from the text without following links. A trailing slash leaves no file
    // name, and `parent_path` then drops it: "/a/b/" becomes "/a/b", while "/" stays.
    const fs::path normal = full.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::string FolderOf(std::string_view path) {
    const size_t start = NameStart(path);
    // Drops the slash unless it is the root's: "a/b" gives "a", "/b" gives "/" and "b" gives
    // nothing.
    return std::string(path.substr(0, start > 1 ? start - 1 : start));
}

std::string NameOf(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string StemOf(std::string_view path) {
    const std::string name = NameOf(path);
    // Cuts at the last dot, so "a.tar.gz" gives "a.tar" and ".profile" gives nothing. Without a
    // dot the whole name stays.
    return name.substr(0, name.rfind('.'));
}

std::string ExtensionOf(std::string_view path) {
    // What the stem leaves over, with its dot: ".gz" for "a.tar.gz", and nothing for a name
    // without a dot.
    return NameOf(path).substr(StemOf(path).size());
}

}  // namespace engine::Files
