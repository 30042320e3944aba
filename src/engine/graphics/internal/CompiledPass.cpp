#include "engine/graphics/internal/CompiledPass.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/graphics/shader/KeywordSet.h"

namespace engine::gl {

CompiledPass::VariantKey CompiledPass::KeyOf(const KeywordSet& keywords) const {
    VariantKey key = 0;
    for (const ShaderName keyword : keywords.Names()) {
        for (size_t bit = 0; bit < m_pass.keywords.size(); ++bit) {
            key |= VariantKey{m_pass.keywords[bit] == keyword} << bit;
        }
    }
    return key;
}

Program* CompiledPass::Variant(VariantKey key) {
    for (const auto& [known, program] : m_variants) {
        if (known == key) {
            return program.get();
        }
    }
    return m_variants.emplace_back(key, Compile(key)).second.get();
}

std::unique_ptr<Program> CompiledPass::Compile(VariantKey key) const {
    std::string defines;
    std::string keywords;
    for (size_t bit = 0; bit < m_pass.keywords.size(); ++bit) {
        if (key >> bit & 1) {
            defines += "#define " + m_pass.keywords[bit].Text() + " 1\n";
            keywords += " " + m_pass.keywords[bit].Text();
        }
    }
    const Program::Stage stages[] = {{GL_VERTEX_SHADER, defines + "#define VERTEX 1\n#define VARYING out\n"},
                                     {GL_FRAGMENT_SHADER, defines + "#define FRAGMENT 1\n#define VARYING in\n"}};
    // A missing driver is no fault of the shader's.
    EnsureContext();
    try {
        return std::make_unique<Program>(m_pass.code, stages, m_shader.properties);
    } catch (const Error& error) {
        Log::Error(fmt::format("Shader \"{}\", pass \"{}\"{}{}, does not compile:\n{}", m_shader.name,
                               m_pass.name.Text(), keywords.empty() ? "" : " with", keywords, error.what()));
        return nullptr;
    }
}

}  // namespace engine::gl
