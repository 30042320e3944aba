#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A compiled regular expression over UTF-8 text, with Unicode's character classes. Bytes that are not valid UTF-8
/// match nothing. Any thread may search with it.
class Regex {
public:
    /// Its views point into the text that was searched.
    struct Match {
        size_t start = 0;  ///< In bytes.
        /// The whole match, then each group. One that took no part is empty.
        std::vector<std::string_view> groups;

        size_t End() const { return start + groups[0].size(); }
    };

    /// Throws for a bad pattern. Options go into it: "(?s)" lets a dot match line breaks, "(?i)" ignores case.
    explicit Regex(std::string_view pattern);
    ~Regex();

    /// The first match from that byte on. Searches throw when the pattern backtracks without end.
    std::optional<Match> Find(std::string_view text, size_t from = 0) const;
    /// From left to right, without overlaps.
    std::vector<Match> FindAll(std::string_view text) const;
    /// `replacement` is taken as it stands.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Code;

    std::unique_ptr<Code> m_code;
};

}  // namespace engine
