#pragma once

#include <string_view>
#include <vector>

#include "assets/AssetDepot.h"
#include "engine/base/OrderedMap.h"

namespace engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

/// Dresses a character in one material for a while.
class IMaterialsReplace {
    BRASK_CLASS(IMaterialsReplace)

public:
    virtual ~IMaterialsReplace() = default;

    virtual void Replace(engine::Handle<engine::GameObject> root, std::string_view materialName) = 0;
    /// Puts back what was there.
    virtual void Reset() = 0;
};

/// Loads the material, and puts it into every slot of the active skinned renderers. It stays loaded while this lives.
class MaterialsReplace final : public IMaterialsReplace {
    BRASK_CLASS(MaterialsReplace, IMaterialsReplace)

public:
    ~MaterialsReplace() override;

    void Replace(engine::Handle<engine::GameObject> root, std::string_view materialName) override;
    void Reset() override;
    void CancelLoad();

private:
    void Dress(const engine::GameObject& root, engine::Handle<engine::Material> material);

    engine::OrderedMap<engine::Handle<engine::SkinnedMeshRenderer>, std::vector<engine::Handle<engine::Material>>>
        _originMaterialses;
    BraskEngine::AssetLoaderPtr loader;
    BraskEngine::RefSet m_loaded;
    engine::Lifetime m_request;
};
