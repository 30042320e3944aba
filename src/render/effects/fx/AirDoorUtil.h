#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

/// Keeps the texel density of a stretchable barrier: as the object is scaled, the tiling of its parts' textures
/// follows. Children 0 and 3 stretch along the local x axis, the others along z.
class AirDoorUtil : public engine::Behaviour {
    BRASK_CLASS(AirDoorUtil, engine::Behaviour)

public:
    enum class eDirect { ex = 0, ey = 1 };

    /// One part's own material and its tiling at a scale of 1.
    struct MaterData {
        BRASK_RECORD(MaterData)

        engine::Handle<engine::Material> mat;
        engine::Vector2 mainScale;
        engine::Vector2 detailScale;  ///< Of "_DetailTex", or of "_MaskTex" for a material without it.
        eDirect edt = eDirect::ex;
    };

    /// Gives every active renderer under each child a copy of its material, and notes the copies' tiling.
    void OnInitialized();

    engine::Vector3 originPos;  ///< Not read.
    std::vector<std::vector<MaterData>> materialList;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
