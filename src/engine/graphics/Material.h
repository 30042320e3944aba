#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/shader/KeywordSet.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A shader with values for its properties, and keywords. A property that was never set has the shader's default.
/// Values stay when the shader is changed. Without a live shader it draws as the error shader.
class Material : public Object {
    BRASK_CLASS(Material, Object)

public:
    Material();
    /// Named after the shader.
    explicit Material(Handle<Shader> shader);

    /// A new material with the same name, shader, values, keywords, queue and passes.
    Material& Copy() const;
    /// Takes the other's values, keywords, queue and passes in place of its own, and keeps its shader.
    void CopyPropertiesFromMaterial(const Material& other);

    Handle<Shader> GetShader() const { return m_shader; }
    void SetShader(Handle<Shader> shader);
    /// The shader that draws: its own, or the error shader.
    Shader& DrawingShader() const { return m_shader && m_shader->IsReadable() ? *m_shader : Shader::ErrorShader(); }

    /// Setting -1 goes back to the shader's queue.
    int GetRenderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : DrawingShader().GetRenderQueue(); }
    void SetRenderQueue(int queue);
    bool IsInstancingEnabled() const { return m_enableInstancing; }
    void SetInstancingEnabled(bool enabled) { m_enableInstancing = enabled; }

    int PassCount() const { return DrawingShader().PassCount(); }
    int FindPass(std::string_view name) const { return DrawingShader().FindPass(name); }
    /// `pass` is a pass's "LightMode" or its name. A disabled pass is left out when drawing by tags.
    void SetShaderPassEnabled(ShaderName pass, bool enabled);
    bool GetShaderPassEnabled(ShaderName pass) const { return !m_disabledPasses.Has(pass); }
    /// Whether drawing by tags includes the pass at this index.
    bool DrawsPass(int index) const;
    // Whether a pass that it draws, with its keywords and the global ones, plain or instanced, reads a renderer's
    // light-probe constants (`ProbeConstants`), or its point and spot lights ("_LightIndices"). Only then are they
    // found for the renderer, as a block of probe constants of its own, or other lights than its neighbours', keep it
    // from batching. The variants are compiled when first asked for.
    bool ReadsLightProbes() const { return ObjectReads().lightProbes; }
    bool ReadsLightIndices() const { return ObjectReads().lightIndices; }

    void EnableKeyword(ShaderName keyword) { m_keywords.Set(keyword, true); }
    void DisableKeyword(ShaderName keyword) { m_keywords.Set(keyword, false); }
    void SetKeyword(ShaderName keyword, bool enabled) { m_keywords.Set(keyword, enabled); }
    bool IsKeywordEnabled(ShaderName keyword) const { return m_keywords.Has(keyword); }
    const KeywordSet& Keywords() const { return m_keywords; }
    std::vector<std::string> ShaderKeywords() const;
    void SetShaderKeywords(const std::vector<std::string>& keywords);

    /// Declared by the shader, or set on this material.
    bool HasProperty(ShaderName name) const { return Owner(name).Has(name); }
    /// Only what was set.
    const MaterialPropertyBlock& Values() const { return m_values; }

    void SetFloat(ShaderName name, float value) { m_values.SetFloat(name, value); }
    void SetInt(ShaderName name, int value) { m_values.SetInt(name, value); }
    void SetVector(ShaderName name, const Vector4& value) { m_values.SetVector(name, value); }
    void SetColor(ShaderName name, const Color& value) { m_values.SetColor(name, value); }
    void SetMatrix(ShaderName name, const Matrix4x4& value) { m_values.SetMatrix(name, value); }
    void SetFloatArray(ShaderName name, std::span<const float> values) { m_values.SetFloatArray(name, values); }
    void SetVectorArray(ShaderName name, std::span<const Vector4> values) { m_values.SetVectorArray(name, values); }
    void SetColorArray(ShaderName name, std::span<const Color> values) { m_values.SetColorArray(name, values); }
    void SetMatrixArray(ShaderName name, std::span<const Matrix4x4> values) { m_values.SetMatrixArray(name, values); }
    void SetTexture(ShaderName name, Handle<Texture> texture) { m_values.SetTexture(name, texture); }
    void SetBuffer(ShaderName name, std::shared_ptr<GraphicsBuffer> buffer);

    float GetFloat(ShaderName name) const { return Owner(name).GetFloat(name); }
    int GetInt(ShaderName name) const { return Owner(name).GetInt(name); }
    Vector4 GetVector(ShaderName name) const { return Owner(name).GetVector(name); }
    Color GetColor(ShaderName name) const { return Owner(name).GetColor(name); }
    Matrix4x4 GetMatrix(ShaderName name) const { return Owner(name).GetMatrix(name); }
    Handle<Texture> GetTexture(ShaderName name) const { return m_values.GetTexture(name); }

    /// A shader reads these as the vector named like the texture with "_ST" appended.
    Vector2 GetTextureScale(ShaderName texture) const;
    Vector2 GetTextureOffset(ShaderName texture) const;
    void SetTextureScale(ShaderName texture, Vector2 scale);
    void SetTextureOffset(ShaderName texture, Vector2 offset);

    // "_Color" and "_MainTex".
    Color MainColor() const;
    void SetMainColor(const Color& color);
    Handle<Texture> MainTexture() const;
    void SetMainTexture(Handle<Texture> texture);
    Vector2 MainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);
    Vector2 MainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);

protected:
    void OnCopied(const Object& source) override;

private:
    const MaterialPropertyBlock& Owner(ShaderName name) const {
        return m_values.Has(name) || !m_shader ? m_values : m_shader->Defaults();
    }
    Vector4 ScaleOffset(ShaderName texture) const;

    /// What its drawn passes read of a renderer's own.
    struct PerObjectReads {
        bool lightProbes = false;
        bool lightIndices = false;
    };
    /// All that `PerObjectReads` depends on.
    struct ReadsQuestion {
        ObjectId shader;
        std::uint64_t keywords = 0;
        std::uint64_t globalKeywords = 0;
        std::uint64_t disabledPasses = 0;
        bool suitsPipeline = false;
        bool isInstanced = false;

        bool operator==(const ReadsQuestion&) const = default;
    };
    const PerObjectReads& ObjectReads() const;

    Handle<Shader> m_shader;
    MaterialPropertyBlock m_values;
    KeywordSet m_keywords;
    KeywordSet m_disabledPasses;
    int m_renderQueue = -1;
    bool m_enableInstancing = false;
    mutable std::optional<ReadsQuestion> m_readsQuestion;  ///< The last asked, whose answer is `m_reads`.
    mutable PerObjectReads m_reads;
};

}  // namespace engine
