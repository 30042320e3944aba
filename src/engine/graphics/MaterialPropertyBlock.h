#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/graphics/shader/KeywordSet.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class GraphicsBuffer;
class Texture;

/// Shader values by name: a renderer's overrides, and also what materials and the globals keep theirs in.
/// A plain value; clearing, refilling and assigning reuse its memory. A value that was never set reads as zero or null.
class MaterialPropertyBlock {
    BRASK_CLASS(MaterialPropertyBlock)

public:
    /// One value. Numbers of every shape are a run of floats, which the shader's declaration gives a meaning.
    struct Entry {
        ShaderName name;
        std::uint32_t offset = 0;
        std::uint32_t count = 0;
        std::uint32_t capacity = 0;
        Handle<Texture> texture;
        std::shared_ptr<GraphicsBuffer> buffer;
    };

    void SetFloat(ShaderName name, float value);
    void SetInt(ShaderName name, int value);
    void SetVector(ShaderName name, const Vector4& value);
    void SetColor(ShaderName name, const Color& value);
    void SetMatrix(ShaderName name, const Matrix4x4& value);
    void SetFloatArray(ShaderName name, std::span<const float> values);
    void SetVectorArray(ShaderName name, std::span<const Vector4> values);
    void SetColorArray(ShaderName name, std::span<const Color> values);
    void SetMatrixArray(ShaderName name, std::span<const Matrix4x4> values);
    void SetTexture(ShaderName name, Handle<Texture> texture);
    void SetBuffer(ShaderName name, std::shared_ptr<GraphicsBuffer> buffer);

    float GetFloat(ShaderName name) const;
    int GetInt(ShaderName name) const;
    Vector4 GetVector(ShaderName name) const;
    Color GetColor(ShaderName name) const;
    Matrix4x4 GetMatrix(ShaderName name) const;
    /// The floats of a value of any shape. Good until the block next changes.
    std::span<const float> GetFloatArray(ShaderName name) const;
    std::vector<Vector4> GetVectorArray(ShaderName name) const;
    Handle<Texture> GetTexture(ShaderName name) const;

    /// Switches a shader keyword on or off for the draws that take their values from this block, besides the material's
    /// and the global keywords: the engine's way of picking a variant for some draws alone, as for a graphic under a
    /// soft mask.
    void SetKeyword(ShaderName keyword, bool enabled);
    const KeywordSet& Keywords() const { return m_keywords; }

    bool Has(ShaderName name) const { return Find(name) != nullptr; }
    /// Without values and keywords: a block that only switches a keyword still picks its draws' variant.
    bool IsEmpty() const { return m_entries.empty() && m_keywords.Names().empty(); }
    void Clear();

    /// In ascending order of name id.
    std::span<const Entry> Entries() const { return m_entries; }
    std::span<const float> Numbers(const Entry& entry) const { return {m_numbers.data() + entry.offset, entry.count}; }
    /// Blocks with equal stamps have equal content.
    std::uint64_t Stamp() const { return m_stamp; }

private:
    const Entry* Find(ShaderName name) const;
    Entry& FindOrAdd(ShaderName name);
    void SetNumbers(ShaderName name, std::span<const std::byte> floats);
    template <class T>
    T Read(ShaderName name) const;

    std::vector<Entry> m_entries;
    std::vector<float> m_numbers;
    KeywordSet m_keywords;
    std::uint64_t m_stamp = 0;
};

}  // namespace engine
