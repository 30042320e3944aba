#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One value for the formatter. It refers to text without owning it.
class FormatArgument {
public:
    FormatArgument(bool value) : m_value(value) {}
    FormatArgument(char value) : m_value(value) {}
    FormatArgument(float value) : m_value(value) {}
    FormatArgument(double value) : m_value(value) {}
    FormatArgument(const char* text) : m_value(std::string_view(text ? text : "")) {}
    FormatArgument(std::string_view text) : m_value(text) {}
    FormatArgument(const std::string& text) : m_value(std::string_view(text)) {}
    FormatArgument(const void*) = delete;

    template <std::signed_integral T>
    FormatArgument(T value) : m_value(int64_t{value}), m_bytes(sizeof(T)) {}
    template <std::unsigned_integral T>
    FormatArgument(T value) : m_value(uint64_t{value}), m_bytes(sizeof(T)) {}

    /// An enumeration prints as its number.
    template <class T>
        requires std::is_enum_v<T>
    FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}

    std::string ToText(std::string_view format) const;

private:
    std::variant<bool, char, int64_t, uint64_t, float, double, std::string_view> m_value;
    int m_bytes = 0;  ///< An integer's width, which shows when a negative one is written in hexadecimal.
};

/// Without a format, floats have 7 significant digits, doubles 15, and booleans read "True" and "False".
/// A number format is one of the letters D, E, F, G, N, P, R and X with an optional precision ("F2", "N0", "x8"),
/// or a picture ("0.00", "#,##0.#", "00", "0.0%"). Halves round away from zero. Throws on a bad format.
inline std::string ToText(const FormatArgument& value, std::string_view format = {}) {
    return value.ToText(format);
}

/// Fills in "{0}", "{1:F2}" and "{2,-8}" (padded on the right); "{{" and "}}" are braces. Throws on a bad pattern.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
    return FormatList(pattern, {list.begin(), list.size()});
}

/// The values' texts, one after the other.
template <class... Arguments>
std::string Concat(const Arguments&... arguments) {
    std::string text;
    ((text += ToText(arguments)), ...);
    return text;
}

}  // namespace engine
