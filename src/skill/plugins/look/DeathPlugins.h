#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class Material;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace BraskEngine {
class RefSet;
}

namespace SkillsEditor::Plugin {

/// Dissolves the caster's first skinned mesh over its track by driving "_Dissolve" on its material, from 0 to 1 (or
/// back with `m_isReverse`). The value is not held within 0..1 after the track.
class TRDeathDissolvePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(TRDeathDissolvePlugin, Framework::PluginBase)

public:
    TRDeathDissolvePlugin();

    bool m_isReverse = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnReset() override;

private:
    engine::Handle<engine::Material> _mesh;
    engine::Handle<engine::SkinnedMeshRenderer> _meshR;
};

/// Swaps every active renderer of the caster to a loaded dissolve material and drives "_Dissolve" on it. Loaded
/// dissolve materials are cached by name until `CacheClear`; the caster's own materials are kept to be put back.
class TRDeathDissolveTexturePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(TRDeathDissolveTexturePlugin, Framework::PluginBase)

public:
    using MaterialMap =
        engine::OrderedMap<engine::Handle<engine::Renderer>, std::vector<engine::Handle<engine::Material>>>;

    TRDeathDissolveTexturePlugin();

    static inline engine::OrderedMap<std::string, engine::Handle<engine::Material>> s_dicMesh;
    std::string m_materialName;
    engine::Handle<engine::Material> m_material;  ///< Stored with the skill; the loaded one is used.
    bool m_isReverse = false;
    std::vector<engine::Handle<engine::Material>> m_DissolveInstanceMaterials;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnDestroy() override;
    void OnReset() override;
    void PoolReset() override;

    /// Releases every cached dissolve material.
    static void CacheClear();
    static void MaterialOldSet(const MaterialMap* old);
    void _MaterialOldSet();
    static MaterialMap _GetMaterial(const std::vector<engine::Handle<engine::Renderer>>& renderers);
    static void _SetMaterial(const std::vector<engine::Handle<engine::Renderer>>& renderers,
                             engine::Handle<engine::Material> material,
                             std::vector<engine::Handle<engine::Material>>* list);
    void _LoadMaterial();

private:
    static BraskEngine::RefSet& MaterialRefSet();

    static inline std::shared_ptr<BraskEngine::RefSet> _materialRefset;
    engine::Handle<engine::Material> _mesh;
    MaterialMap _materialOld;
    std::optional<std::vector<engine::Handle<engine::Renderer>>> _meshR;
    bool _isLoading = false;
    bool _isChanged = false;
    /// The copies of the cached material that this use made.
    std::vector<engine::Handle<engine::Material>> _copies;
};

/// Sinks the caster at `m_fallSpeed` metres a second from the height it had at its track's first update.
class TRDeathFallPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(TRDeathFallPlugin, Framework::PluginBase)

public:
    TRDeathFallPlugin();

    float m_fallSpeed = 1;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnReset() override;

private:
    float _fallPosY = 0;
    bool _isPosY = false;
};

}  // namespace SkillsEditor::Plugin
