/*
 * Builds the GL programs of one pass, one for each combination of its keywords that is asked for.
 * KeyOf folds a keyword set into a bit mask, Variant looks that mask up among the programs it
 * holds, and Compile unfolds a new mask into #defines ahead of the pass's code. WritesBeyondTarget
 * needs no program: it searches the source text, stripped of comments, and remembers the answer.
 */
#include "engine/graphics/internal/CompiledPass.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/graphics/shader/KeywordSet.h"

#include <cctype>
#include <string>
#include <string_view>

namespace engine::gl {
namespace {

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The words of `text` that begin with `prefix`, each with the line that holds it.
template <class Visit>
bool AnyWordStarting(std::string_view text, std::string_view prefix, bool whole, Visit visit) {
    for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        const bool starts = at == 0 || !IsWordCharacter(text[at - 1]);
        const size_t end = at + prefix.size();
        // Unless `whole` is set, the word may go on: "imageAtomic" also finds imageAtomicAdd.
        const bool ends = !whole || end == text.size() || !IsWordCharacter(text[end]);
        if (!starts || !ends) {
            continue;
        }
        const size_t lineStart = text.rfind('\n', at);
        const size_t lineEnd = text.find('\n', at);
        const size_t first = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        if (visit(text.substr(first, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - first))) {
            return true;
        }
    }
    return false;
}

/// Comments become spaces; lines stay where they are.
std::string WithoutComments(std::string_view text) {
    std::string code(text);
    for (size_t at = 0; at + 1 < code.size(); ++at) {
        if (code[at] != '/' || (code[at + 1] != '/' && code[at + 1] != '*')) {
            continue;
        }
        const bool isLine = code[at + 1] == '/';
        const size_t end = isLine ? code.find('\n', at) : code.find("*/", at + 2);
        const size_t stop = end == std::string::npos ? code.size() : end + (isLine ? 0 : 2);
        for (size_t i = at; i < stop; ++i) {
            if (code[i] != '\n') {
                code[i] = ' ';
            }
        }
        at = stop;
    }
    return code;
}

}  // namespace

// Keywords play no part, so a write inside an #if that a variant leaves out counts too. A buffer
// passes as read-only just when "readonly" stands on the same line as the word "buffer".
bool CompiledPass::WritesBeyondTarget() const {
    if (!m_writesBeyondTarget) {
        const std::string code = WithoutComments(m_pass.code.text);
        const std::string_view text = code;
        const auto always = [](std::string_view) { return true; };
        const auto isWritable = [](std::string_view line) { return line.find("readonly") == std::string_view::npos; };
        m_writesBeyondTarget =
            AnyWordStarting(text, "imageStore", false, always) || AnyWordStarting(text, "imageAtomic", false, always) ||
            AnyWordStarting(text, "atomic", false, always) || AnyWordStarting(text, "buffer", true, isWritable);
    }
    return *m_writesBeyondTarget;
}

// With keywords A, B and C in the pass, a set of B and C gives binary 110, or 6. Keywords that the
// pass lacks add nothing, so sets that differ only in those share a program. The key has room for
// 64 keywords.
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
    // A failed compile is stored as null and so is found, not repeated, next time; if Compile
    // throws, nothing is stored. The vector may move its entries as it grows, but not the programs
    // they point to.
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
    // Both stages come from the same text, in which VERTEX or FRAGMENT can pick the part and
    // VARYING turns into out or in.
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
