#pragma once

#include "engine/graphics/internal/Program.h"
#include "engine/graphics/shader/ShaderDefinition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class KeywordSet;
}

namespace engine::gl {

/// The variants of one pass that have been asked for. The shader's definition must outlive it.
class CompiledPass {
public:
    /// A bit for each of the pass's keywords.
    using VariantKey = std::uint64_t;

    CompiledPass(const ShaderDefinition& shader, const PassDefinition& pass) : m_shader(shader), m_pass(pass) {}

    const PassDefinition& Definition() const { return m_pass; }
    VariantKey KeyOf(const KeywordSet& keywords) const;
    /// Compiles on first use. Null, with the reason logged that once, when it does not compile.
    Program* Variant(VariantKey key);
    void ReleaseVariants() { m_variants.clear(); }
    /// Whether its code may write anything but the framebuffer: an image, an atomic counter or a storage buffer that
    /// is not read-only.
    bool WritesBeyondTarget() const;

private:
    std::unique_ptr<Program> Compile(VariantKey key) const;

    const ShaderDefinition& m_shader;
    const PassDefinition& m_pass;
    std::vector<std::pair<VariantKey, std::unique_ptr<Program>>> m_variants;
    mutable std::optional<bool> m_writesBeyondTarget;
};

}  // namespace engine::gl
