#pragma once

#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace Morwen::LOD {
class MWLODGroup;
}

namespace Halvar::LOD {

class HVLODGroup;

/// Bakes a player's separate equipment parts into three character-wide levels: six skinned renderers at `LOD0`, three
/// at `LOD1` and one at `LOD2`, whose textures lie in shared texture arrays (the slice in each vertex's alpha) and
/// whose meshes are shared combinations. The model's `MWLODGroup` then switches the baked levels. A component bakes
/// once in its life; the texture arrays and material templates are given back when it is destroyed. Main thread only.
class PlayerLODHelper : public engine::Behaviour {
    BRASK_CLASS(PlayerLODHelper, engine::Behaviour)

public:
    static constexpr float kStepSeconds = 0.5f;
    /// A slice index is stored in vertex alpha as a tenth.
    static constexpr float kSliceScale = 0.1f;
    /// What the `LOD2` hair keeps of its own colour.
    static constexpr float kHairTint = 0.3f;

    void BakeLOD();
    void Init();
    engine::Handle<engine::GameObject> CreateLODNode(const std::string& name, const std::string& layerName,
                                                     engine::Handle<engine::Transform> parent);
    /// Shared through the texture-array pool. Null, with an error, for textures that cannot share one array.
    static engine::Handle<engine::Texture2DArray> CreateTexture2DArray(
        const std::vector<engine::Handle<engine::Texture2D>>& textures, bool linear);
    static engine::CombineInstance CreateCombineInstance(engine::Handle<engine::SkinnedMeshRenderer> smr,
                                                         int subMeshIndex, engine::Color color);
    /// The pool key of a combination: each input's mesh, sub-mesh and colour.
    static std::string GetMeshName(const std::vector<engine::CombineInstance>& inputs,
                                   const std::vector<engine::Color>& colors);

    bool IsBaked() const { return _baked; }

protected:
    void OnDestroy() override;

private:
    /// One source of a baked renderer.
    struct Source {
        engine::Handle<HVLODGroup> part;
        int level = 0;
        int subMesh = 0;
        engine::Color color;
    };

    engine::Routine Bake();
    bool CombineTextures();
    void TakePartMaterials();
    void MakeBakedMaterials();
    engine::Handle<engine::Material> MaterialFrom(const std::string& templateName);
    void BakeRenderer(engine::Handle<engine::SkinnedMeshRenderer> target, const std::vector<Source>& sources,
                      engine::SkinQuality quality, engine::Handle<engine::Material> material, bool shadows);
    void BakeLOD0();
    void BakeLOD1();
    void BakeLOD2();
    engine::Handle<engine::SkinnedMeshRenderer> AddBakedRenderer(engine::Handle<engine::GameObject> levelNode,
                                                                 const char* name);
    static engine::Handle<engine::SkinnedMeshRenderer> FirstSkinned(engine::Handle<HVLODGroup> part, int level);
    static engine::Color Slice(int index);

    engine::Handle<HVLODGroup> _face;
    engine::Handle<HVLODGroup> _hair;
    engine::Handle<HVLODGroup> _top;
    engine::Handle<HVLODGroup> _bottom;
    engine::Handle<HVLODGroup> _weapon;
    engine::Handle<Morwen::LOD::MWLODGroup> _final;
    engine::Handle<engine::Transform> _rootBone;

    engine::Handle<engine::Texture2DArray> _d_full;
    engine::Handle<engine::Texture2DArray> _n_full;
    engine::Handle<engine::Texture2DArray> _pbr_top_bottom_weapon;

    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD0_top_bottom_weapon;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD0_skin;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD0_hair;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD0_face;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD0_eye;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD0_eyelash;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD1_top_bottom_weapon;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD1_skin;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD1_hair;
    engine::Handle<engine::SkinnedMeshRenderer> _smr_LOD2_full;

    engine::Handle<engine::Material> _mat_LOD0_top_bottom_weapon;
    engine::Handle<engine::Material> _mat_LOD0_skin;
    engine::Handle<engine::Material> _mat_LOD0_hair;
    engine::Handle<engine::Material> _mat_LOD0_face;
    engine::Handle<engine::Material> _mat_LOD0_eye;
    engine::Handle<engine::Material> _mat_LOD0_eyelash;
    engine::Handle<engine::Material> _mat_LOD1_top_bottom_weapon;
    engine::Handle<engine::Material> _mat_LOD1_skin;
    engine::Handle<engine::Material> _mat_LOD1_hair;
    engine::Handle<engine::Material> _mat_LOD2_full;

    int _idx_LOD1_top = 0;
    int _idx_LOD1_bottom = 0;
    int _idx_LOD1_weapon = 0;
    int _idx_LOD0_topskin = 0;
    int _idx_LOD0_hair = 0;
    int _idx_LOD1_face = 0;

    BraskEngine::RefSetPtr _matRef;
    bool _inited = false;
    bool _baked = false;
};

}  // namespace Halvar::LOD
