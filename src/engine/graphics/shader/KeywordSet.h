#pragma once

#include "engine/graphics/ShaderName.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

/// The keywords that are switched on, in the order in which they were.
class KeywordSet {
public:
    KeywordSet() = default;
    KeywordSet(std::initializer_list<ShaderName> keywords);

    void Set(ShaderName keyword, bool enabled);
    void Clear();
    bool Has(ShaderName keyword) const;
    const std::vector<ShaderName>& Names() const { return m_names; }

    /// Sets with equal stamps have equal content.
    std::uint64_t Stamp() const { return m_stamp; }

private:
    std::vector<ShaderName> m_names;
    std::uint64_t m_stamp = 0;
};

}  // namespace engine
