/*
 * Hands out the materials and target names that effects draw with, making each on first request
 * and reusing it afterwards. Sheets are looked up by shader and last until the factory's Release,
 * which destroys their materials and ends the references that Get returned.
 */
#include "render/post/core/PropertySheet.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/graphics/Shader.h"
#include "render/ShaderManager.h"

using namespace engine;

namespace PostProcessing {

void PropertySheet::ClearKeywords() const {
    // The list is read afresh on each pass, since disabling a keyword changes it.
    while (!material->Keywords().Names().empty()) {
        material->DisableKeyword(material->Keywords().Names().back());
    }
}

void PropertySheet::Release() {
    DestroyImmediate(material.Get());
    material = nullptr;
}

PropertySheet& PropertySheetFactory::Get(Handle<Shader> shader) {
    if (!shader) {
        throw Error("Invalid shader ({})", "null");
    }
    for (auto& [known, sheet] : m_Sheets) {
        if (known == shader) {
            return *sheet;
        }
    }
    const Handle<Material> material = CreateObject<Material>(shader);
    const std::string& name = shader->Name();
    // Keeps what follows the last slash, so "Hidden/Post/Bloom" gives "PostProcess - Bloom".
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    material->SetName(Format("PostProcess - {0}", name.substr(name.find_last_of('/') + 1)));
    // The sheet is held by pointer, so references returned earlier survive the vector's growth.
    return *m_Sheets.emplace_back(shader, std::make_unique<PropertySheet>(material)).second;
}

PropertySheet& PropertySheetFactory::Get(std::string_view shaderName) {
    const Handle<Shader> shader = ShaderManager::ShaderFind(shaderName);
    if (!shader) {
        throw Error("Invalid shader ({})", shaderName);
    }
    return Get(shader);
}

void PropertySheetFactory::Release() {
    for (auto& entry : m_Sheets) {
        entry.second->Release();
    }
    m_Sheets.clear();
}

ShaderName TargetPool::Get() {
    while (m_Current >= m_Pool.size()) {
        m_Pool.emplace_back(Format("_TargetPool{0}", m_Pool.size()));
    }
    return m_Pool[m_Current++];
}

}  // namespace PostProcessing
