#include "engine/base/Format.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr int kWidestField = 10'000;

[[noreturn]] void Refuse(std::string_view pattern, std::string_view reason) {
    throw Error("The format \"{}\" is not valid: {}.", pattern, reason);
}

/// Cuts the text at the first separator, and returns what followed it.
std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
    const size_t position = text.find(separator);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tail = text.substr(position + 1);
    text = text.substr(0, position);
    return tail;
}

/// `field` is what stands between the braces: INDEX[,WIDTH][:FORMAT].
std::string FillField(std::string_view pattern, std::string_view field, std::span<const FormatArgument> arguments) {
    const std::string_view format = CutAt(field, ':').value_or("");
    const std::optional<int> width = Text::TryParse<int>(CutAt(field, ',').value_or("0"));
    const std::optional<uint32_t> index = Text::TryParse<uint32_t>(field);
    if (!index || !width || *width < -kWidestField || *width > kWidestField) {
        Refuse(pattern, "a field must read {INDEX,WIDTH:FORMAT}; write {{ for a brace");
    }
    if (*index >= arguments.size()) {
        Refuse(pattern, fmt::format("it asks for argument {}, and {} were given", *index, arguments.size()));
    }
    std::string text = arguments[*index].ToText(format);
    if (*width == 0) {
        return text;
    }
    return *width > 0 ? Text::PadLeft(text, *width) : Text::PadRight(text, -*width);
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    std::string_view rest = pattern;
    for (size_t brace; (brace = rest.find_first_of("{}")) != std::string_view::npos;) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        if (close == 0 || close == std::string_view::npos) {
            Refuse(pattern, "a brace has no partner; write it twice to show it");
        }
        text += FillField(pattern, rest.substr(1, close - 1), arguments);
        rest.remove_prefix(close + 1);
    }
    text += rest;
    return text;
}

}  // namespace engine
