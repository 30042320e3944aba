/*
 * Joins shader code line by line and remembers where each line came from, so that a line of the
 * joined text can be traced back to its file. Text and origins grow together: origins[n - 1]
 * belongs to line n.
 */
#include "engine/graphics/shader/ShaderDefinition.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {

void ShaderCode::AddLine(std::string_view line, std::string_view file, int number) {
    // Most lines come from the file of the line before.
    int index = origins.empty() ? -1 : origins.back().file;
    if (index < 0 || files[index] != file) {
        const auto known = std::ranges::find(files, file);
        index = static_cast<int>(known - files.begin());
        if (known == files.end()) {
            files.emplace_back(file);
        }
    }
    origins.push_back({index, number});
    text.append(line).push_back('\n');
}

std::string ShaderCode::Locate(int line) const {
    if (origins.empty()) {
        return "(no code)";
    }
    // Lines out of range are clamped: with 10 lines, 0 gives the first.
    const Origin& origin = origins[std::clamp(line, 1, static_cast<int>(origins.size())) - 1];
    return fmt::format("{}:{}", files[origin.file], origin.line);
}

}  // namespace engine
