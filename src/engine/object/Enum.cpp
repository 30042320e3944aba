/*
 * Keeps the names and numbers of registered enumerations and looks them up in either direction.
 * Registration fills an `EnumInfo` once and lists its address, so the info must outlive the list.
 */
#include "engine/object/Enum.h"

#include <algorithm>

#include "engine/base/Text.h"

namespace engine {
namespace {

std::vector<const EnumInfo*> s_enums;

}  // namespace

std::optional<int64_t> EnumInfo::Find(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found != entries.end() ? std::optional(found->value) : std::nullopt;
}

std::string EnumInfo::NameOf(int64_t value) const {
    // When two names share a number, the one declared first wins.
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found != entries.end() ? found->name : std::to_string(value);
}

std::span<const EnumInfo* const> EnumInfo::All() {
    return s_enums;
}

std::string detail::OutsideName(std::string_view spelling) {
    constexpr std::string_view kLead = "T = ";
    // A spelling that ends in "[T = engine::Light]" is cut to "engine::Light": the lead goes here,
    // the closing bracket next.
    spelling.remove_prefix(spelling.find(kLead) + kLead.size());
    spelling.remove_suffix(1);
    std::string name = Text::Replace(Text::Replace(spelling, "(anonymous namespace)::", ""), "::", ".");
    if (name.starts_with("engine.")) {
        name[0] = 'E';
    }
    return name;
}

void detail::RegisterEnum(EnumInfo& info, std::string_view spelling, std::string_view names,
                          std::span<const int64_t> values) {
    // Registering again changes nothing, so `s_enums` gets no duplicate and a replaced `fullName`
    // survives.
    if (!info.entries.empty()) {
        return;
    }
    info.fullName = OutsideName(spelling);
    const std::vector<std::string> parts = Text::Split(names, ',');
    for (size_t index = 0; index < values.size(); ++index) {
        info.entries.push_back({std::string(Text::Trim(parts.at(index))), values[index]});
    }
    s_enums.push_back(&info);
}

}  // namespace engine
