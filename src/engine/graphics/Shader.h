#pragma once

#include "engine/content/AssetTypes.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/shader/KeywordSet.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ShaderDefinition;
namespace gl {
class CompiledPass;
}

/// Passes of GLSL with their state, and the properties that a material gives them (docs/shaders.md). The object's name
/// is the one that its text declares. Each variant is compiled when it is first drawn or warmed up.
class Shader : public Object {
    BRASK_CLASS(Shader, Object)

public:
    /// The "LightMode" of a pass that names none.
    static constexpr std::string_view kDefaultPassTag = "SRPDefaultUnlit";

    Shader();
    ~Shader() override;

    /// A live shader of that name, or else one of the engine's own (shaders/engine), or null.
    static Shader* Find(std::string_view name);
    /// Throws for a fault in the directives. The text can include only the engine's files.
    static Shader& FromText(std::string_view text, std::string_view fileName = "inline.shader");
    /// Draws magenta.
    static Shader& ErrorShader();

    /// What every shader sees, where neither a block nor the material has a value.
    static MaterialPropertyBlock& Globals();
    static KeywordSet& GlobalKeywords();
    static void EnableKeyword(ShaderName keyword) { GlobalKeywords().Set(keyword, true); }
    static void DisableKeyword(ShaderName keyword) { GlobalKeywords().Set(keyword, false); }
    static bool IsKeywordEnabled(ShaderName keyword) { return GlobalKeywords().Has(keyword); }
    /// A shader whose "RenderPipeline" tag names another pipeline has no enabled passes.
    static ShaderName GlobalRenderPipeline();
    static void SetGlobalRenderPipeline(ShaderName pipeline);

    /// Gives an empty shader its content.
    void Define(ShaderDefinition definition);
    /// Gives an empty shader its name now, and its content when anything first asks for it: a game loads its shaders
    /// together, and draws with few of them soon. `parse` runs on the main thread. What it throws is logged as a load
    /// of `origin` that fails, and the shader is then destroyed, as is one whose load fails: no name finds it, and its
    /// materials draw with the error shader.
    void DefineLater(std::string name, std::function<ShaderDefinition()> parse, AssetTypes::PayloadOrigin origin);
    /// Reads the content of a shader defined later now, if it has not been. False when it cannot, which destroys it.
    bool IsReadable() const;
    const ShaderDefinition& Definition() const {
        Parse();
        return *m_definition;
    }

    int GetRenderQueue() const {
        Parse();
        return m_renderQueue;
    }
    /// Empty when there is no such tag.
    std::string GetTag(std::string_view tag) const;
    bool SuitsPipeline() const {
        Parse();
        return m_pipeline == ShaderName() || m_pipeline == GlobalRenderPipeline();
    }
    /// Whether every pass compiles, with no keywords on.
    bool IsSupported();
    /// Every declared property, with its default.
    const MaterialPropertyBlock& Defaults() const {
        Parse();
        return m_defaults;
    }

    int PassCount() const {
        Parse();
        return static_cast<int>(m_passTags.size());
    }
    /// Each pass's "LightMode".
    std::span<const ShaderName> PassTags() const {
        Parse();
        return m_passTags;
    }
    /// By name, ignoring case. -1 when there is none.
    int FindPass(std::string_view name) const;
    /// Compiles that variant now. False when it does not compile.
    bool WarmUp(int pass, const KeywordSet& keywords);

    /// For the drawing code. `index` must be that of a pass.
    gl::CompiledPass& Pass(int index) const;

protected:
    void OnDestroy() override;

private:
    void Parse() const {
        if (m_parse) {
            ParseNow();
        }
    }
    void ParseNow() const;
    void Fill(ShaderDefinition definition) const;
    void Register();

    // Filled by Define, or by the first Parse after DefineLater.
    mutable std::unique_ptr<ShaderDefinition> m_definition;
    mutable std::vector<std::unique_ptr<gl::CompiledPass>> m_passes;
    mutable std::vector<ShaderName> m_passTags;
    mutable MaterialPropertyBlock m_defaults;
    mutable ShaderName m_pipeline;
    mutable int m_renderQueue = RenderQueue::kGeometry;

    mutable std::function<ShaderDefinition()> m_parse;
    AssetTypes::PayloadOrigin m_origin;  ///< Of the content that `m_parse` reads.
    bool m_isDefined = false;
};

}  // namespace engine
