/*
 * Splits the text once, in the constructor, into column names and rows of cells; the readers then
 * look cells up in the row that CurrentLine points at, which Next moves on.
 */
#include "boot/tables/TabFile.h"

#include <algorithm>

#include "engine/base/Error.h"

using namespace engine;

TabFile::TabFile(std::string fileName, std::string_view content) : m_fileName(std::move(fileName)) {
    // Empty lines are dropped, so the first line with content gives the names and blank lines make
    // no rows.
    for (const std::string& line : Text::Split(content, "\r\n", Text::EmptyParts::Drop)) {
        (m_title.empty() ? m_title : m_body.emplace_back()) = Text::Split(line, '\t');
    }
}

std::optional<std::string> TabFile::GetValueString(int column) const {
    if (CurrentLine < 0 || CurrentLine >= GetCount()) {
        throw Error("{} has no current row. Read its cells only after Next has returned true.", m_fileName);
    }
    const std::vector<std::string>& row = m_body[CurrentLine];
    // Rows may be shorter than the title, and the -1 of an unknown name also ends here as nothing.
    return column >= 0 && column < std::ssize(row) ? std::optional(row[column]) : std::nullopt;
}

int TabFile::NumberOf(std::string_view column) const {
    const auto found = std::ranges::find(m_title, column);
    return found != m_title.end() ? static_cast<int>(found - m_title.begin()) : -1;
}
