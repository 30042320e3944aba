/*
 * Reads the tab-separated text lists and turns a line into a FileListItem or back. ReadEntryLines
 * builds on ReadLines, and both Parse and FirstPiece split through Pieces, so they agree on what a
 * column is.
 */
#include "update/playing/ContentList.h"

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

using namespace engine;

namespace BraskEngine {

std::optional<FileListItem> FileListItem::Parse(std::string_view line) {
    std::vector<std::string> pieces = ContentList::Pieces(line);
    // Empty pieces are dropped, so a line with one blank column comes out with two pieces and is
    // refused.
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    // ToLine writes the size with thousands separators, so 1234567 comes back as "1,234,567" and
    // must lose its commas before it parses.
    const int64_t length = Text::TryParse<int64_t>(Text::Replace(pieces[1], ",", "")).value_or(0);
    return FileListItem{std::move(pieces[0]), length, std::move(pieces[2])};
}

std::string FileListItem::ToLine() const {
    return Format("{0}\t{1:N0}\t{2}", fileName, length, md5);
}

std::vector<std::string> ContentList::ReadLines(std::string_view path) {
    std::vector<std::string> lines = Text::SplitLines(Files::ReadText(path));
    std::erase(lines, "");
    return lines;
}

std::vector<std::string> ContentList::ReadEntryLines(std::string_view path) {
    std::vector<std::string> lines = ReadLines(path);
    std::erase_if(lines, &IsComment);
    return lines;
}

bool ContentList::IsComment(std::string_view line) {
    return line.starts_with('#');
}

std::vector<std::string> ContentList::Pieces(std::string_view line) {
    return Text::Split(line, '\t', Text::EmptyParts::Drop);
}

std::string ContentList::FirstPiece(std::string_view line) {
    const std::vector<std::string> pieces = Pieces(line);
    return pieces.empty() ? "" : pieces.front();
}

}  // namespace BraskEngine
