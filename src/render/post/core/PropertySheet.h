#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"

#include <memory>
#include <string_view>
#include <vector>

namespace PostProcessing {

/// A material of an effect's shader and the values of its next draw. The block is copied when a draw is recorded, so
/// what changes between two draws of one frame goes there; the material is read when the commands run.
class PropertySheet {
public:
    explicit PropertySheet(engine::Handle<engine::Material> material) : material(material) {}

    void EnableKeyword(engine::ShaderName keyword) const { material->EnableKeyword(keyword); }
    void DisableKeyword(engine::ShaderName keyword) const { material->DisableKeyword(keyword); }
    /// Keeps the memory, so that a frame that switches the same keywords on again allocates nothing.
    void ClearKeywords() const;
    void Release();

    engine::Handle<engine::Material> material;
    engine::MaterialPropertyBlock properties;
};

/// One sheet per shader, for the life of a layer.
class PropertySheetFactory {
public:
    ~PropertySheetFactory() { Release(); }

    /// Throws "Invalid shader (...)" for a null shader.
    PropertySheet& Get(engine::Handle<engine::Shader> shader);
    /// By the name that the shader cache knows.
    PropertySheet& Get(std::string_view shaderName);
    void Release();

private:
    std::vector<std::pair<engine::Handle<engine::Shader>, std::unique_ptr<PropertySheet>>> m_Sheets;
};

/// Numbered names for the stack's temporaries, "_TargetPool0" onward. The cursor goes back to 0 each frame.
class TargetPool {
public:
    engine::ShaderName Get();
    void Reset() { m_Current = 0; }

private:
    std::vector<engine::ShaderName> m_Pool;
    size_t m_Current = 0;
};

}  // namespace PostProcessing
