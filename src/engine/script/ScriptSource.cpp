/*
 * Turns script names into paths by filling them into search patterns, and reads the first file
 * that can be read as source text.
 */
#include "engine/script/ScriptSource.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr std::string_view kExtension = ".lua";

}  // namespace

// Order matters, as earlier patterns win. A repeated one keeps its first position.
void ScriptSource::AddSearchPath(std::string pattern) {
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), pattern) == m_searchPaths.end()) {
        m_searchPaths.push_back(std::move(pattern));
    }
}

std::optional<std::string> ScriptSource::ReadFile(std::string_view name) {
    // An absolute name skips the search paths: "/a/b" reads "/a/b.lua" and nothing else.
    if (name.starts_with('/')) {
        return Files::TryRead(WithExtension(name));
    }
    for (const std::string& pattern : m_searchPaths) {
        if (auto script = Files::TryRead(Expand(pattern, name))) {
            return script;
        }
    }
    return std::nullopt;
}

std::optional<ScriptSource::Script> ScriptSource::ReadScript(std::string_view name) {
    std::optional<std::string> code = ReadFile(name);
    return code ? std::optional<Script>(Script{.code = std::move(*code)}) : std::nullopt;
}

// The pattern brings its own extension, so the name's is cut: "scripts/?.lua" with "ui/Main.lua"
// gives "scripts/ui/Main.lua".
std::string ScriptSource::Expand(std::string_view pattern, std::string_view name) {
    if (name.ends_with(kExtension)) {
        name.remove_suffix(kExtension.size());
    }
    return Text::Replace(pattern, "?", name);
}

std::string ScriptSource::WithExtension(std::string_view name) {
    return std::string(name).append(name.ends_with(kExtension) ? "" : kExtension);
}

}  // namespace engine
