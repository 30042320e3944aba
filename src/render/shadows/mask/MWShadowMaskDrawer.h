#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Halvar::SRP {

/// Takes every active mesh of the scene out of normal rendering, for good, and draws it each frame with a shadow-mask
/// bake material instead ("Morwen/ShadowmaskCast", or "Morwen/ShadowmaskCastAlpha" for cut-outs), with its
/// lightmap's scale and offset.
class MWShadowMaskDrawer : public engine::Behaviour {
    BRASK_CLASS(MWShadowMaskDrawer, engine::Behaviour)

public:
    const std::vector<engine::Handle<engine::MeshFilter>>& MeshFilters() const { return meshFilters; }

    engine::Handle<engine::Shader> m_BakeShadowMaskCast;
    engine::Handle<engine::Shader> m_BakeShadowMaskCastAlpha;
    engine::Handle<engine::Material> m_BakeShadowMaskCastMat;
    engine::Handle<engine::Material> m_BakeShadowMaskCastAlphaMat;

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<engine::MaterialPropertyBlock> m_MaterialPropertyBlock;
    std::vector<engine::Handle<engine::MeshFilter>> meshFilters;
};

}  // namespace Halvar::SRP
