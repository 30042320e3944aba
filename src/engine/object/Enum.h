#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The names of an enumeration, for scripts and content. Empty until `BRASK_ENUM` has run; its numbers work without.
struct EnumInfo {
    struct Entry {
        std::string name;
        int64_t value;
    };

    std::string fullName;  ///< "Engine.LoadSceneMode"
    std::vector<Entry> entries;

    std::optional<int64_t> Find(std::string_view name) const;
    /// The number's digits when it has no name.
    std::string NameOf(int64_t value) const;

    /// In the order of registration.
    static std::span<const EnumInfo* const> All();
};

namespace detail {

template <class E>
inline EnumInfo g_enumInfo;

/// Holds the spelling of `T`, which `OutsideName` extracts.
template <class T>
const char* Spelling() {
    return __PRETTY_FUNCTION__;
}

/// "engine::Light" becomes "Engine.Light".
std::string OutsideName(std::string_view spelling);
void RegisterEnum(EnumInfo& info, std::string_view spelling, std::string_view names, std::span<const int64_t> values);

template <class E>
EnumInfo& RegisterEnum(std::string_view names, std::initializer_list<E> values) {
    std::vector<int64_t> numbers;
    for (const E value : values) {
        numbers.push_back(static_cast<int64_t>(value));
    }
    RegisterEnum(g_enumInfo<E>, Spelling<E>(), names, numbers);
    return g_enumInfo<E>;
}

}  // namespace detail

template <class E>
std::string EnumName(E value) {
    return detail::g_enumInfo<E>.NameOf(static_cast<int64_t>(value));
}

}  // namespace engine

/// Registers an enumeration and its names, from `Describe` or `RegisterTypes`: `BRASK_ENUM(Space, World, Self);`.
/// It yields the `EnumInfo`, whose `fullName` may be changed.
#define BRASK_ENUM(Enum, ...)                                                     \
    []() -> ::engine::EnumInfo& {                                                 \
        using enum Enum;                                                          \
        return ::engine::detail::RegisterEnum<Enum>(#__VA_ARGS__, {__VA_ARGS__}); \
    }()
