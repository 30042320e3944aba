#pragma once

#include <cstdint>

namespace engine {

/// Counts every change that can make a bound pass stale: a property, a keyword, a texture's content, the GL state.
/// While it stands still, binding the same pass again is free.
class ChangeStamp {
public:
    static std::uint64_t Current() { return s_current; }
    /// Records a change, and returns a number that no earlier change had.
    static std::uint64_t Advance() { return ++s_current; }

private:
    static inline std::uint64_t s_current = 0;
};

}  // namespace engine
