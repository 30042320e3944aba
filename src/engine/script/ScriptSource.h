#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where a state's `require`, `dofile` and `DoFile` get their scripts. This one reads files along its search paths.
class ScriptSource {
public:
    virtual ~ScriptSource() = default;

    /// In a pattern, "?" stands for the script's name. One that is listed already is ignored.
    void AddSearchPath(std::string pattern);
    std::span<const std::string> SearchPaths() const { return m_searchPaths; }

    /// A script as a state runs it: its source, or its code compiled by `LuaState::Compile`.
    struct Script {
        std::string code;
        bool isCompiled = false;
    };

    /// `name` has "/" between folders, and may end in ".lua". Nothing when there is no such script.
    virtual std::optional<std::string> ReadFile(std::string_view name);
    /// The script that `require` and `DoFile` run for `name`. A source answers compiled code only where it was checked
    /// as its scripts are, as compiled code can do what no script can; this one reads source text.
    virtual std::optional<Script> ReadScript(std::string_view name);

    /// The path that a search pattern gives for a name.
    static std::string Expand(std::string_view pattern, std::string_view name);
    static std::string WithExtension(std::string_view name);

private:
    std::vector<std::string> m_searchPaths;
};

}  // namespace engine
