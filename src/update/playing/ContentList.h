#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

/// One line of a content list: name, size and MD5, with tabs between them.
struct FileListItem {
    std::string fileName;
    int64_t length = 0;
    std::string md5;

    /// Nothing unless the line has exactly three pieces. A size that is no number counts as 0.
    static std::optional<FileListItem> Parse(std::string_view line);
    std::string ToLine() const;
};

/// The text form that content lists, the bundle catalogue and the usage logs share.
namespace ContentList {

/// All lines that are not empty. Throws when the file cannot be read.
std::vector<std::string> ReadLines(std::string_view path);
/// The same, without the comments.
std::vector<std::string> ReadEntryLines(std::string_view path);
bool IsComment(std::string_view line);
/// Several tabs in a row count as one.
std::vector<std::string> Pieces(std::string_view line);
/// Empty for a line of tabs only.
std::string FirstPiece(std::string_view line);

}  // namespace ContentList

}  // namespace BraskEngine
