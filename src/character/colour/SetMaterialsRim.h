#pragma once

#include <vector>

#include "engine/graphics/ShaderName.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

class TARunSkinnedMeshGPUInstance;

/// A rim light that scripts set on a model: on the materials of its renderers, or in the property blocks of its
/// GPU-instanced parts. The targets stay until the next `InitMaterialPrames`, which first turns the old ones' rim off.
class SetMaterialsRim : public engine::Behaviour {
    BRASK_CLASS(SetMaterialsRim, engine::Behaviour)

public:
    SetMaterialsRim();

    void InitMaterialPrames(engine::Handle<engine::GameObject> target);
    void SetRimColor(const engine::Color& value);
    void SetRimPower(float value);
    /// Turns the rim power down to almost nothing; the colour stays.
    void ResetMaterialParam();

    float m_power = 3;  ///< Not read.
    std::vector<engine::Handle<engine::Material>> _materials;
    std::vector<engine::Handle<TARunSkinnedMeshGPUInstance>> _instancingComps;

private:
    engine::ShaderName m_rimPowerId;
    engine::ShaderName m_rimColorId;
};
