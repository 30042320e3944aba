#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"

/// Whole files and folders. Bytes are held in strings. Failures throw an `Error` that names the path and the reason.
/// Whatever writes, copies or moves a file makes the folders on the way and overwrites the target.
namespace engine::Files {

bool Exists(std::string_view path);
bool IsFile(std::string_view path);
bool IsFolder(std::string_view path);
int64_t Size(std::string_view path);
/// In local time.
DateTime LastWriteTime(std::string_view path);

std::string Read(std::string_view path);
/// Nothing when the file is missing or unreadable.
std::optional<std::string> TryRead(std::string_view path);
/// Drops a byte order mark.
std::string ReadText(std::string_view path);

void Write(std::string_view path, std::string_view bytes);
void Append(std::string_view path, std::string_view bytes);
/// Writes aside, flushes and renames, so that a crash leaves either the old content or the new.
void Replace(std::string_view path, std::string_view bytes);

void Copy(std::string_view from, std::string_view to);
/// Moves a file or a folder, also across file systems.
void Move(std::string_view from, std::string_view to);
/// Removes a file or an empty folder. False when there was none.
bool Remove(std::string_view path);

void MakeFolders(std::string_view path);
/// Removes a folder with all that is in it. False when there was none.
bool RemoveFolder(std::string_view path);

enum class Depth { Top, All };

/// These give sorted paths relative to the folder, and none for a folder that is missing.
std::vector<std::string> ListFiles(std::string_view folder, Depth depth = Depth::Top);
std::vector<std::string> ListFolders(std::string_view folder, Depth depth = Depth::Top);

/// Whether a name stays below any folder it is joined to: not empty or absolute, and without ".." steps or NULs.
bool IsSafeName(std::string_view name);
/// Joins a name that came from a peer, a file or a script to a folder. Throws unless it is safe.
/// Backslashes count as slashes.
std::string JoinOutsideName(std::string_view folder, std::string_view name);

/// Joins two trusted parts with one slash. An absolute `name` stands alone.
std::string Join(std::string_view folder, std::string_view name);
/// Absolute, and without "." and ".." steps.
std::string FullPath(std::string_view path);

/// The parts of "a/b/c.tar.gz" are "a/b", "c.tar.gz", "c.tar" and ".gz". Backslashes count as slashes.
std::string FolderOf(std::string_view path);
std::string NameOf(std::string_view path);
std::string StemOf(std::string_view path);
std::string ExtensionOf(std::string_view path);

}  // namespace engine::Files
