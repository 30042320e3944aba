#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace engine {

/// A shader property, keyword or pass tag, as a number that is cheap to compare. It converts from its text, which
/// costs a look-up (keep the result where that matters), and from its id. Ids differ from run to run.
class ShaderName {
public:
    constexpr ShaderName() = default;
    constexpr ShaderName(int id) : m_id(id) {}
    ShaderName(std::string_view text);
    ShaderName(const char* text) : ShaderName(std::string_view(text)) {}
    ShaderName(const std::string& text) : ShaderName(std::string_view(text)) {}

    /// Positive, or 0 for the empty text.
    constexpr int Id() const { return m_id; }
    /// Empty for an id that no text has.
    const std::string& Text() const;
    /// The name that a texture's scale and offset go by: this one with "_ST" appended.
    ShaderName ScaleOffsetName() const;

    constexpr auto operator<=>(const ShaderName&) const = default;

private:
    int m_id = 0;
};

}  // namespace engine
